#include "browser/BmpPicture.h"

#include "platform/DecodeLimit.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr QRgb kUnwritten = 0xFFFFFFFF;

uint32_t LE(const QByteArray& b, int at, int size)
{
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | uchar(b[at + i]);
    return v;
}

// One decode into a buffer filled beforehand with `fill`, so that a second decode with another
// fill tells the pixels the decoder wrote from those it left alone. A size beyond the decode
// limit is refused before anything is allocated.
QImage DecodeOver(const QByteArray& bytes, uchar fill)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    if (!WithinDecodeLimit(reader.size()))
        return {};
    QImage image(reader.size(), reader.imageFormat());
    if (!image.isNull())
        std::memset(image.bits(), fill, size_t(image.sizeInBytes()));
    if (!reader.read(&image))
        return {};
    return image;
}

bool SamePixel(const QImage& a, const QImage& b, int x, int y)
{
    return a.depth() <= 8 ? a.pixelIndex(x, y) == b.pixelIndex(x, y) : a.pixel(x, y) == b.pixel(x, y);
}

// For an uncompressed file, the rows (counted from the top of the picture) the file holds whole:
// [first, last]. Nothing for compressed files, whose extent the decodes themselves tell.
std::optional<std::pair<int, int>> StoredRows(const QByteArray& b, int height)
{
    if (b.size() < 30)
        return std::nullopt;
    const uint32_t infoSize = LE(b, 14, 4);
    const bool core = infoSize == 12;
    if (!core && b.size() < 34)
        return std::nullopt;
    const int64_t width = core ? LE(b, 18, 2) : int32_t(LE(b, 18, 4));
    const bool topDown = !core && int32_t(LE(b, 22, 4)) < 0;
    const int bits = int(LE(b, core ? 24 : 28, 2));
    const uint32_t compression = core ? kBiRgb : LE(b, 30, 4);
    if (compression != kBiRgb && compression != kBiBitfields)
        return std::nullopt;
    const int64_t rowBytes = (width * bits + 31) / 32 * 4;
    const int64_t data = int64_t(b.size()) - int64_t(LE(b, 10, 4));
    const int stored = rowBytes <= 0 ? 0 : int(std::clamp<int64_t>(data / rowBytes, 0, height));
    return topDown ? std::pair{0, stored - 1} : std::pair{height - stored, height - 1};
}

} // namespace

QImage ReadBmpPicture(const QByteArray& bytes)
{
    const QImage zeros = DecodeOver(bytes, 0x00);
    const QImage ones = DecodeOver(bytes, 0xFF);
    if (zeros.isNull() || ones.isNull() || zeros.size() != ones.size())
        return {};
    QImage picture = zeros.convertToFormat(QImage::Format_RGB32);
    const auto rows = StoredRows(bytes, picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        const bool rowStored = !rows || (y >= rows->first && y <= rows->second);
        QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (!rowStored || !SamePixel(zeros, ones, x, y))
                line[x] = kUnwritten;
    }
    return picture;
}
