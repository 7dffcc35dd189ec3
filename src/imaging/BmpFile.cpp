/*
 * Assembles a bitmap file in memory: FullColorBmpBytes lays the picture out as padded rows of
 * BmpRowBytes each, and BmpFileBytes puts the headers and colour table before them through the two
 * little-endian writers.
 */
#include "imaging/BmpFile.h"

namespace {

constexpr uint32_t kHeadersSize = 14 + 40;

void PutU16(QByteArray& bytes, uint16_t v)
{
    bytes.append(char(v & 0xFF));
    bytes.append(char(v >> 8));
}

void PutU32(QByteArray& bytes, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char(v >> shift & 0xFF));
}

} // namespace

int BmpRowBytes(int width, int bitsPerPixel)
{
    // Rounds the bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 words, 12 bytes.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

QByteArray BmpFileBytes(int width, int height, int bitsPerPixel, const std::vector<uint32_t>& colorTable,
                        const QByteArray& rows)
{
    const uint32_t pixelOffset = kHeadersSize + uint32_t(colorTable.size()) * 4;
    QByteArray bytes;
    bytes.reserve(int(pixelOffset) + rows.size());
    // File header.
    PutU16(bytes, 0x4D42); // "BM"
    PutU32(bytes, pixelOffset + uint32_t(rows.size()));
    PutU16(bytes, 0);
    PutU16(bytes, 0);
    PutU32(bytes, pixelOffset);
    // Information header.
    PutU32(bytes, 40);
    PutU32(bytes, uint32_t(width));
    PutU32(bytes, uint32_t(height));
    PutU16(bytes, 1); // planes
    PutU16(bytes, uint16_t(bitsPerPixel));
    // With colours used 0, readers expect 2^bitsPerPixel table entries at 8 bits or fewer, so
    // colorTable must hold them all.
    for (int field = 0; field < 6; ++field) // compression, image size, resolutions, colours used, important
        PutU32(bytes, 0);
    for (const uint32_t color : colorTable)
        PutU32(bytes, color);
    bytes.append(rows);
    return bytes;
}

QByteArray FullColorBmpBytes(const Surface& picture)
{
    const int width = picture.width(), height = picture.height(), rowBytes = BmpRowBytes(width, 24);
    // Zero-filled because the loop writes only 3 * width bytes of a row, never its padding.
    QByteArray rows(rowBytes * height, '\0');
    for (int y = 0; y < height; ++y) {
        const uint32_t* line = picture.scanLine(y);
        // y = 0 lands in the last file row, as a positive height requires.
        char* fileRow = rows.data() + (height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            fileRow[3 * x] = char(line[x]);
            fileRow[3 * x + 1] = char(line[x] >> 8);
            fileRow[3 * x + 2] = char(line[x] >> 16);
        }
    }
    return BmpFileBytes(width, height, 24, {}, rows);
}
