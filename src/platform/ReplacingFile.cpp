#include "platform/ReplacingFile.h"

#include "platform/LeftoverSweep.h"
#include "platform/ReplacingFileGroup.h"
#include "platform/TemporaryFiles.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a write to `path` replaces or makes: the name itself, or where its links lead. Nothing
// (with errno set) when that is no regular file (a device, a FIFO, a folder), cannot be written,
// or the links loop.
std::optional<QByteArray> FileToReplace(QByteArray path)
{
    for (int links = 0; links < 40; ++links) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0)
            return errno == ENOENT ? std::optional(path) : std::nullopt;
        if (S_ISREG(st.st_mode))
            return ::access(path.constData(), W_OK) == 0 ? std::optional(path) : std::nullopt;
        if (!S_ISLNK(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            return std::nullopt;
        }
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n == target.size())
            errno = ENAMETOOLONG;
        if (n < 0 || n == target.size())
            return std::nullopt;
        target.truncate(n);
        path = target.startsWith('/') ? target : FolderOf(path) + '/' + target;
    }
    errno = ELOOP;
    return std::nullopt;
}

constexpr char kOwnDescriptors[] = "/proc/self/fd";

// Makes the file the bytes go to: a file without a name where the filesystem allows, which gets
// its temporary name only when it is complete (so that a write cut off before leaves nothing),
// otherwise a file under a temporary name. A file without a name is named through its descriptor
// in /proc, so without /proc (a container, a chroot) the file is named from the start. -1 when
// it cannot.
int CreateTemporary(const QByteArray& folder, QByteArray* path)
{
    if (::access(kOwnDescriptors, X_OK) == 0) {
        const int fd = CallUnlessInjected(WriteStep::UnnamedTemporary,
                                          [&] { return ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); });
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return fd;
    }
    return CreateNamedTemporary(AT_FDCWD, folder + '/', path);
}

// Gives a file without a name its temporary name in the folder.
bool NameTemporary(int fd, const QByteArray& folder, QByteArray* path)
{
    const QByteArray self = kOwnDescriptors + ('/' + QByteArray::number(fd));
    for (int tries = 0; tries < 100; ++tries) {
        *path = folder + '/' + TemporaryName();
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path->constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        path->clear();
        if (errno != EEXIST)
            break;
    }
    return false;
}

// Written bytes are on the disk; a filesystem that cannot say so is taken at its word.
bool Flush(int fd)
{
    return CallUnlessInjected(WriteStep::DiskSync, [fd] { return ::fdatasync(fd); }) == 0 || errno == EINVAL
        || errno == ENOSYS;
}

// The new file takes the mode of the one it replaces; a new one has the mode files are made with.
bool KeepMode(int fd, const QByteArray& target)
{
    struct stat st {};
    if (::stat(target.constData(), &st) != 0)
        return errno == ENOENT;
    return ::fchmod(fd, st.st_mode & 07777) == 0;
}

// SyncFolder for the folder `folder` names at `atFd`. A folder this user may write but not read
// cannot be opened for its sync: its renames are taken as done.
bool SyncFolderAt(int atFd, const QByteArray& folder)
{
    const int fd = ::openat(atFd, folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES;
    const bool synced = SyncFolder(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

} // namespace

bool WriteAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC; // a write that takes nothing has no room left
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

ReplacingFile::ReplacingFile(const QString& path, ReplacingFileGroup* group) : m_path(path), m_group(group) {}

ReplacingFile::~ReplacingFile()
{
    removeTemporary();
}

bool ReplacingFile::begin()
{
    errno = ENOENT; // for an empty name
    const std::optional<QByteArray> target = m_path.isEmpty() ? std::nullopt : FileToReplace(QFile::encodeName(m_path));
    if (!target || m_fd >= 0)
        return false;
    m_target = *target;
    const QByteArray folder = FolderOf(m_target);
    if (m_group)
        m_group->sweep(folder);
    else
        RemoveLeftovers(folder);
    m_fd = CreateTemporary(folder, &m_temporary);
    if (m_fd < 0)
        return false;
    HoldTemporary(m_fd);
    if (!KeepMode(m_fd, m_target))
        return fail();
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 ReplacingFile::writeData(const char* data, qint64 size)
{
    if (m_error || m_fd < 0 || InjectedFailure(WriteStep::Write) || !WriteAll(m_fd, data, size)) {
        if (!m_error)
            m_error = errno;
        return -1;
    }
    return size;
}

bool ReplacingFile::commit()
{
    QIODevice::close();
    if (m_fd < 0) {
        errno = EBADF;
        return false;
    }
    InjectedWait();
    if (m_error) {
        errno = m_error;
        return fail();
    }
    const bool written = !InjectedFailure(WriteStep::Flush)
        && (!m_temporary.isEmpty() || NameTemporary(m_fd, FolderOf(m_target), &m_temporary))
        && !InjectedFailure(WriteStep::Rename);
    if (!written)
        return fail();
    if (m_group && m_group->collect({m_path, m_temporary, m_target, 0, m_fd})) {
        m_fd = -1;
        m_temporary.clear(); // the group's now
        return true;
    }
    const bool flushed = Flush(m_fd);
    const int flushError = errno;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!flushed) {
        errno = flushError;
        return fail();
    }
    if (!closed)
        return fail();
    if (!StillReplaceable(m_target)) {
        errno = EEXIST; // something that is no file took the name meanwhile
        return fail();
    }
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return fail();
    m_temporary.clear();
    return SyncFolderAt(AT_FDCWD, FolderOf(m_target));
}

bool ReplacingFile::fail()
{
    const int error = errno;
    removeTemporary();
    errno = error;
    return false;
}

void ReplacingFile::removeTemporary()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, ReplacingFileGroup* group)
{
    ReplacingFile file(path, group);
    return file.begin() && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray CreateTemporaryInFolder(int folderFd)
{
    QByteArray name;
    const int fd = CreateNamedTemporary(folderFd, {}, &name);
    if (fd < 0)
        return {};
    ::close(fd); // not held: a batch would need a descriptor more for each file it has yet to place
    return name;
}

bool RenameInFolder(int folderFd, const QByteArray& from, const QByteArray& to, bool synced)
{
    if (InjectedFailure(WriteStep::Rename) || ::renameat(folderFd, from.constData(), folderFd, to.constData()) != 0)
        return false;
    return !synced || SyncFolderAt(folderFd, ".");
}

bool SyncFolder(int folderFd)
{
    return CallUnlessInjected(WriteStep::FolderSync, [folderFd] { return ::fsync(folderFd); }) == 0 || errno == EINVAL
        || errno == ENOSYS;
}
