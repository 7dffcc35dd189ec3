#pragma once
#include "platform/Surface.h"

#include <cstdint>
#include <vector>

// A picture's pixels as one 32-bit element each, bytes blue, green, red, 0 (0x00RRGGBB), rows
// bottom-up: element y * width + x is column x of row height - 1 - y from the top.
using PixelArray = std::vector<uint32_t>;

// Sizes `pixels` to the picture and fills it; the number of pixels, or -1 for an empty picture.
int ReadPixels(const Surface& picture, PixelArray& pixels);

// Writes `pixels` (laid out as ReadPixels gives them) into the picture; false, with the picture
// untouched, when the array does not have one element per pixel.
bool WritePixels(Surface& picture, const PixelArray& pixels);
