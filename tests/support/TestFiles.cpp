/*
 * Gives tests small file helpers: whole-file reading and writing, timestamps moved into the past,
 * little-endian fields, and a folder kept read-only for the life of an object.
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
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

bool AgeName(const QByteArray& path, int seconds)
{
    timespec times[2] {};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    // Stamps a symbolic link itself, not its target.
    return ::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

uint32_t LE32(const QByteArray& bytes, int offset)
{
    uint32_t v = 0;
    // Starts at the highest byte: hex bytes 10 02 00 00 give 0x210, or 528.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(bytes[offset + i]);
    return v;
}

ReadOnlyFolder::ReadOnlyFolder(const QString& path) : m_path(path)
{
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    // Permission bits do not stop root, so a real attempt to create a file decides.
    QFile probe(QDir(path).filePath(QStringLiteral(".probe")));
    m_stopsWriting = !probe.open(QIODevice::WriteOnly);
    if (!m_stopsWriting)
        probe.remove();
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // Write permission returns so that the folder's contents can be removed afterwards.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

int BmpBitsPerPixel(const QByteArray& bmp)
{
    // Hex bytes 18 00 at offsets 28 and 29 give 24.
    return bmp.size() < 30 ? 0 : uint8_t(bmp[28]) | uint8_t(bmp[29]) << 8;
}
