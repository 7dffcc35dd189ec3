#pragma once
#include <QString>

// The program's settings file: section/key/value text in the profile format (platform/Profile.h).
// Read and written key by key, without a cache.
class iniRW {
public:
    explicit iniRW(QString fileName) : m_fileName(std::move(fileName)) {}

    // Where the settings of the executable `exeBaseName` in `programFolder` live: beside the
    // executable when that folder is writable, otherwise "ravlo/<name>.ini" in the user's
    // configuration folder. The name is lowercased, so reader and writer always agree.
    static QString settingsFilePath(const QString& programFolder, const QString& exeBaseName);
    // "ravlo/<name>.ini" in the user's configuration folder.
    static QString userSettingsFilePath(const QString& exeBaseName);

    // The stored value, whole; `defaultValue` less its trailing blanks when there is none.
    QString ReadIni(const QString& section, const QString& key, const QString& defaultValue) const;
    // True when the file was written. Creates the file, its folder and the section when needed.
    bool WriteIni(const QString& section, const QString& key, const QString& value) const;

    const QString& fileName() const { return m_fileName; }

private:
    QString m_fileName;
};
