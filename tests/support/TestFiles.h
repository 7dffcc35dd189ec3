#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>

// The whole file; empty when it cannot be read.
QByteArray ReadAll(const QString& path);
// Writes the bytes to `path`, replacing any file; true when all were written.
bool WriteAll(const QString& path, const QByteArray& bytes);

// The same for a path named by its bytes, which need not be text.
QByteArray ReadBytes(const QByteArray& path);
bool WriteBytes(const QByteArray& path, const QByteArray& bytes);

// Removes everything in `folder` by its bytes (QTemporaryDir cannot remove names that are not text).
void RemoveContents(const QByteArray& folder);

// Names as the pictures of Windows archives have them, none of them text (UTF-8): "猫.bmp" in
// Shift_JIS, "café.bmp" in Latin-1, and a name with the byte 0xFF.
inline const QByteArray kShiftJisName("\x94\x4c.bmp");
inline const QByteArray kLatin1Name("caf\xe9.bmp");
inline const QByteArray kByteFFName("bad\xff.png");

// A temporary folder whose files may have names that are not text: emptied by their bytes as it goes.
class ByteNameFolder {
public:
    ByteNameFolder();
    ~ByteNameFolder();
    ByteNameFolder(const ByteNameFolder&) = delete;
    ByteNameFolder& operator=(const ByteNameFolder&) = delete;

    QString path() const;
    // `name` in the folder, as bytes.
    QByteArray file(const QByteArray& name) const;

private:
    QTemporaryDir m_dir;
};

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
