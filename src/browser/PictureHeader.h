#pragma once
#include <QString>

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

// A file opened for the header test: only a regular file (or a link to one) is opened, read-only
// and without blocking, so a FIFO, a device or a folder named like a picture never stalls a listing.
class HeaderFile {
public:
    explicit HeaderFile(const QString& path);
    // `name` inside the open folder `folderFd`; `knownRegular` when the folder's listing already
    // said it is a regular file, which spares asking again.
    HeaderFile(int folderFd, const char* name, bool knownRegular);
    ~HeaderFile();
    HeaderFile(const HeaderFile&) = delete;
    HeaderFile& operator=(const HeaderFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Exactly `count` bytes at `offset`, or false: the bytes past the end never match.
    bool readAt(off_t offset, uint8_t* bytes, size_t count) const;

private:
    int m_fd = -1;
};

// The BMP info header's width and height low bytes (offsets 18, 19 and 22, 23) read 74, 0, 94, 0.
bool BmpHeaderSays74x94(const HeaderFile& file);
bool HasPngSignature(const HeaderFile& file);
// The signature, then the low two bytes of the first chunk's width (18, 19) and height (22, 23).
bool PngHeaderSays74x94(const HeaderFile& file);
