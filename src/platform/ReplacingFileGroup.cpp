#include "platform/ReplacingFileGroup.h"

#include "platform/TemporaryFiles.h"
#include "platform/WriteFaults.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReplacingFileGroup::~ReplacingFileGroup()
{
    for (const Collected& file : m_files)
        ::unlink(file.temporary.constData());
    for (const auto& [folder, fd] : m_folders)
        if (fd >= 0)
            ::close(fd);
}

void ReplacingFileGroup::sweep(const QByteArray& folder)
{
    const std::lock_guard lock(m_mutex);
    m_sweep.sweep(folder);
}

bool ReplacingFileGroup::collect(int fd, Collected file)
{
    const std::lock_guard lock(m_mutex);
    if (m_placed)
        return false;
    // A filesystem may report a failed write only as the file is closed.
    if (::close(fd) != 0)
        file.error = errno ? errno : EIO;
    m_files.push_back(std::move(file));
    return true;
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
        if (!file.error && (!StillReplaceable(file.target) || ::rename(file.temporary.constData(), file.target.constData()) != 0))
            file.error = errno ? errno : EIO;
        if (file.error)
            ::unlink(file.temporary.constData());
        placed[file.path] = file.error;
    }
    m_files.clear();
    return placed;
}

bool ReplacingFileGroup::syncFolders()
{
    const std::lock_guard lock(m_mutex);
    bool all = true;
    for (const auto& [folder, fd] : m_folders) {
        all = fd >= 0 && CallUnlessInjected(WriteStep::FolderSync, [fd = fd] { return ::fsync(fd); }) == 0 && all;
        if (fd >= 0)
            ::close(fd);
    }
    m_folders.clear();
    return all;
}
