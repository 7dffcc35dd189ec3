#pragma once
#include "platform/Profile.h"

#include <QList>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

// The program's settings file: section/key/value text in the profile format (platform/Profile.h).
// Lookups read the file once, at the first lookup or write, and then see the program's own writes.
// Each write changes its keys in the file as it is at that moment (Profile::WriteProfileValues), so
// what other programs and hand edits wrote meanwhile stays.
// A write never waits for another program that holds the settings file's lock: it then waits in
// the background and is stored once the lock is free, at the latest when the object goes (the
// program's end), which waits for it.
// A settings file that is no regular file, is larger than a profile can sensibly be or cannot be
// read is left alone: the program says so on standard error, runs on the defaults and never
// writes over it. So is one that becomes such a thing while the program runs.
class iniRW {
public:
    explicit iniRW(QString fileName);
    // Waits for a write still waiting for the lock (a minute at most, then it is said on standard
    // error that the settings were not stored).
    ~iniRW();
    iniRW(const iniRW&) = delete;
    iniRW& operator=(const iniRW&) = delete;

    // Where the settings of the executable `exeBaseName` in `programFolder` live: beside the
    // executable when that folder is writable, otherwise "ravlo/<name>.ini" in the user's
    // configuration folder. The name is lowercased, so reader and writer always agree.
    static QString settingsFilePath(const QString& programFolder, const QString& exeBaseName);
    // "ravlo/<name>.ini" in the user's configuration folder.
    static QString userSettingsFilePath(const QString& exeBaseName);

    // The stored value, whole; `defaultValue` less its trailing blanks when there is none.
    QString ReadIni(const QString& section, const QString& key, const QString& defaultValue) const;
    // True when the file holds the value, or when the write waits for another program's lock to
    // be stored once it is free. Creates the file, its folder and the section when needed.
    bool WriteIni(const QString& section, const QString& key, const QString& value) const;
    // Several keys of one section as WriteIni writes one: in one replacement of the file, under one lock.
    bool WriteIniValues(const QString& section, const QList<std::pair<QString, QString>>& values) const;
    // Waits until every write made so far is stored or has failed.
    void waitForWrites() const;

    // Called with the file's name and the reason, the first time a write could not be stored (from
    // whichever thread found it: the write waiting for the lock runs in its own).
    void setNotStoredHandler(std::function<void(const QString& fileName, const QString& reason)> handler);

    const QString& fileName() const { return m_fileName; }

private:
    // Reads the file at the first call; afterwards only says whether it was taken (m_text).
    bool loaded() const;
    // Writes the changes not stored yet, once, and says when they could not be.
    Profile::ProfileWrite::End storePending() const;
    // The background write: waits for the lock and stores what is pending.
    void waitForLock() const;
    void sayNotStored(const QString& reason) const;

    QString m_fileName;
    mutable bool m_read = false;
    mutable std::optional<Profile::ProfileText> m_text; // nothing when the file was refused

    mutable std::mutex m_mutex; // guards what the background write shares
    mutable std::condition_variable m_changed;
    mutable QList<Profile::ProfileChange> m_pending;
    mutable bool m_waiting = false; // a background write waits for the lock
    mutable bool m_ending = false;
    mutable bool m_saidNotWritten = false;
    mutable bool m_saidUnlocked = false;
    mutable std::thread m_waiter;
    std::function<void(const QString&, const QString&)> m_notStored;
};
