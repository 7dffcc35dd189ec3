#pragma once
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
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

    // Up to `count` bytes from the start of the file; how many were read (0 when it is not open).
    size_t readStart(uint8_t* bytes, size_t count) const;

private:
    int m_fd = -1;
};

// The bytes at the start of a file that its header reading looks at: up to the end of the BMP
// info header's bit count (offset 29); a PNG's colour type is at offset 25.
inline constexpr size_t kHeaderBytes = 30;

// What a picture file's first bytes state, every field read whole (the size fields signed).
struct PictureHeader {
    int64_t width = 0;
    int64_t height = 0;
    int bits = 0;           // bits per pixel (a PNG's per sample); 0 when the bytes end before the field
    int colorType = -1;     // a PNG's colour type; -1 for a BMP, or when the bytes end before it
    bool marked = false;    // the bytes begin with the format's mark ("BM"; every PNG header has its signature)
    bool oldBmpHeader = false; // a BMP with the 12-byte core header, whose size fields are 16 bits at 18 and 20
};

// A BMP's header: the info header's width and height (little-endian at offsets 18 and 22; the
// "BM" mark is not required), its bit count at 28. A file whose info header is the 12-byte core
// header (its length, at offset 14, says 12) has its 16-bit width, height and bit count at 18, 20
// and 24 instead, and is marked as such. Nothing when the bytes end before the size fields.
std::optional<PictureHeader> BmpHeaderOf(const uint8_t* bytes, size_t count);

// A PNG's header: after the signature, the first chunk's width and height (big-endian at 16 and
// 20), its bit depth and colour type at 24 and 25. Nothing when the signature differs or the bytes
// end before the size fields.
std::optional<PictureHeader> PngHeaderOf(const uint8_t* bytes, size_t count);

// The header test: the header states exactly 74 x 94 in the info header's fields. A top-down BMP
// (height -94), a size 65536 larger and a BMP with the core header do not pass.
bool PassesHeaderTest(const PictureHeader& header);

bool HasPngSignature(const HeaderFile& file);
