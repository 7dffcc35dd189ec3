/*
 * Answers lookups from a copy in memory and pushes each write out to the file. WriteIniValues
 * queues its changes in m_pending and storePending tries them on the calling thread; when the lock
 * is held elsewhere, a thread running waitForLock retries, and writes made meanwhile just join its
 * queue. The mutex guards the queue, the flags and the handler, but not m_read and m_text, which
 * the background thread leaves alone: lookups and writes belong on one thread. The destructor
 * joins the background thread before the members go.
 */
#include "shell/iniRW.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>
#include <cstdio>

namespace {

// How often a write waiting for the lock tries again, and how long the program's end waits for it.
constexpr std::chrono::milliseconds kLockRetry{20};
constexpr std::chrono::seconds kEndWait{60};

void Say(const QString& note)
{
    std::fputs(note.toLocal8Bit().constData(), stderr);
}

} // namespace

iniRW::iniRW(QString fileName) : m_fileName(std::move(fileName)) {}

iniRW::~iniRW()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    // Cuts short the pause the waiter is in. Ending only starts its time limit, so queued changes
    // still get further tries before the join returns.
    m_changed.notify_all();
    if (m_waiter.joinable())
        m_waiter.join();
}

QString iniRW::settingsFilePath(const QString& programFolder, const QString& exeBaseName)
{
    const QString name = exeBaseName.toLower() + QStringLiteral(".ini");
    const QFileInfo folder(programFolder);
    const QFileInfo beside(QDir(programFolder).filePath(name));
    // An existing file is judged by its own permission, even in a folder that takes no new files;
    // only a missing one needs a writable folder.
    const bool besideUsable = beside.exists() ? beside.isWritable() : (folder.isDir() && folder.isWritable());
    return besideUsable ? beside.filePath() : userSettingsFilePath(exeBaseName);
}

QString iniRW::userSettingsFilePath(const QString& exeBaseName)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("ravlo/") + exeBaseName.toLower() + QStringLiteral(".ini"));
}

bool iniRW::loaded() const
{
    if (m_read)
        return m_text.has_value();
    // Set before the reading, so a refused file is neither tried nor reported again.
    m_read = true;
    QString problem;
    if (const std::optional<QByteArray> bytes = Profile::ReadProfileFile(m_fileName, &problem)) {
        m_text.emplace(*bytes);
    } else {
        Say(QStringLiteral("ravlo: the settings file %1 is not used (%2): starting with the default "
                           "settings, and the file is left as it is\n")
                .arg(m_fileName, problem));
    }
    return m_text.has_value();
}

QString iniRW::ReadIni(const QString& section, const QString& key, const QString& defaultValue) const
{
    return loaded() ? m_text->value(section, key, defaultValue) : Profile::ProfileText().value(section, key, defaultValue);
}

bool iniRW::WriteIni(const QString& section, const QString& key, const QString& value) const
{
    return WriteIniValues(section, {{key, value}});
}

bool iniRW::WriteIniValues(const QString& section, const QList<std::pair<QString, QString>>& values) const
{
    if (!loaded())
        return false;
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    bool joined = false; // the write waiting for the lock takes these too
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& [key, value] : values)
            m_pending.append({section, key, value});
        joined = m_waiting;
    }
    if (!joined) {
        const Profile::ProfileWrite::End end = storePending();
        if (end == Profile::ProfileWrite::Failed)
            return false;
        if (end == Profile::ProfileWrite::LockHeld) {
            if (m_waiter.joinable())
                m_waiter.join(); // one that has ended
            const std::lock_guard lock(m_mutex);
            m_waiting = true;
            m_waiter = std::thread(&iniRW::waitForLock, this);
        }
    }
    // Also reached while the write still waits for the lock, so lookups see the new value before
    // the file holds it.
    for (const auto& [key, value] : values)
        m_text->setValue(section, key, value);
    return true;
}

Profile::ProfileWrite::End iniRW::storePending() const
{
    QList<Profile::ProfileChange> changes;
    {
        const std::lock_guard lock(m_mutex);
        changes = m_pending;
    }
    const Profile::ProfileWrite write = Profile::WriteProfileValues(m_fileName, changes);
    if (write.end == Profile::ProfileWrite::LockHeld)
        return write.end;
    bool sayUnlocked = false;
    {
        const std::lock_guard lock(m_mutex);
        // The file was written without the mutex, so changes may have been appended since the
        // copy: with 2 copied and a third added, the first 2 go and the third stays. A failed
        // write drops its changes too; only a held lock keeps them queued.
        m_pending.remove(0, changes.size());
        sayUnlocked = !write.unlocked.isEmpty() && !m_saidUnlocked;
        m_saidUnlocked = m_saidUnlocked || sayUnlocked;
    }
    if (sayUnlocked)
        Say(QStringLiteral("ravlo: the folder of the settings file %1 cannot be locked (%2): the settings are "
                           "written without the lock\n")
                .arg(m_fileName, write.unlocked));
    if (write.end == Profile::ProfileWrite::Failed)
        sayNotStored(write.problem);
    return write.end;
}

void iniRW::waitForLock() const
{
    std::optional<std::chrono::steady_clock::time_point> giveUp;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            // Once m_ending is set the predicate would be true at once and the loop would spin;
            // the plain wait keeps the 20 ms pause.
            if (m_ending)
                m_changed.wait_for(lock, kLockRetry);
            else
                m_changed.wait_for(lock, kLockRetry, [this] { return m_ending; });
            if (m_ending && !giveUp)
                giveUp = std::chrono::steady_clock::now() + kEndWait;
        }
        const Profile::ProfileWrite::End end = storePending();
        std::unique_lock lock(m_mutex);
        const bool lockHeld = end == Profile::ProfileWrite::LockHeld;
        // Checked under the mutex that WriteIniValues appends with: a change is either seen here
        // and stored in a later round, or its writer finds m_waiting false and stores it itself.
        if (!lockHeld && m_pending.isEmpty()) {
            m_waiting = false;
            m_changed.notify_all();
            return;
        }
        if (lockHeld && giveUp && std::chrono::steady_clock::now() > *giveUp) {
            m_pending.clear();
            m_waiting = false;
            m_changed.notify_all();
            // sayNotStored takes the same mutex, which one thread cannot lock twice.
            lock.unlock();
            sayNotStored(QStringLiteral("another program held its lock for longer than %1 s").arg(kEndWait.count()));
            return;
        }
    }
}

void iniRW::waitForWrites() const
{
    std::unique_lock lock(m_mutex);
    // The background thread clears m_waiting when it gives up as well as when its queue is empty.
    m_changed.wait(lock, [this] { return !m_waiting; });
}

void iniRW::sayNotStored(const QString& reason) const
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_saidNotWritten)
            return;
        m_saidNotWritten = true;
    }
    Say(QStringLiteral("ravlo: the settings file %1 is not written (%2): it is left as it is\n").arg(m_fileName, reason));
    std::function<void(const QString&, const QString&)> handler;
    {
        const std::lock_guard lock(m_mutex);
        handler = m_notStored;
    }
    if (handler)
        handler(m_fileName, reason);
}

void iniRW::setNotStoredHandler(std::function<void(const QString& fileName, const QString& reason)> handler)
{
    const std::lock_guard lock(m_mutex);
    m_notStored = std::move(handler);
}
