#include "platform/BmpPicture.h"

#include "platform/DecodeLimit.h"
#include "platform/PictureHeader.h"

#include <QBuffer>
#include <QtEndian>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr QRgb kUnwritten = 0xFFFFFFFF;

// The little-endian 32-bit field at `at`, which the caller has checked lies inside the bytes.
uint32_t U32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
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

// For an uncompressed file, how many rows of `height` the file holds whole. Nothing for
// compressed files, whose extent the decodes themselves tell.
std::optional<int> StoredRowCount(const QByteArray& b, int64_t width, int bits, int64_t height)
{
    if (b.size() < 34)
        return std::nullopt;
    const uint32_t compression = U32(b, 30);
    if (compression != kBiRgb && compression != kBiBitfields)
        return std::nullopt;
    const int64_t rowBytes = (width * bits + 31) / 32 * 4;
    const int64_t data = int64_t(b.size()) - int64_t(U32(b, 10));
    return rowBytes <= 0 ? 0 : int(std::clamp<int64_t>(data / rowBytes, 0, height));
}

std::optional<PictureHeader> LongBmpHeaderOf(const QByteArray& b)
{
    const std::optional<PictureHeader> header = BmpHeaderOf(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
    if (!header || header->oldBmpHeader)
        return std::nullopt;
    return header;
}

// The rows (counted from the top of the picture) an uncompressed file holds whole: [first, last].
std::optional<std::pair<int, int>> StoredRows(const QByteArray& b, const PictureHeader& header, int height)
{
    const std::optional<int> stored = StoredRowCount(b, header.width, header.bits, height);
    if (!stored)
        return std::nullopt;
    return header.height < 0 ? std::pair{0, *stored - 1} : std::pair{height - *stored, height - 1};
}

// The bytes with a pixel offset past their end pointed at the end instead: the file holds no rows
// either way, and the decoder is spared a seek that fails (and says so on standard error).
QByteArray WithPixelOffsetInside(QByteArray bytes)
{
    if (bytes.size() >= 14 && U32(bytes, 10) > uint32_t(bytes.size()))
        for (int i = 0; i < 4; ++i)
            bytes[10 + i] = char(uint32_t(bytes.size()) >> (8 * i) & 0xFF);
    return bytes;
}

} // namespace

QString DescribeBmpShortfall(const QByteArray& bytes)
{
    const std::optional<PictureHeader> header = LongBmpHeaderOf(bytes);
    if (!header)
        return {};
    if (header->height < 0)
        return QStringLiteral("top-down BMP: the header says %1 x %2").arg(header->width).arg(header->height);
    const std::optional<int> stored = StoredRowCount(bytes, header->width, header->bits, header->height);
    if (stored && *stored < header->height)
        return QStringLiteral("pixel data missing: %1 of %2 rows").arg(*stored).arg(header->height);
    return {};
}

QImage ReadBmpPicture(const QByteArray& bytes)
{
    const std::optional<PictureHeader> header = LongBmpHeaderOf(bytes);
    if (!header)
        return {};
    const QByteArray decodable = WithPixelOffsetInside(bytes);
    const QImage zeros = DecodeOver(decodable, 0x00);
    const QImage ones = DecodeOver(decodable, 0xFF);
    if (zeros.isNull() || ones.isNull() || zeros.size() != ones.size())
        return {};
    QImage picture = zeros.convertToFormat(QImage::Format_RGB32);
    const auto rows = StoredRows(bytes, *header, picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        const bool rowStored = !rows || (y >= rows->first && y <= rows->second);
        QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (!rowStored || !SamePixel(zeros, ones, x, y))
                line[x] = kUnwritten;
    }
    return picture;
}
