/*
 * Chooses the interface language and keeps it in force for the life of one object. ChooseLanguage
 * compares the user's preferences, cut down to bare codes, with the translations found in the
 * resources. The InterfaceLanguage constructor then sets the default locale and installs the
 * translators, and the destructor takes back what was installed and restores the earlier locale.
 */
#include "platform/ui/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString kSourceLanguage = QStringLiteral("ja");
const QString kFallbackLanguage = QStringLiteral("en");
const QString kTranslationsFolder = QStringLiteral(":/i18n");

// "en" of "en-US", "en_US" or "en".
QString LanguageCode(const QString& name)
{
    return name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

bool StatesNoLanguage(const QString& code)
{
    return code.isEmpty() || code == QLatin1String("c") || code == QLatin1String("posix");
}

// The locale for the language: the user's own where it is in that language (en_GB keeps its
// dates), else the language's main one.
QLocale LocaleFor(const QString& language)
{
    const QLocale system = QLocale::system();
    const QLocale chosen(language);
    return system.language() == chosen.language() ? system : chosen;
}

} // namespace

QStringList ShippedLanguages()
{
    QStringList languages{kSourceLanguage};
    const QStringList files = QDir(kTranslationsFolder).entryList({QStringLiteral("ravlo_*.qm")}, QDir::Files);
    // Cuts the six characters of "ravlo_" and the three of ".qm": "ravlo_en.qm" gives "en".
    for (const QString& file : files)
        languages << file.mid(6).chopped(3);
    return languages;
}

QString ChooseLanguage(const QStringList& preferred, const QStringList& shipped)
{
    bool statesOne = false;
    for (const QString& name : preferred) {
        const QString code = LanguageCode(name);
        if (shipped.contains(code))
            return code;
        // Remembers that a real language was asked for. When "fr" is not shipped, {"fr"} ends in
        // "en", while {"C"} or an empty list ends in "ja".
        statesOne = statesOne || !StatesNoLanguage(code);
    }
    return statesOne ? kFallbackLanguage : kSourceLanguage;
}

InterfaceLanguage::InterfaceLanguage(const QString& language, const QString& qtTranslationsFolder)
{
    const QLocale locale = LocaleFor(language);
    // m_previousLocale was default-constructed before this body runs, so it already holds the
    // default locale that is replaced here.
    QLocale::setDefault(locale);
    // The texts in the code are already Japanese, so only other languages load a program
    // translation; Qt's own texts need one for Japanese too.
    if (language != kSourceLanguage)
        m_programInstalled = m_program.load(QStringLiteral("ravlo_") + language, kTranslationsFolder)
                             && QCoreApplication::installTranslator(&m_program);
    m_qtInstalled = m_qt.load(QStringLiteral("qtbase_") + language, qtTranslationsFolder)
                    && QCoreApplication::installTranslator(&m_qt);
}

InterfaceLanguage::~InterfaceLanguage()
{
    if (m_qtInstalled)
        QCoreApplication::removeTranslator(&m_qt);
    if (m_programInstalled)
        QCoreApplication::removeTranslator(&m_program);
    QLocale::setDefault(m_previousLocale);
}
