/*
 * Turns a QImage into the bytes of a BMP or PNG file and makes the patterned pictures to feed it.
 * For a BMP the picture is first reduced to plain RGB, then a palette is collected for the indexed
 * forms, then the rows are packed or run-length encoded, and only then are the headers written,
 * since they state the palette and pixel sizes. Too many colours for a form ends the work with an
 * empty array. The Put functions change finished bytes and leave the rest of the file as it was.
 */
#include "PictureFiles.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QList>

#include <algorithm>
#include <optional>

namespace PictureFiles {
namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kCoreHeaderSize = 12;

void AppendLE16(QByteArray& b, uint16_t v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void AppendLE32(QByteArray& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

void AppendBE32(QByteArray& b, uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// The CRC-32 of PNG chunks (reflected polynomial 0xEDB88320).
uint32_t Crc32(const QByteArray& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        crc ^= uchar(ch);
        // The subtraction gives all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

bool IsRle(BmpForm form)
{
    return form == BmpForm::Rle4 || form == BmpForm::Rle8;
}

bool IsIndexed(BmpForm form)
{
    return BitCount(form) <= 8;
}

// The picture's colours in order of first appearance, or nothing when there are more than `limit`.
std::optional<QList<QRgb>> PaletteOf(const QImage& picture, int limit)
{
    QList<QRgb> palette;
    QHash<QRgb, int> seen;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Alpha is forced to opaque here and at each lookup of an index; keys that differed in
            // alpha would miss and fall back to index 0.
            const QRgb c = picture.pixel(x, y) | 0xFF000000u;
            if (seen.contains(c))
                continue;
            // Tested only when a new colour turns up, so a picture with exactly `limit` colours
            // still passes.
            if (palette.size() == limit)
                return std::nullopt;
            seen.insert(c, int(palette.size()));
            palette.append(c);
        }
    return palette;
}

// One row of uncompressed pixel data, padded to a multiple of 4 bytes.
QByteArray PlainRow(const QImage& picture, int y, BmpForm form, const QHash<QRgb, int>& index)
{
    QByteArray row;
    const int bits = BitCount(form);
    uint32_t acc = 0;
    int accBits = 0;
    for (int x = 0; x < picture.width(); ++x) {
        const QRgb c = picture.pixel(x, y);
        if (bits == 16) {
            // Keeps the top five bits of each channel: (248, 0, 0) becomes 31 << 10 = 0x7C00,
            // stored as the bytes 00 7C.
            const uint16_t v = uint16_t((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3);
            row.append(char(v & 0xFF));
            row.append(char(v >> 8));
            continue;
        }
        if (bits > 8) {
            row.append(char(qBlue(c)));
            row.append(char(qGreen(c)));
            row.append(char(qRed(c)));
            if (bits == 32)
                row.append('\0');
            continue;
        }
        // The leftmost pixel ends up in the highest bits: at 4 bits, indices 1 and 2 make the byte
        // 0x12.
        acc = (acc << bits) | uint32_t(index.value(c | 0xFF000000u));
        accBits += bits;
        if (accBits == 8) {
            row.append(char(acc));
            acc = 0;
            accBits = 0;
        }
    }
    // A part-filled last byte is moved up so its pixels start at the top bit. At 1 bit, 74 pixels
    // fill 9 bytes and leave 2 bits, which are shifted by 6; the 10 bytes are then padded to 12.
    if (accBits > 0)
        row.append(char(acc << (8 - accBits)));
    while (row.size() % 4 != 0)
        row.append('\0');
    return row;
}

// One row in RLE8 or RLE4: runs of equal indices as encoded pairs, stretches of differing indices
// (three or more) in absolute mode, the end-of-line mark after.
QByteArray RleRow(const QList<int>& indices, bool four)
{
    QByteArray out;
    const int n = int(indices.size());
    const int maxRun = 255;
    auto runLength = [&](int at) {
        int len = 1;
        while (at + len < n && indices[at + len] == indices[at] && len < maxRun)
            ++len;
        return len;
    };
    int x = 0;
    while (x < n) {
        const int run = runLength(x);
        // Absolute mode cannot hold fewer than three pixels, because after a zero byte the counts
        // 0, 1 and 2 mean end of line, end of bitmap and a jump. A lone pixel near the end of the
        // row is therefore written as a run of one.
        if (run >= 2 || n - x < 3) {
            const int len = run >= 2 ? run : 1;
            out.append(char(len));
            // An RLE4 run alternates between the two halves of its byte, so a run of one colour
            // repeats the index in both: index 5 gives 0x55.
            out.append(char(four ? (indices[x] << 4) | indices[x] : indices[x]));
            x += len;
            continue;
        }
        // Absolute mode: take pixels up to the next run of two (at least three, at most 255).
        int len = 0;
        while (x + len < n && len < maxRun && (len < 3 || runLength(x + len) < 2))
            ++len;
        out.append('\0');
        out.append(char(len));
        QByteArray data;
        for (int i = 0; i < len; ++i) {
            if (!four)
                data.append(char(indices[x + i]));
            else if (i % 2 == 0)
                data.append(char(indices[x + i] << 4));
            else
                data[data.size() - 1] = char(uchar(data.back()) | indices[x + i]);
        }
        // An absolute stretch must fill whole 16-bit words: five RLE4 indices take 3 bytes and get
        // a fourth. The count does not include this padding.
        if (data.size() % 2 != 0)
            data.append('\0');
        out.append(data);
        x += len;
    }
    out.append('\0');
    out.append('\0');
    return out;
}

QByteArray PixelData(const QImage& picture, BmpForm form, bool topDown, const QHash<QRgb, int>& index)
{
    QByteArray data;
    for (int i = 0; i < picture.height(); ++i) {
        // Bottom-up order starts with the last row of the picture, y = 93 for a height of 94.
        const int y = topDown ? i : picture.height() - 1 - i;
        if (!IsRle(form)) {
            data.append(PlainRow(picture, y, form, index));
            continue;
        }
        QList<int> indices;
        for (int x = 0; x < picture.width(); ++x)
            indices.append(index.value(picture.pixel(x, y) | 0xFF000000u));
        data.append(RleRow(indices, form == BmpForm::Rle4));
    }
    // The end-of-bitmap mark follows the end-of-line mark of the last row.
    if (IsRle(form)) {
        data.append('\0');
        data.append('\1');
    }
    return data;
}

} // namespace

int BitCount(BmpForm form)
{
    switch (form) {
    case BmpForm::Bits1: return 1;
    case BmpForm::Bits4:
    case BmpForm::Rle4: return 4;
    case BmpForm::Bits8:
    case BmpForm::Rle8: return 8;
    case BmpForm::Bits16: return 16;
    case BmpForm::Bits24: return 24;
    case BmpForm::Bits32: return 32;
    }
    return 24;
}

namespace {

// A picture's pixel rows in a form, with the palette of the indexed forms.
struct BmpPixels {
    QList<QRgb> palette;
    QByteArray rows;
};

std::optional<BmpPixels> PixelsOf(const QImage& source, BmpForm form, bool topDown)
{
    // One known format with no transparency, so that palette, indices and pixel bytes are all read
    // from the same colours.
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    BmpPixels pixels;
    QHash<QRgb, int> index;
    if (IsIndexed(form)) {
        // The limit is 2, 16 or 256 colours. The map built below is the palette turned round, from
        // colour to position.
        const std::optional<QList<QRgb>> colors = PaletteOf(picture, 1 << BitCount(form));
        if (!colors)
            return std::nullopt;
        pixels.palette = *colors;
        for (int i = 0; i < pixels.palette.size(); ++i)
            index.insert(pixels.palette[i], i);
    }
    pixels.rows = PixelData(picture, form, topDown, index);
    return pixels;
}

void AppendPalette(QByteArray& b, const QList<QRgb>& palette, bool fourBytes)
{
    for (QRgb c : palette) {
        b.append(char(qBlue(c)));
        b.append(char(qGreen(c)));
        b.append(char(qRed(c)));
        if (fourBytes)
            b.append('\0');
    }
}

void AppendFileHeader(QByteArray& b, uint32_t offset, uint32_t pixelBytes)
{
    b.append("BM");
    // The pixel rows come last in the file, so their offset plus their length is the size of the
    // whole file.
    AppendLE32(b, offset + pixelBytes);
    AppendLE32(b, 0);
    AppendLE32(b, offset);
}

} // namespace

QByteArray BmpBytes(const QImage& source, BmpForm form, bool topDown)
{
    // Settled before the rows are made, so that their order and the sign of the height in the
    // header agree.
    topDown = topDown && !IsRle(form);
    const std::optional<BmpPixels> pixels = PixelsOf(source, form, topDown);
    if (!pixels)
        return {};
    // Only the colours in use are stored: with 16 of them the pixels start at 14 + 40 + 64 = 118.
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + uint32_t(pixels->palette.size()) * 4;

    QByteArray b;
    AppendFileHeader(b, offset, uint32_t(pixels->rows.size()));
    AppendLE32(b, kInfoHeaderSize);
    AppendLE32(b, uint32_t(source.width()));
    // A negative height marks rows stored from the top; -94 is written as 0xFFFFFFA2.
    AppendLE32(b, uint32_t(topDown ? -source.height() : source.height()));
    AppendLE16(b, 1);
    AppendLE16(b, uint16_t(BitCount(form)));
    AppendLE32(b, form == BmpForm::Rle8 ? kBiRle8 : form == BmpForm::Rle4 ? kBiRle4 : kBiRgb);
    AppendLE32(b, uint32_t(pixels->rows.size()));
    AppendLE32(b, 2835); // 72 dots per inch
    AppendLE32(b, 2835);
    // Gives the palette's true length, without which a reader would expect all the entries the
    // depth allows. It is 0 for the forms without a palette.
    AppendLE32(b, uint32_t(pixels->palette.size()));
    AppendLE32(b, 0);
    AppendPalette(b, pixels->palette, true);
    b.append(pixels->rows);
    return b;
}

QByteArray CoreBmpBytes(const QImage& source, BmpForm form)
{
    const bool coreForm = form == BmpForm::Bits1 || form == BmpForm::Bits4 || form == BmpForm::Bits8 || form == BmpForm::Bits24;
    const std::optional<BmpPixels> pixels = coreForm ? PixelsOf(source, form, false) : std::nullopt;
    if (!pixels)
        return {};
    // The core header's palette has every entry its depth allows, three bytes each.
    QList<QRgb> palette = pixels->palette;
    // This header has no field for the number of colours, so the rest is filled with black.
    // Entries are added at the end and the indices already in the rows stay right. At 4 bits the
    // pixels start at 14 + 12 + 48 = 74.
    if (IsIndexed(form))
        palette.resize(1 << BitCount(form), qRgb(0, 0, 0));
    const uint32_t offset = kFileHeaderSize + kCoreHeaderSize + uint32_t(palette.size()) * 3;

    QByteArray b;
    AppendFileHeader(b, offset, uint32_t(pixels->rows.size()));
    AppendLE32(b, kCoreHeaderSize);
    AppendLE16(b, uint16_t(source.width()));
    AppendLE16(b, uint16_t(source.height()));
    AppendLE16(b, 1);
    AppendLE16(b, uint16_t(BitCount(form)));
    AppendPalette(b, palette, false);
    b.append(pixels->rows);
    return b;
}

std::vector<BmpHeaderCase> BmpHeaderCases()
{
    return {{"InfoHeader1Bit", BmpForm::Bits1, false},   {"InfoHeader4Bit", BmpForm::Bits4, false},
            {"InfoHeader8Bit", BmpForm::Bits8, false},   {"InfoHeader16Bit", BmpForm::Bits16, false},
            {"InfoHeader24Bit", BmpForm::Bits24, false}, {"InfoHeader32Bit", BmpForm::Bits32, false},
            {"CoreHeader1Bit", BmpForm::Bits1, true},    {"CoreHeader4Bit", BmpForm::Bits4, true},
            {"CoreHeader8Bit", BmpForm::Bits8, true},    {"CoreHeader24Bit", BmpForm::Bits24, true}};
}

QByteArray BmpBytes(const QImage& picture, const BmpHeaderCase& form)
{
    return form.core ? CoreBmpBytes(picture, form.form) : BmpBytes(picture, form.form);
}

QImage PrimariesPicture(int colors)
{
    QImage picture(74, 94, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Bits 0, 1 and 2 of k switch red, green and blue on, so k = 5 is (248, 0, 248). More
            // than eight colours would only repeat the first ones.
            const int k = (x / 3 + y) % colors;
            picture.setPixel(x, y, qRgb(k & 1 ? 248 : 0, k & 2 ? 248 : 0, k & 4 ? 248 : 0));
        }
    return picture;
}

QByteArray PngBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Dropping alpha first makes the file plain RGB whatever format the picture had.
    picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG");
    return bytes;
}

QByteArray PngHeaderBytes(uint32_t width, uint32_t height)
{
    QByteArray chunk("IHDR");
    AppendBE32(chunk, width);
    AppendBE32(chunk, height);
    chunk.append(char(8)); // bit depth
    chunk.append(char(2)); // RGB
    chunk.append(3, '\0'); // compression, filter, interlace
    QByteArray b("\x89PNG\r\n\x1a\n", 8);
    // The length counts the 13 data bytes only, while the checksum also covers the four letters of
    // the chunk's type. In all: 8 + 4 + 17 + 4 = 33 bytes.
    AppendBE32(b, 13);
    b.append(chunk);
    AppendBE32(b, Crc32(chunk));
    return b;
}

void PutLE32(QByteArray& bytes, int offset, uint32_t value)
{
    // An array too short for the field is filled with zeros up to its end; a longer one keeps its
    // length.
    if (bytes.size() < offset + 4)
        bytes.resize(offset + 4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

void PutBE32(QByteArray& bytes, int offset, uint32_t value)
{
    if (bytes.size() < offset + 4)
        bytes.resize(offset + 4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * (3 - i))) & 0xFF);
}

void SetBmpSize(QByteArray& bytes, int32_t width, int32_t height)
{
    PutLE32(bytes, 18, uint32_t(width));
    PutLE32(bytes, 22, uint32_t(height));
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QImage StripePicture(int colors, int width, int height)
{
    // At least one colour, or the remainder below would divide by zero; at most 256, so that i
    // fits in a byte.
    colors = std::clamp(colors, 1, 256);
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Every fourth row changes colour at each pixel; the others hold runs of three,
            // broken by a single pixel at every fifth column.
            const int k = y % 4 == 0 ? x + y : x / 3 + 7 * y + (x % 5 == 0 ? 1 : 0);
            const int i = k % colors;
            // Blue is i itself, so two indices never give the same colour, whatever red and green
            // come to.
            picture.setPixel(x, y, qRgb((i * 37) & 0xFF, (i * 91 + 17) & 0xFF, i));
        }
    return picture;
}

} // namespace PictureFiles
