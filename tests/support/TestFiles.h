#pragma once
#include <QByteArray>
#include <QString>

#include <cstdint>

// The whole file; empty when it cannot be read.
QByteArray ReadAll(const QString& path);
// Writes the bytes to `path`, replacing any file; true when all were written.
bool WriteAll(const QString& path, const QByteArray& bytes);

// Sets the modification time of the name itself (a link, not what it leads to) `seconds` back;
// true when it was set.
bool AgeName(const QByteArray& path, int seconds);

// The little-endian 32-bit field at `offset`.
uint32_t LE32(const QByteArray& bytes, int offset);
// The bits per pixel a BMP file's information header gives; 0 for a file too short to hold one.
int BmpBitsPerPixel(const QByteArray& bmp);

// Makes `path` (created when missing) read-only for as long as the object lives.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when this user may write into it anyway (root): the test is to be skipped.
    bool stopsWriting() const { return m_stopsWriting; }

private:
    QString m_path;
    bool m_stopsWriting = false;
};
