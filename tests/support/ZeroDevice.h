#pragma once
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// True when `path` itself, not a link to it, is the kernel's character device major:minor, so that
// a test may point output or a link at it.
inline bool IsCharDevice(const QByteArray& path, unsigned major, unsigned minor)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == makedev(major, minor);
}

inline bool IsZeroDevice(const QByteArray& path)
{
    return IsCharDevice(path, 1, 5);
}

// A character device reading zeros for links to point at: the test's own node when it may make one
// (as root), otherwise /dev/zero once it is seen to be that device, so that a fault in the code can
// never write over the machine's own (or a broken) /dev/zero. Empty when there is none.
inline QString ZeroDevice()
{
    static const QTemporaryDir devices;
    const QByteArray own = QFile::encodeName(devices.filePath("zero"));
    if (IsZeroDevice(own) || (::mknod(own.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0 && IsZeroDevice(own)))
        return QFile::decodeName(own);
    return IsZeroDevice("/dev/zero") ? QStringLiteral("/dev/zero") : QString();
}
