#pragma once
#include "platform/Surface.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

// Uncompressed Windows bitmap files, written field by field in little-endian.

// Bytes of one pixel row: width pixels of bitsPerPixel, padded to a multiple of 4.
int BmpRowBytes(int width, int bitsPerPixel);

// File header, 40-byte information header (height positive: rows bottom-up; resolutions, colours
// used and important colours 0), the colour table (entries 0x00RRGGBB, stored blue, green, red, 0)
// and the pixel rows as given.
QByteArray BmpFileBytes(int width, int height, int bitsPerPixel, const std::vector<uint32_t>& colorTable,
                        const QByteArray& rows);

// The whole picture as a 24-bit BMP file.
QByteArray FullColorBmpBytes(const Surface& picture);
