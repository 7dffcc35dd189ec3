#include "platform/ReplacingFileGroup.h"

#include "platform/ReplacingFile.h"
#include "platform/TemporaryFiles.h"
#include "platform/WriteFaults.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How many written files a group holds open at most: half of what the process may open.
size_t MostHeldFiles()
{
    struct rlimit limit {};
    return ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? size_t(limit.rlim_cur / 2) : 512;
}

} // namespace

ReplacingFileGroup::ReplacingFileGroup() : m_mostHeld(MostHeldFiles()), m_freshened(Now()) {}

ReplacingFileGroup::~ReplacingFileGroup()
{
    for (Collected& file : m_files) {
        ::unlink(file.temporary.constData());
        release(file);
    }
    for (const auto& [folder, fd] : m_folders)
        if (fd >= 0)
            ::close(fd);
}

// The group's own files stay: one it had to close (beyond the files it may hold open) has no
// lock left to keep it from a sweep, yet is still to be put in place. They are known as files,
// not by their paths: the writes of one folder may reach it by several (its name, a link, an
// open folder's /proc/self/fd path for a name that is not text).
void ReplacingFileGroup::sweep(const QByteArray& folder)
{
    const std::lock_guard lock(m_mutex);
    m_sweep.sweep(folder, m_own);
}

bool ReplacingFileGroup::release(Collected& file)
{
    if (file.fd < 0)
        return true;
    const bool closed = ::close(file.fd) == 0;
    file.fd = -1;
    return closed;
}

bool ReplacingFileGroup::collect(Collected file)
{
    const std::lock_guard lock(m_mutex);
    if (m_placed)
        return false;
    struct stat st {};
    if (::fstat(file.fd, &st) == 0)
        m_own.insert({st.st_dev, st.st_ino});
    // The file stays open, so that its writer's lock keeps it from another write's sweep, while
    // the process may open that many more; beyond, it is closed now.
    if (m_held >= m_mostHeld && !release(file))
        file.error = errno ? errno : EIO;
    m_held += file.fd >= 0;
    if (file.fd < 0 && !file.error)
        m_closed.push_back(file.temporary);
    m_files.push_back(std::move(file));
    freshenClosed();
    return true;
}

// Another program's write into the folder takes a temporary file that no writer holds locked once
// it is a minute old: those the group closed are made young again well within that minute, for as
// long as the group goes on collecting (a long batch).
void ReplacingFileGroup::freshenClosed()
{
    if (Now() - m_freshened < kLeftoverAge / 3)
        return;
    for (const QByteArray& temporary : m_closed)
        ::utimensat(AT_FDCWD, temporary.constData(), nullptr, 0);
    m_freshened = Now();
}

std::map<QString, int> ReplacingFileGroup::place()
{
    const std::lock_guard lock(m_mutex);
    m_placed = true;
    // One sync for each filesystem, through the folder of its first file; each folder stays open
    // for syncFolders. A failed sync (a write that did not reach the disk) keeps every old file of
    // that filesystem; a filesystem that cannot sync is taken at its word, as by a single write.
    std::map<dev_t, int> synced;
    std::map<QString, int> placed;
    for (Collected& file : m_files) {
        const QByteArray folder = FolderOf(file.target);
        if (!m_folders.count(folder))
            m_folders[folder] = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int folderFd = m_folders[folder];
        struct stat st {};
        if (!file.error && (folderFd < 0 || ::fstat(folderFd, &st) != 0))
            file.error = errno ? errno : EIO;
        if (!file.error && !synced.count(st.st_dev))
            synced[st.st_dev] = CallUnlessInjected(WriteStep::DiskSync, [folderFd] { return ::syncfs(folderFd); }) == 0
                                        || errno == EINVAL || errno == ENOSYS
                                    ? 0
                                    : errno;
        if (!file.error)
            file.error = synced[st.st_dev];
        // Made young before its lock goes: a file renamed to a stand-in name (one that is not
        // text, which its writer renames next) is still a temporary file to another write's sweep.
        if (!file.error && file.fd >= 0)
            ::futimens(file.fd, nullptr);
        else if (!file.error)
            ::utimensat(AT_FDCWD, file.temporary.constData(), nullptr, 0);
        // A filesystem may report a failed write only as the file is closed.
        if (!release(file) && !file.error)
            file.error = errno ? errno : EIO;
        if (!file.error && !StillReplaceable(file.target))
            file.error = EEXIST; // the target became something other than a file meanwhile
        else if (!file.error && ::rename(file.temporary.constData(), file.target.constData()) != 0)
            file.error = errno ? errno : EIO;
        if (file.error)
            ::unlink(file.temporary.constData());
        placed[file.path] = file.error;
    }
    m_files.clear();
    m_own.clear();
    m_closed.clear();
    return placed;
}

bool ReplacingFileGroup::syncFolders()
{
    const std::lock_guard lock(m_mutex);
    bool all = true;
    for (const auto& [folder, fd] : m_folders) {
        all = fd >= 0 && SyncFolder(fd) && all;
        if (fd >= 0)
            ::close(fd);
    }
    m_folders.clear();
    return all;
}
