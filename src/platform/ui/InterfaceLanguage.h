#pragma once
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

// The language the program speaks. Its texts are written in Japanese; every other language is a
// translation compiled into the resources as ":/i18n/ravlo_<code>.qm" (translations/ravlo_<code>.ts).

// "ja" and the code of every translation the program carries.
QStringList ShippedLanguages();

// The language for a user whose preferred languages are `preferred` (QLocale::uiLanguages(), most
// preferred first, "en-US" or "en"): the first of them that is shipped; Japanese when they state
// none (the C/POSIX locale says only "C"); English when none of those they state is shipped.
QString ChooseLanguage(const QStringList& preferred, const QStringList& shipped = ShippedLanguages());

// For as long as this lives: the program's texts, Qt's own (the colour and file dialogs, the
// message boxes' buttons) and the default locale (how Qt shows numbers, dates and file types) in
// `language`. Qt's translation comes from its translations folder ("qtbase_ja", Debian package
// qt6-translations-l10n); where it is missing, or for English, Qt's texts are its English ones.
class InterfaceLanguage {
public:
    explicit InterfaceLanguage(const QString& language,
                               const QString& qtTranslationsFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

    // Whether Qt's own translation into the language was found.
    bool qtTranslated() const { return m_qtInstalled; }

private:
    QLocale m_previousLocale;
    QTranslator m_program;
    QTranslator m_qt;
    bool m_programInstalled = false;
    bool m_qtInstalled = false;
};
