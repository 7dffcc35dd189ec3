#pragma once
#include "imaging/WriteFailure.h"
#include "platform/Surface.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// SaveBmp256's status codes; any other code is the number of a write failure. Codes 2 (a picture
// of 8 or fewer bits per pixel) and 4 (no memory surface for the copy) never arise: pictures are
// held at 32 bits per pixel and read directly.
enum : int32_t {
    kBmp256Written = 0,
    kBmp256EmptyPicture = 1,   // zero width or height
    kBmp256TooManyColors = 3, // no file was touched
};

// With the ten system entries at each end of the table reserved, a picture's own colours take
// entries 10 to 245: 236 of them.
constexpr int kFirstOwnEntry = 10;
constexpr int kLastOwnEntry = 245;
constexpr int kMostOwnColors = kLastOwnEntry - kFirstOwnEntry + 1;

struct Bmp256Result {
    int32_t code = kBmp256Written;
    // For a write failure: which (code is then its number).
    std::optional<WriteFailure> failure;
    int error = 0; // the system's number (errno) of what failed
};

// Writes the whole picture as an uncompressed 8-bit palettised BMP. The palette holds the
// picture's colours in the order they first appear reading from the top left, from entry 10 and at
// most 236 of them with `ReserveSystemColors` (entries 0-9 stay zero), else from entry 0 and at most
// 256; unused entries are zero. Rows are stored bottom-up. A file at `path` is replaced only by a
// complete new one (written into `group` when given, platform/ReplacingFileGroup.h).
Bmp256Result SaveBmp256(const Surface& picture, const QString& path, bool ReserveSystemColors,
                        ReplacingFileGroup* group = nullptr);

// A colour table for an 8-bit BMP that holds `colors` (0x00RRGGBB) in their order: from entry 10,
// as SaveBmp256 lays out the picture's own colours with the system entries reserved, when there are
// at most 236 of them, otherwise from entry 0; the other entries zero.
std::vector<uint32_t> ColorTableOf(const std::vector<uint32_t>& colors);

// The 8-bit BMP file of a picture whose colours all stand in `colorTable` (at most 256 entries),
// each pixel the first entry of its colour; empty when a colour is not in the table.
QByteArray Bmp8BitBytes(const Surface& picture, const std::vector<uint32_t>& colorTable);

// The colour table (0x00RRGGBB entries, in file order) of an 8-bit BMP file's bytes; nothing for
// any other file.
std::optional<std::vector<uint32_t>> ColorTableOfFile(const QByteArray& file);
