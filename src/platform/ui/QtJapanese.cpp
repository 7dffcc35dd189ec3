/*
 * Makes Japanese the default locale and installs Qt's Japanese texts, then undoes both on
 * destruction.
 */
#include "platform/ui/QtJapanese.h"

#include <QCoreApplication>

QtJapanese::QtJapanese(const QString& translationsFolder)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    m_installed = m_translator.load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), translationsFolder)
        && QCoreApplication::installTranslator(&m_translator);
}

QtJapanese::~QtJapanese()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    // Default-constructed before the constructor's body ran, this member holds the earlier default
    // locale.
    QLocale::setDefault(m_previousLocale);
}
