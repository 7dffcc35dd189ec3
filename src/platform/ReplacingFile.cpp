#include "platform/ReplacingFile.h"

#include "platform/FolderStream.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<WriteStep> g_injectedFault;
std::function<void()> g_slowWrite;
int g_passing = 0; // how many more times the faulty step passes

// The group that collects committed files, if any; read and changed under the mutex.
ReplacingFileGroup* g_collecting = nullptr;
std::mutex g_collectingMutex;

bool Injected(WriteStep step)
{
    if (g_injectedFault != step)
        return false;
    if (g_passing == 0)
        return true;
    --g_passing;
    return false;
}

constexpr char kTemporaryPrefix[] = ".ravlo-";
constexpr char kTemporarySuffix[] = ".part";
constexpr int kTemporaryLetters = 6;
constexpr time_t kLeftoverAge = 60; // seconds: older than any write still in progress

bool IsTemporaryLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsTemporaryName(const QByteArray& name)
{
    const qsizetype prefix = qsizetype(sizeof kTemporaryPrefix) - 1;
    if (name.size() != prefix + kTemporaryLetters + qsizetype(sizeof kTemporarySuffix) - 1
        || !name.startsWith(kTemporaryPrefix) || !name.endsWith(kTemporarySuffix))
        return false;
    const QByteArray letters = name.mid(prefix, kTemporaryLetters);
    return std::all_of(letters.begin(), letters.end(), IsTemporaryLetter);
}

QByteArray TemporaryName()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = kTemporaryPrefix;
    for (int i = 0; i < kTemporaryLetters; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return name + kTemporarySuffix;
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// The file a write to `path` replaces or makes: the name itself, or where its links lead. Nothing
// when that is no regular file (a device, a FIFO, a folder), cannot be written, or the links loop.
std::optional<QByteArray> FileToReplace(QByteArray path)
{
    for (int links = 0; links < 40; ++links) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0)
            return errno == ENOENT ? std::optional(path) : std::nullopt;
        if (S_ISREG(st.st_mode))
            return ::access(path.constData(), W_OK) == 0 ? std::optional(path) : std::nullopt;
        if (!S_ISLNK(st.st_mode))
            return std::nullopt;
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n < 0 || n == target.size())
            return std::nullopt;
        target.truncate(n);
        path = target.startsWith('/') ? target : FolderOf(path) + '/' + target;
    }
    return std::nullopt;
}

// Removes the temporary files of this program's writes that were cut off (the program killed
// between its write and its rename): this user's regular files under the temporary name, over a
// minute old. Each folder is looked through at most once a minute, so a batch of many files into
// one folder does not read the folder at every file.
void RemoveLeftovers(const QByteArray& folder)
{
    static std::mutex mutex;
    static std::map<QByteArray, std::chrono::steady_clock::time_point> lookedThrough;
    const auto now = std::chrono::steady_clock::now();
    {
        const std::lock_guard lock(mutex);
        const auto last = lookedThrough.find(folder);
        if (last != lookedThrough.end() && now - last->second < std::chrono::seconds(kLeftoverAge))
            return;
        lookedThrough[folder] = now;
    }
    FolderStream stream(folder);
    if (!stream.isOpen())
        return;
    const time_t tooOld = std::time(nullptr) - kLeftoverAge;
    while (const dirent* entry = stream.next()) {
        struct stat st {};
        if (IsTemporaryName(entry->d_name) && ::fstatat(stream.fd(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_mtime < tooOld)
            ::unlinkat(stream.fd(), entry->d_name, 0);
    }
}

// Makes a new file under a temporary name, `*path` being `prefix` and the name: at `folderFd`, an
// open folder, or with AT_FDCWD and the folder and a slash as the prefix. -1 when it cannot.
int CreateNamedTemporary(int folderFd, const QByteArray& prefix, QByteArray* path)
{
    for (int tries = 0; tries < 100; ++tries) {
        *path = prefix + TemporaryName();
        const int fd = ::openat(folderFd, path->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
        path->clear();
    }
    return -1;
}

// Makes the file the bytes go to: a file without a name where the filesystem allows, which gets
// its temporary name only when it is complete (so that a write cut off before leaves nothing),
// otherwise a file under a temporary name. -1 when it cannot.
int CreateTemporary(const QByteArray& folder, QByteArray* path)
{
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    return CreateNamedTemporary(AT_FDCWD, folder + '/', path);
}

// Gives a file without a name its temporary name in the folder.
bool NameTemporary(int fd, const QByteArray& folder, QByteArray* path)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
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
    return ::fdatasync(fd) == 0 || errno == EINVAL || errno == ENOSYS;
}

// The new file takes the mode of the one it replaces; a new one has the mode files are made with.
bool KeepMode(int fd, const QByteArray& target)
{
    struct stat st {};
    if (::stat(target.constData(), &st) != 0)
        return errno == ENOENT;
    return ::fchmod(fd, st.st_mode & 07777) == 0;
}

bool WriteAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// The file still is what begin() found to replace: nothing, or a regular file.
bool StillReplaceable(const QByteArray& target)
{
    struct stat st {};
    return ::lstat(target.constData(), &st) == 0 ? S_ISREG(st.st_mode) : errno == ENOENT;
}

} // namespace

ReplacingFile::ReplacingFile(const QString& path) : m_path(path) {}

ReplacingFile::~ReplacingFile()
{
    removeTemporary();
}

bool ReplacingFile::begin()
{
    const std::optional<QByteArray> target = m_path.isEmpty() ? std::nullopt : FileToReplace(QFile::encodeName(m_path));
    if (!target || m_fd >= 0)
        return false;
    m_target = *target;
    const QByteArray folder = FolderOf(m_target);
    RemoveLeftovers(folder);
    m_fd = CreateTemporary(folder, &m_temporary);
    if (m_fd < 0)
        return false;
    if (!KeepMode(m_fd, m_target)) {
        removeTemporary();
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 ReplacingFile::writeData(const char* data, qint64 size)
{
    if (m_failed || m_fd < 0 || Injected(WriteStep::Write) || !WriteAll(m_fd, data, size)) {
        m_failed = true;
        return -1;
    }
    return size;
}

bool ReplacingFile::commit()
{
    QIODevice::close();
    if (m_fd < 0)
        return false;
    if (g_slowWrite)
        g_slowWrite();
    const bool written = !m_failed && !Injected(WriteStep::Flush)
        && (!m_temporary.isEmpty() || NameTemporary(m_fd, FolderOf(m_target), &m_temporary)) && !Injected(WriteStep::Rename);
    if (!written) {
        removeTemporary();
        return false;
    }
    if (ReplacingFileGroup::collect(m_fd, {m_path, m_temporary, m_target, 0})) {
        m_fd = -1;
        m_temporary.clear(); // the group's now
        return true;
    }
    const bool flushed = Flush(m_fd);
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!flushed || !closed || !StillReplaceable(m_target) || ::rename(m_temporary.constData(), m_target.constData()) != 0) {
        removeTemporary();
        return false;
    }
    m_temporary.clear();
    return true;
}

ReplacingFileGroup::ReplacingFileGroup()
{
    const std::lock_guard lock(g_collectingMutex);
    g_collecting = this;
}

ReplacingFileGroup::~ReplacingFileGroup()
{
    stopCollecting();
    for (const Collected& file : m_files)
        ::unlink(file.temporary.constData());
    for (const auto& [folder, fd] : m_folders)
        if (fd >= 0)
            ::close(fd);
}

void ReplacingFileGroup::stopCollecting()
{
    const std::lock_guard lock(g_collectingMutex);
    if (g_collecting == this)
        g_collecting = nullptr;
}

bool ReplacingFileGroup::collect(int fd, Collected file)
{
    const std::lock_guard lock(g_collectingMutex);
    if (!g_collecting)
        return false;
    // A filesystem may report a failed write only as the file is closed.
    if (::close(fd) != 0)
        file.error = errno ? errno : EIO;
    g_collecting->m_files.push_back(std::move(file));
    return true;
}

std::map<QString, int> ReplacingFileGroup::place()
{
    stopCollecting();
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
            synced[st.st_dev] = ::syncfs(folderFd) == 0 || errno == EINVAL || errno == ENOSYS ? 0 : errno;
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
    bool all = true;
    for (const auto& [folder, fd] : m_folders) {
        all = fd >= 0 && ::fsync(fd) == 0 && all;
        if (fd >= 0)
            ::close(fd);
    }
    m_folders.clear();
    return all;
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

bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    ReplacingFile file(path);
    return file.begin() && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray CreateTemporaryInFolder(int folderFd)
{
    QByteArray name;
    const int fd = CreateNamedTemporary(folderFd, {}, &name);
    if (fd < 0)
        return {};
    ::close(fd);
    return name;
}

bool RenameInFolder(int folderFd, const QByteArray& from, const QByteArray& to)
{
    if (Injected(WriteStep::Rename)) {
        errno = EIO;
        return false;
    }
    return ::renameat(folderFd, from.constData(), folderFd, to.constData()) == 0;
}

InjectedWriteFault::InjectedWriteFault(WriteStep step, int passing)
{
    g_injectedFault = step;
    g_passing = passing;
}

InjectedWriteFault::~InjectedWriteFault()
{
    g_injectedFault.reset();
}

InjectedSlowWrite::InjectedSlowWrite(std::function<void()> wait)
{
    g_slowWrite = std::move(wait);
}

InjectedSlowWrite::~InjectedSlowWrite()
{
    g_slowWrite = nullptr;
}
