#include "imaging/bmp256Save.h"

#include "imaging/ColorIndex.h"

#include <QByteArray>
#include <QIODevice>
#include <array>

namespace {

constexpr int kPaletteEntries = 256;
constexpr uint32_t kPixelOffset = 14 + 40 + kPaletteEntries * 4; // 1078

int RowBytes(int width)
{
    return (width + 3) / 4 * 4;
}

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

// Palette entries 0x00RRGGBB, and one index per pixel in the file's bottom-up padded rows.
struct IndexedPicture {
    std::array<uint32_t, kPaletteEntries> palette{};
    QByteArray rows;
};

// Numbers the picture's colours reading like text from the top left; false when they do not fit
// between `first` and `last`.
bool IndexColours(const Surface& picture, int first, int last, IndexedPicture& indexed)
{
    const int width = picture.width(), height = picture.height(), rowBytes = RowBytes(width);
    indexed.rows = QByteArray(rowBytes * height, '\0');
    ColorIndex colours(last - first + 1);
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.image().constScanLine(y));
        char* fileRow = indexed.rows.data() + (height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const uint32_t colour = line[x] & 0xFFFFFF;
            int number = colours.find(colour);
            if (number < 0) {
                if (first + colours.size() > last)
                    return false;
                number = colours.insert(colour);
                indexed.palette[size_t(first + number)] = colour;
            }
            fileRow[x] = char(first + number);
        }
    }
    return true;
}

QByteArray FileBytes(int width, int height, const IndexedPicture& indexed)
{
    QByteArray bytes;
    bytes.reserve(int(kPixelOffset) + indexed.rows.size());
    // File header.
    PutU16(bytes, 0x4D42); // "BM"
    PutU32(bytes, kPixelOffset + uint32_t(indexed.rows.size()));
    PutU16(bytes, 0);
    PutU16(bytes, 0);
    PutU32(bytes, kPixelOffset);
    // Information header.
    PutU32(bytes, 40);
    PutU32(bytes, uint32_t(width));
    PutU32(bytes, uint32_t(height)); // positive: bottom-up rows
    PutU16(bytes, 1);                // planes
    PutU16(bytes, 8);                // bits per pixel
    for (int field = 0; field < 6; ++field) // compression, image size, resolutions, colours used, important
        PutU32(bytes, 0);
    // Colour table: blue, green, red, 0.
    for (const uint32_t colour : indexed.palette)
        PutU32(bytes, colour);
    bytes.append(indexed.rows);
    return bytes;
}

} // namespace

Bmp256Result SaveBmp256(const Surface& picture, const QString& path, bool ReserveSystemColors)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {kBmp256EmptyPicture, std::nullopt};

    IndexedPicture indexed;
    const int first = ReserveSystemColors ? 10 : 0;
    const int last = ReserveSystemColors ? 245 : 255;
    if (!IndexColours(picture, first, last, indexed))
        return {kBmp256TooManyColours, std::nullopt};

    const QByteArray bytes = FileBytes(picture.width(), picture.height(), indexed);
    const std::optional<WriteFailure> failure =
        WriteFileReplacing(path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); });
    if (failure)
        return {failure->number, failure};
    return {kBmp256Written, std::nullopt};
}
