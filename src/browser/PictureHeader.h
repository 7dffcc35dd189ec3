#pragma once
#include "platform/PictureFormat.h"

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

    bool isOpen() const { return m_fd >= 0; }
    // Exactly `count` bytes at `offset`, or false: the bytes past the end never match.
    bool readAt(off_t offset, uint8_t* bytes, size_t count) const;

private:
    int m_fd = -1;
};

// The bytes at the start of a file the header test looks at: up to the end of the BMP info
// header's height (offset 25); a PNG's size ends at offset 23.
inline constexpr size_t kHeaderTestBytes = 26;

// The size a file's first bytes state, read whole and signed. BMP: the info header's width and
// height (little-endian at offsets 18 and 22; nothing else is examined, not even the "BM" mark).
// PNG: after the signature, the first chunk's width and height (big-endian at 16 and 20).
// Nothing when the bytes end before the fields, or a PNG's signature differs.
struct HeaderSize {
    int64_t width = 0;
    int64_t height = 0;
};
std::optional<HeaderSize> HeaderSizeOf(const uint8_t* bytes, size_t count, PictureFormat format);

// True when the header states exactly 74 x 94 (a top-down BMP, whose height is -94, does not).
bool HeaderSays74x94(const uint8_t* bytes, size_t count, PictureFormat format);

// The header test of a file: its first bytes read at once, nothing decoded.
bool CheckPictureSize(const HeaderFile& file, PictureFormat format);

bool HasPngSignature(const HeaderFile& file);
