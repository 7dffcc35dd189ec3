/*
 * Gives a test a small tmpfs that it can run out of space on. The constructor mounts it over a
 * temporary folder and records whether that worked, so mounted() has to be checked before fill(),
 * which would otherwise write to the ordinary filesystem below. The destructor unmounts before the
 * folder member removes itself.
 */
#include "FullDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

FullDisk::FullDisk(const char* limit)
{
    const QByteArray options = QByteArray(limit) + ",mode=0777";
    m_mounted = m_dir.isValid()
                && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                           options.constData())
                       == 0;
}

FullDisk::~FullDisk()
{
    // MNT_DETACH lets the unmount go through even while a file in it is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QString FullDisk::filePath(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

bool FullDisk::fill(qint64 leave)
{
    const int fd = ::open(QFile::encodeName(filePath(kFillerName)).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::vector<char> block(4096, 'f');
    ssize_t n = 0;
    while ((n = ::write(fd, block.data(), block.size())) > 0) {
    }
    const bool full = n < 0 && errno == ENOSPC;
    // The last partial block too, byte by byte.
    while (full && ::write(fd, block.data(), 1) == 1) {
    }
    const off_t size = ::lseek(fd, 0, SEEK_END);
    // A filler of 262144 bytes with leave 8192 is cut to 253952; a filler no larger than a nonzero
    // leave makes the call fail.
    const bool given = leave == 0 || (size > leave && ::ftruncate(fd, size - leave) == 0);
    ::close(fd);
    return full && given;
}

QStringList FullDisk::names() const
{
    return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
