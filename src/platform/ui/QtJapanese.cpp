#include "platform/ui/QtJapanese.h"

#include <QCoreApplication>
#include <QLocale>

QtJapanese::QtJapanese(const QString& translationsFolder)
{
    m_installed = m_translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                                    QStringLiteral("_"), translationsFolder)
        && QCoreApplication::installTranslator(&m_translator);
}

QtJapanese::~QtJapanese()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}
