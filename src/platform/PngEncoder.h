#pragma once
#include "platform/Surface.h"

#include <QByteArray>

namespace PngLibrary {

// The smallest PNG file this writer finds for `pixels`:
// a picture of at most 256 colours with a palette at the smallest depth that numbers them, any
// other as 8-bit RGB, the pixels exactly as given. Several orders of the palette and ways of
// filtering the rows are tried; empty when compression fails.
QByteArray SmallestPngFile(const Surface& pixels);

} // namespace PngLibrary
