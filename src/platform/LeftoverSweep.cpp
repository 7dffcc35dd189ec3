#include "platform/LeftoverSweep.h"

#include "platform/FolderStream.h"
#include "platform/TemporaryFiles.h"
#include "platform/WriteFaults.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the temporary file `name` in the folder open as `folderFd` was left by a writer that is
// gone. Opened without following a link and without blocking on what is no file.
bool IsOrphan(int folderFd, const char* name)
{
    const int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool orphan = !WriterIsAlive(fd);
    ::close(fd);
    return orphan;
}

} // namespace

void RemoveLeftovers(const QByteArray& folder, const std::set<FileId>& spared)
{
    FolderStream stream(folder);
    if (!stream.isOpen())
        return;
    const time_t tooOld = Now() - kLeftoverAge;
    while (const dirent* entry = stream.next()) {
        struct stat st {};
        if (IsTemporaryName(entry->d_name) && ::fstatat(stream.fd(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(st.st_mode) && !spared.count({st.st_dev, st.st_ino}) && st.st_uid == ::geteuid()
            && st.st_mtime < tooOld && IsOrphan(stream.fd(), entry->d_name))
            ::unlinkat(stream.fd(), entry->d_name, 0);
    }
}

void LeftoverSweep::sweep(const QByteArray& folder, const std::set<FileId>& spared)
{
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0)
        return; // no folder to look through
    const auto now = std::chrono::steady_clock::now();
    const auto last = m_lookedThrough.find({st.st_dev, st.st_ino});
    if (last != m_lookedThrough.end() && now - last->second < std::chrono::seconds(kLeftoverAge))
        return;
    m_lookedThrough[{st.st_dev, st.st_ino}] = now;
    RemoveLeftovers(folder, spared);
}
