#pragma once
#include "platform/Surface.h"

#include <QString>
#include <cstdint>

namespace PngLibrary {

// DCReadPNG results.
enum : int16_t { kPngOk = 0, kPngMissing = 1, kPngUnreadable = 2, kPngBadData = 3 };

// Draws the PNG file's pixels into `target` with their top-left corner at (0, 0).
// 0 on success; a nonzero code for a missing, truncated or undecodable file.
int16_t DCReadPNG(const QString& path, Surface& target);

// Writes the width x height pixels at the top left of `source` to `path` as a PNG, replacing any
// file of that name only once the new file is complete. True when the file was written.
bool DCSavetoPNG(const Surface& source, int width, int height, const QString& path, uint8_t option = 0);

} // namespace PngLibrary
