/*
 * Judges a picture by a few bytes at its start. HeaderFile owns a descriptor for its lifetime,
 * CheckPictureSize reads through it into a small buffer, and HeaderSizeOf and HeaderSays74x94 work
 * on those bytes alone. A file that could not be opened needs no separate check, since reading
 * from it fails.
 */
#include "browser/PictureHeader.h"

#include "platform/PictureSize.h"
#include "platform/PngLibrary.h"

#include <QFile>

#include <array>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The bytes are joined unsigned so that the top byte can be shifted without overflow; the cast
// then restores the sign, so A2 FF FF FF gives -94.
int64_t SignedLE32(const uint8_t* b)
{
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

// Stays unsigned: 00 00 00 4A gives 74, and a set top bit gives a large positive number.
int64_t BE32(const uint8_t* b)
{
    return int64_t(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]));
}

} // namespace

HeaderFile::HeaderFile(const QString& path) : HeaderFile(AT_FDCWD, QFile::encodeName(path).constData(), false) {}

HeaderFile::HeaderFile(int folderFd, const char* name, bool knownRegular)
{
    struct stat st {};
    // Flags 0 follow a link to its target. An early return leaves m_fd at -1, which readAt and the
    // destructor test.
    if (!knownRegular && (::fstatat(folderFd, name, &st, 0) != 0 || !S_ISREG(st.st_mode)))
        return;
    m_fd = ::openat(folderFd, name, kOpenFlags);
}

HeaderFile::~HeaderFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool HeaderFile::readAt(off_t offset, uint8_t* bytes, size_t count) const
{
    return m_fd >= 0 && ::pread(m_fd, bytes, count, offset) == ssize_t(count);
}

std::optional<HeaderSize> HeaderSizeOf(const uint8_t* bytes, size_t count, PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp:
        if (count < 26)
            return std::nullopt;
        return HeaderSize{SignedLE32(bytes + 18), SignedLE32(bytes + 22)};
    case PictureFormat::Png:
        if (count < 24 || std::memcmp(bytes, PngLibrary::kPngSignature, PngLibrary::kPngSignatureSize) != 0)
            return std::nullopt;
        return HeaderSize{BE32(bytes + 16), BE32(bytes + 20)};
    }
    return std::nullopt;
}

bool HeaderSays74x94(const uint8_t* bytes, size_t count, PictureFormat format)
{
    const std::optional<HeaderSize> size = HeaderSizeOf(bytes, count, format);
    return size && size->width == kPictureWidth && size->height == kPictureHeight;
}

bool CheckPictureSize(const HeaderFile& file, PictureFormat format)
{
    std::array<uint8_t, kHeaderTestBytes> b{};
    // Asking for 26 bytes would refuse a PNG cut off right after its size fields.
    const size_t wanted = format == PictureFormat::Png ? 24 : b.size();
    return file.readAt(0, b.data(), wanted) && HeaderSays74x94(b.data(), wanted, format);
}

bool HasPngSignature(const HeaderFile& file)
{
    std::array<uint8_t, PngLibrary::kPngSignatureSize> b{};
    return file.readAt(0, b.data(), b.size()) && std::memcmp(b.data(), PngLibrary::kPngSignature, b.size()) == 0;
}
