#pragma once
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

// Qt's own texts (the colour and file dialogs, the message boxes' buttons) in Japanese, like the rest
// of the program, for as long as this lives: Qt's translation "qtbase_ja" from its translations
// folder, and the Japanese formats for what Qt shows of numbers, dates and file types. Where that file
// is missing (Debian package qt6-translations-l10n) Qt's texts stay English.
class QtJapanese {
public:
    explicit QtJapanese(const QString& translationsFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    ~QtJapanese();
    QtJapanese(const QtJapanese&) = delete;
    QtJapanese& operator=(const QtJapanese&) = delete;

    bool installed() const { return m_installed; }

private:
    QLocale m_previousLocale;
    QTranslator m_translator;
    bool m_installed = false;
};
