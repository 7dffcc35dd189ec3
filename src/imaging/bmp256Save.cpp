#include "imaging/bmp256Save.h"

#include "imaging/BmpFile.h"
#include "platform/ColorIndex.h"

#include <QByteArray>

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
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.image().constScanLine(y));
        char* fileRow = indexed.rows.data() + (height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const uint32_t color = line[x] & 0xFFFFFF;
            int number = colors.find(color);
            if (number < 0) {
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

} // namespace

Bmp256Result SaveBmp256(const Surface& picture, const QString& path, bool ReserveSystemColors)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {kBmp256EmptyPicture, std::nullopt};

    IndexedPicture indexed;
    const int first = ReserveSystemColors ? 10 : 0;
    const int last = ReserveSystemColors ? 245 : 255;
    if (!IndexColors(picture, first, last, indexed))
        return {kBmp256TooManyColors, std::nullopt};

    const QByteArray bytes = BmpFileBytes(picture.width(), picture.height(), 8, indexed.palette, indexed.rows);
    const std::optional<WriteFailure> failure =
        WriteFileReplacing(path, bytes);
    if (failure)
        return {FailureNumber(*failure), failure};
    return {kBmp256Written, std::nullopt};
}
