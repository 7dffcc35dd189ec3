#pragma once
#include "platform/Profile.h"

#include <QString>
#include <optional>

// The program's settings file: section/key/value text in the profile format (platform/Profile.h).
// Lookups read the file once, at the first lookup or write, and then see the program's own writes.
// Each write changes its key in the file as it is at that moment (Profile::WriteProfileValue), so
// what other programs and hand edits wrote meanwhile stays.
// A settings file that is no regular file, is larger than a profile can sensibly be or cannot be
// read is left alone: the program says so on standard error, runs on the defaults and never
// writes over it. So is one that becomes such a thing while the program runs.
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
    // True when the file holds the value. Creates the file, its folder and the section when needed.
    bool WriteIni(const QString& section, const QString& key, const QString& value) const;

    const QString& fileName() const { return m_fileName; }

private:
    // Reads the file at the first call; afterwards only says whether it was taken (m_text).
    bool loaded() const;

    QString m_fileName;
    mutable bool m_read = false;
    mutable std::optional<Profile::ProfileText> m_text; // nothing when the file was refused
    mutable bool m_saidNotWritten = false;
};
