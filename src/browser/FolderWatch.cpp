#include "browser/FolderWatch.h"

FolderWatch::FolderWatch(QObject* parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &FolderWatch::settled);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::noteChange);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FolderWatch::noteChange);
}

void FolderWatch::watch(const QString& folder, const QStringList& files)
{
    // Watches are kept where they stay the same: drawing a page again changes nothing.
    const QStringList folders{folder};
    if (m_watcher.directories() != folders) {
        if (!m_watcher.directories().isEmpty())
            m_watcher.removePaths(m_watcher.directories());
        m_settle.stop();
        if (!folder.isEmpty())
            m_watcher.addPath(folder);
    }
    QStringList watched = m_watcher.files();
    QStringList wanted = files;
    watched.sort();
    wanted.sort();
    if (watched == wanted)
        return;
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    if (!wanted.isEmpty())
        m_watcher.addPaths(wanted);
}

void FolderWatch::postpone()
{
    m_settle.start(kSettleMs);
}

void FolderWatch::noteChange()
{
    if (!m_settle.isActive())
        m_burst.start();
    // Past the longest wait the timer is left to run out, however the changes go on.
    if (m_burst.elapsed() < kLongestWaitMs)
        m_settle.start(kSettleMs);
}
