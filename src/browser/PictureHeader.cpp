#include "browser/PictureHeader.h"

#include "platform/PictureSize.h"

#include <QFile>

#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::array<uint8_t, 8> kPngSignature{137, 80, 78, 71, 13, 10, 26, 10};
constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The low two bytes of the big-endian 4-byte field at `offset`.
bool ReadPngSizeValue(const HeaderFile& file, off_t offset, int& value)
{
    std::array<uint8_t, 2> b{};
    if (!file.readAt(offset, b.data(), b.size()))
        return false;
    value = b[0] * 256 + b[1];
    return true;
}

} // namespace

HeaderFile::HeaderFile(const QString& path) : HeaderFile(AT_FDCWD, QFile::encodeName(path).constData(), false) {}

HeaderFile::HeaderFile(int folderFd, const char* name, bool knownRegular)
{
    struct stat st {};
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

bool BmpHeaderSays74x94(const HeaderFile& file)
{
    // One read of offsets 18..23; bytes 20 and 21 (the width's high half) are not examined.
    std::array<uint8_t, 6> b{};
    if (!file.readAt(18, b.data(), b.size()))
        return false;
    return b[0] == kPictureWidth && b[1] == 0 && b[4] == kPictureHeight && b[5] == 0;
}

bool HasPngSignature(const HeaderFile& file)
{
    std::array<uint8_t, 8> b{};
    return file.readAt(0, b.data(), b.size()) && b == kPngSignature;
}

bool PngHeaderSays74x94(const HeaderFile& file)
{
    int width = 0;
    int height = 0;
    return HasPngSignature(file) && ReadPngSizeValue(file, 18, width) && ReadPngSizeValue(file, 22, height)
           && width == kPictureWidth && height == kPictureHeight;
}
