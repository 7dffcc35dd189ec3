/*
 * File helpers for tests, including ones whose file names are not valid text. Paths given as bytes
 * go straight to system calls, because a round trip through QString could change them; QFile then
 * only wraps the open descriptor and closes it. The two folder classes set up a condition for
 * their lifetime and undo it in their destructors, so that the temporary folders can be removed.
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <time.h>

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QFile file;
    return file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    QFile file;
    return file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) && file.write(bytes) == bytes.size();
}

void RemoveContents(const QByteArray& folder)
{
    // Level 0 is the folder itself, which stays. A nonzero result, as from a failed removal, stops
    // the walk.
    const auto remove = [](const char* path, const struct stat*, int, FTW* walk) {
        return walk->level == 0 ? 0 : ::remove(path);
    };
    ::nftw(folder.constData(), remove, 16, FTW_DEPTH | FTW_PHYS);
}

// The destructor empties the folder before m_dir is destroyed, leaving m_dir only an empty folder
// to remove.
ByteNameFolder::ByteNameFolder() = default;

ByteNameFolder::~ByteNameFolder()
{
    RemoveContents(QFile::encodeName(m_dir.path()));
}

QString ByteNameFolder::path() const
{
    return m_dir.path();
}

QByteArray ByteNameFolder::file(const QByteArray& name) const
{
    return QFile::encodeName(m_dir.path()) + '/' + name;
}

bool AgeName(const QByteArray& path, int seconds)
{
    timespec times[2] {};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    // utimensat takes the access time first and the modification time second; both get the same
    // moment.
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

uint32_t LE32(const QByteArray& bytes, int offset)
{
    uint32_t v = 0;
    // Goes from the highest byte down: 78 56 34 12 builds 0x12, 0x1234, 0x123456, 0x12345678. The
    // cast stops bytes above 0x7F from being sign-extended. The caller has to make sure four bytes
    // exist at the offset.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(bytes[offset + i]);
    return v;
}

ReadOnlyFolder::ReadOnlyFolder(const QString& path) : m_path(path)
{
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    // The permission bits don't bind root, so an actual attempt to create a file decides.
    QFile probe(QDir(path).filePath(QStringLiteral(".probe")));
    m_stopsWriting = !probe.open(QIODevice::WriteOnly);
    if (!m_stopsWriting)
        probe.remove();
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // Deleting entries from a folder needs write permission on it, so this has to run before an
    // enclosing temporary folder is cleaned up. It sets owner access, not the earlier permissions.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

int BmpBitsPerPixel(const QByteArray& bmp)
{
    // The low byte comes first, so 24 and 0 give 24; byte 29 is the last one read, hence the
    // minimum of 30.
    return bmp.size() < 30 ? 0 : uint8_t(bmp[28]) | uint8_t(bmp[29]) << 8;
}
