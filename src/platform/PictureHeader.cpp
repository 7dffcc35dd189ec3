/*
 * Takes a picture's size and depth from fixed offsets in a file's first bytes, without decoding
 * pixels. The file object supplies the bytes; the parsers check the count before each field, so a
 * short read gives defaults or no header. The size test then judges the parsed result.
 */
#include "platform/PictureHeader.h"

#include "platform/PictureSize.h"
#include "platform/PngLibrary.h"

#include <QFile>

#include <array>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Without O_NONBLOCK, opening a FIFO that replaced the file after the check below would wait for a
// writer.
constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The length of the BMP core header, the first field of every info header (offset 14).
constexpr int kCoreHeaderSize = 12;

int64_t SignedLE32(const uint8_t* b)
{
    // Joined unsigned, then narrowed to 32 bits for the sign: A2 FF FF FF gives -94.
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

int LE16(const uint8_t* b)
{
    return int(b[0]) | int(b[1]) << 8;
}

int64_t BE32(const uint8_t* b)
{
    return int64_t(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]));
}

} // namespace

// The encoded name is a temporary that lives until the delegated constructor returns, so its
// pointer stays valid for the open.
HeaderFile::HeaderFile(const QString& path) : HeaderFile(AT_FDCWD, QFile::encodeName(path).constData(), false) {}

HeaderFile::HeaderFile(int folderFd, const char* name, bool knownRegular)
{
    struct stat st {};
    // Flags 0 make fstatat follow links, so a link is judged by its target.
    if (!knownRegular && (::fstatat(folderFd, name, &st, 0) != 0 || !S_ISREG(st.st_mode)))
        return;
    m_fd = ::openat(folderFd, name, kOpenFlags);
}

HeaderFile::~HeaderFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

size_t HeaderFile::readStart(uint8_t* bytes, size_t count) const
{
    if (m_fd < 0)
        return 0;
    const ssize_t n = ::pread(m_fd, bytes, count, 0);
    return n < 0 ? 0 : size_t(n);
}

std::optional<PictureHeader> BmpHeaderOf(const uint8_t* bytes, size_t count)
{
    PictureHeader header;
    header.marked = count >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    // The length field is 32 bits, so its upper half must be zero too.
    header.oldBmpHeader = count >= 18 && LE16(bytes + 14) == kCoreHeaderSize && LE16(bytes + 16) == 0;
    if (header.oldBmpHeader) {
        if (count < 22)
            return std::nullopt;
        header.width = LE16(bytes + 18);
        header.height = LE16(bytes + 20);
        // With 22 to 25 bytes the size is known but the bit count stays 0.
        header.bits = count >= 26 ? LE16(bytes + 24) : 0;
        return header;
    }
    if (count < 26)
        return std::nullopt;
    header.width = SignedLE32(bytes + 18);
    header.height = SignedLE32(bytes + 22);
    header.bits = count >= 30 ? LE16(bytes + 28) : 0;
    return header;
}

std::optional<PictureHeader> PngHeaderOf(const uint8_t* bytes, size_t count)
{
    if (count < 24 || std::memcmp(bytes, PngLibrary::kPngSignature, PngLibrary::kPngSignatureSize) != 0)
        return std::nullopt;
    PictureHeader header;
    header.marked = true;
    header.width = BE32(bytes + 16);
    header.height = BE32(bytes + 20);
    if (count >= 26) {
        header.bits = bytes[24];
        header.colorType = bytes[25];
    }
    return header;
}

bool PassesHeaderTest(const PictureHeader& header)
{
    return !header.oldBmpHeader && header.width == kPictureWidth && header.height == kPictureHeight;
}

bool HasPngSignature(const HeaderFile& file)
{
    std::array<uint8_t, PngLibrary::kPngSignatureSize> b{};
    // A file shorter than the signature fails on the count, before any comparison.
    return file.readStart(b.data(), b.size()) == b.size()
           && std::memcmp(b.data(), PngLibrary::kPngSignature, b.size()) == 0;
}
