#include "browser/FolderWatch.h"

#include <QFileInfo>

FolderWatch::FolderWatch(QObject* parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &FolderWatch::settled);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::noteFolderChange);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FolderWatch::noteChange);
}

void FolderWatch::watch(const QString& folder, const QStringList& files)
{
    if (folder != m_folder)
        m_settle.stop();
    m_folder = folder;
    // The folder above is watched for the folder's own renaming, which the folder's watch misses.
    QStringList folders{folder};
    if (const QString above = QFileInfo(folder).path(); above != folder)
        folders.append(above);
    watchOnly(m_watcher.directories(), folder.isEmpty() ? QStringList() : folders);
    watchOnly(m_watcher.files(), files);
}

void FolderWatch::watchOnly(QStringList watched, QStringList wanted)
{
    // Watches are kept where they stay the same: drawing a page again changes nothing.
    watched.sort();
    wanted.sort();
    if (watched == wanted)
        return;
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    if (!wanted.isEmpty())
        m_watcher.addPaths(wanted);
}

void FolderWatch::noteFolderChange(const QString& path)
{
    // In the folder above only the folder's going matters.
    if (path == m_folder || !QFileInfo(m_folder).isDir())
        noteChange();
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
