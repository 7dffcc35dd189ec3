#pragma once
#include "platform/Surface.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

class ReplacingFileGroup;

namespace PngLibrary {

// The eight bytes every PNG file starts with.
inline constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
inline constexpr size_t kPngSignatureSize = 8;

// DCReadPNG results.
enum : int16_t { kPngOk = 0, kPngMissing = 1, kPngUnreadable = 2, kPngBadData = 3 };

// Draws the PNG file's pixels into `target` with their top-left corner at (0, 0), one to one and
// clipped to the target; transparent pixels let what the target held show through. A target
// without a size takes the picture's size first (over white). 0 on success: kPngMissing when
// there is no such file, kPngUnreadable when it cannot be opened, kPngBadData when it is cut
// short anywhere, cannot be decoded or claims a size beyond the decode limit (DecodeLimit.h); the
// target is then left as it was.
int16_t DCReadPNG(const QString& path, Surface& target);

// The PNG file of the width x height pixels at the top left of `source` (pixels beyond the source
// are black); empty when there is no picture. A picture of at most 256 colours is stored with a
// palette at the smallest depth that holds it (1, 2, 4 or 8 bits), any other as 8-bit RGB; never
// with transparency. Of a few ways to filter and compress the rows, the smallest file is taken.
QByteArray PngFileBytes(const Surface& source, int width, int height);

// Writes PngFileBytes to `path`, replacing any file of that name only once the new file is
// complete; the option is unused. True when the file was written; on failure (errno set: no such folder,
// a folder or file that cannot be written) an old file of that name is left as it was, unless
// the failure is the folder's sync after the new file took its place. With a
// group, the file is handed to it to be placed (platform/ReplacingFileGroup.h).
bool DCSavetoPNG(const Surface& source, int width, int height, const QString& path, uint8_t option = 0,
                 ReplacingFileGroup* group = nullptr);

} // namespace PngLibrary
