#include "platform/BmpPicture.h"

#include "platform/DecodeLimit.h"
#include "platform/PictureHeader.h"

#include <QBuffer>
#include <QtEndian>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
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

// How many rows of `width` pixels an RLE stream (8 or 4 bits a pixel) from `at` holds whole before
// the file ends: all of `height` once it reaches its end-of-picture mark. Runs, ends of rows, moves
// and absolute stretches (padded to two bytes) are walked as the decoder reads them, without drawing.
int RleRowCount(const QByteArray& b, int64_t at, int bits, int64_t width, int64_t height)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(b.constData());
    const int64_t end = b.size();
    int64_t rows = 0;
    int64_t x = 0; // pixels of the row under way
    while (rows < height && at + 2 <= end) {
        const uint8_t count = bytes[at];
        const uint8_t code = bytes[at + 1];
        at += 2;
        if (count != 0) {
            x += count; // a run
        } else if (code == 0) {
            ++rows; // the end of a row
            x = 0;
        } else if (code == 1) {
            return int(height); // the end of the picture
        } else if (code == 2) {
            if (at + 2 > end)
                break;
            x += bytes[at]; // a move right and down
            rows += bytes[at + 1];
            at += 2;
        } else {
            const int64_t stored = bits == 8 ? code : (code + 1) / 2;
            if (at + (stored + 1) / 2 * 2 > end)
                break; // the stretch is cut
            at += (stored + 1) / 2 * 2;
            x += code;
        }
    }
    // A last row drawn to its end needs no end-of-row mark after it.
    return int(std::min(rows + (x >= width ? 1 : 0), height));
}

// How many of the picture's rows the file holds whole (with their padding, which the decoder reads
// too), for the forms whose
// rows can be counted: uncompressed and RLE. Nothing for any other form, which the decoder judges.
std::optional<int> StoredRowCount(const QByteArray& b, const PictureHeader& header)
{
    if (b.size() < 34)
        return std::nullopt;
    const int64_t height = header.height < 0 ? -header.height : header.height;
    const uint32_t compression = U32(b, 30);
    const int64_t offset = U32(b, 10);
    if ((compression == kBiRle8 && header.bits == 8) || (compression == kBiRle4 && header.bits == 4))
        return RleRowCount(b, offset, header.bits, header.width, height);
    if (compression != kBiRgb && compression != kBiBitfields)
        return std::nullopt;
    const int64_t rowBytes = (header.width * header.bits + 31) / 32 * 4;
    const int64_t data = int64_t(b.size()) - offset;
    return rowBytes <= 0 ? 0 : int(std::clamp<int64_t>(data / rowBytes, 0, height));
}

std::optional<PictureHeader> LongBmpHeaderOf(const QByteArray& b)
{
    const std::optional<PictureHeader> header = BmpHeaderOf(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
    if (!header || header->oldBmpHeader)
        return std::nullopt;
    return header;
}

// True when the file ends before the last of the picture's rows (its pixel data is missing or cut).
bool PixelDataCut(const QByteArray& b, const PictureHeader& header)
{
    const std::optional<int> stored = StoredRowCount(b, header);
    return stored && *stored < std::abs(header.height);
}

} // namespace

QString DescribeBmpShortfall(const QByteArray& bytes)
{
    const std::optional<PictureHeader> header = LongBmpHeaderOf(bytes);
    if (!header)
        return {};
    if (header->height < 0)
        return QStringLiteral("top-down BMP: the header says %1 x %2").arg(header->width).arg(header->height);
    if (PixelDataCut(bytes, *header))
        return QStringLiteral("pixel data missing: %1 of %2 rows").arg(*StoredRowCount(bytes, *header)).arg(header->height);
    return {};
}

QImage ReadBmpPicture(const QByteArray& bytes)
{
    const std::optional<PictureHeader> header = LongBmpHeaderOf(bytes);
    if (!header || PixelDataCut(bytes, *header))
        return {};
    const QImage zeros = DecodeOver(bytes, 0x00);
    const QImage ones = DecodeOver(bytes, 0xFF);
    if (zeros.isNull() || ones.isNull() || zeros.size() != ones.size())
        return {};
    QImage picture = zeros.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (!SamePixel(zeros, ones, x, y))
                line[x] = kUnwritten;
    }
    return picture;
}
