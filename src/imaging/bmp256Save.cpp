/*
 * Builds 8-bit BMP files from 32-bit pictures and reads the colour table back out of such files.
 * SaveBmp256 numbers the colours itself as it meets them, while Bmp8BitBytes fits a picture to a
 * table given by the caller, such as one from ColorTableOf or ColorTableOfFile. Colours are
 * compared as 0x00RRGGBB, with the top byte of each pixel masked off.
 */
#include "imaging/bmp256Save.h"

#include "imaging/BmpFile.h"
#include "platform/ColorIndex.h"

#include <QByteArray>
#include <QtEndian>

#include <optional>
#include <vector>

namespace {

constexpr int kPaletteEntries = 256;

// Palette entries 0x00RRGGBB, and one index per pixel in the file's bottom-up padded rows.
struct IndexedPicture {
    std::vector<uint32_t> palette = std::vector<uint32_t>(kPaletteEntries, 0);
    QByteArray rows;
};

// Numbers the picture's colours reading like text from the top left; false when they do not fit
// between `first` and `last`.
bool IndexColors(const Surface& picture, int first, int last, IndexedPicture& indexed)
{
    const int width = picture.width(), height = picture.height(), rowBytes = BmpRowBytes(width, 8);
    indexed.rows = QByteArray(rowBytes * height, '\0');
    ColorIndex colors(last - first + 1);
    for (int y = 0; y < height; ++y) {
        const uint32_t* line = picture.scanLine(y);
        // Picture row 0 goes to the last file row: with 94 rows, y = 0 lands in row 93. The
        // padding bytes stay zero from the fill above.
        char* fileRow = indexed.rows.data() + (height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const uint32_t color = line[x] & 0xFFFFFF;
            int number = colors.find(color);
            if (number < 0) {
                // Tested before inserting, so exactly last - first + 1 colours fit. With 10 to
                // 245, the 236th takes entry 245, and the 237th finds 10 + 236 = 246 and fails.
                if (first + colors.size() > last)
                    return false;
                number = colors.insert(color);
                indexed.palette[size_t(first + number)] = color;
            }
            fileRow[x] = char(first + number);
        }
    }
    return true;
}

// Little-endian numbers in a file's bytes; 0 past its end.
uint32_t U32At(const QByteArray& bytes, qsizetype at)
{
    return at < 0 || at + 4 > bytes.size() ? 0 : qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

Bmp256Result SaveBmp256(const Surface& picture, const QString& path, bool ReserveSystemColors, ReplacingFileGroup* group)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {kBmp256EmptyPicture, std::nullopt};

    IndexedPicture indexed;
    const int first = ReserveSystemColors ? kFirstOwnEntry : 0;
    const int last = ReserveSystemColors ? kLastOwnEntry : kPaletteEntries - 1;
    if (!IndexColors(picture, first, last, indexed))
        return {kBmp256TooManyColors, std::nullopt};

    const QByteArray bytes = BmpFileBytes(picture.width(), picture.height(), 8, indexed.palette, indexed.rows);
    const std::optional<WriteFailure> failure = WriteFileReplacing(path, bytes, group);
    // WriteFileReplacing leaves errno at the write's own error, so it can still be read here.
    if (failure)
        return {FailureNumber(*failure), failure, errno};
    return {kBmp256Written, std::nullopt};
}

std::vector<uint32_t> ColorTableOf(const std::vector<uint32_t>& colors)
{
    std::vector<uint32_t> table(kPaletteEntries, 0);
    // 236 colours fill entries 10 to 245; 237 start at 0 and end at 236. Colours beyond the 256th
    // are dropped by the loop below.
    const size_t first = colors.size() <= size_t(kMostOwnColors) ? size_t(kFirstOwnEntry) : 0;
    for (size_t n = 0; n < colors.size() && first + n < table.size(); ++n)
        table[first + n] = colors[n];
    return table;
}

QByteArray Bmp8BitBytes(const Surface& picture, const std::vector<uint32_t>& colorTable)
{
    // Repeated table colours keep their first entry. For a table of 0, 0, red, the colour numbers
    // 0 and 1 map to entries 0 and 2. With a table from ColorTableOf that starts at entry 10,
    // black pixels therefore take entry 0, whose unused zero is also black. Table entries need a
    // zero top byte, or no masked pixel can match them.
    ColorIndex entries(int(colorTable.size()));
    std::vector<uint8_t> entryOf; // the first table entry of each distinct colour, by its number
    for (size_t n = 0; n < colorTable.size(); ++n)
        if (entries.find(colorTable[n]) < 0) {
            entries.insert(colorTable[n]);
            entryOf.push_back(uint8_t(n));
        }
    const int width = picture.width(), height = picture.height(), rowBytes = BmpRowBytes(width, 8);
    QByteArray rows(rowBytes * height, '\0');
    for (int y = 0; y < height; ++y) {
        const uint32_t* line = picture.scanLine(y);
        char* fileRow = rows.data() + (height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const int number = entries.find(line[x] & 0xFFFFFF);
            if (number < 0)
                return {};
            fileRow[x] = char(entryOf[size_t(number)]);
        }
    }
    return BmpFileBytes(width, height, 8, colorTable, rows);
}

std::optional<std::vector<uint32_t>> ColorTableOfFile(const QByteArray& file)
{
    constexpr qsizetype kFileHeader = 14;
    const uint32_t headerSize = U32At(file, kFileHeader);
    // The depth is the low 16 bits of this field; the upper half belongs to the compression field.
    // Reading before the size check below is harmless because U32At gives 0 past the end.
    const uint32_t bits = U32At(file, kFileHeader + 14) & 0xFFFF;
    if (file.size() < kFileHeader + 40 || !file.startsWith("BM") || headerSize < 40 || bits != 8)
        return std::nullopt;
    const uint32_t used = U32At(file, kFileHeader + 32);
    // A count of 0 stands for the full 256 entries.
    const uint32_t entries = used == 0 ? uint32_t(kPaletteEntries) : used;
    // The table follows the info header, whatever its length. With a 40-byte header it starts at
    // 54, and 256 entries need a file of at least 54 + 1024 = 1078 bytes.
    const qsizetype at = kFileHeader + qsizetype(headerSize);
    if (entries > uint32_t(kPaletteEntries) || at + qsizetype(entries) * 4 > file.size())
        return std::nullopt;
    std::vector<uint32_t> table;
    for (uint32_t n = 0; n < entries; ++n)
        table.push_back(U32At(file, at + qsizetype(n) * 4) & 0xFFFFFF);
    return table;
}
