#pragma once
#include "platform/Surface.h"

#include <cstdint>
#include <functional>
#include <vector>

// A picture's pixels as one 32-bit element each, bytes blue, green, red, 0 (0x00RRGGBB), rows
// bottom-up: element y * width + x is column x of row height - 1 - y from the top.
using PixelArray = std::vector<uint32_t>;

// Sizes `pixels` to the picture and fills it; the number of pixels, or -1 for an empty picture.
int ReadPixels(const Surface& picture, PixelArray& pixels);

// Writes `pixels` (laid out as ReadPixels gives them) into the picture; false, with the picture
// untouched, when the array does not have one element per pixel.
bool WritePixels(Surface& picture, const PixelArray& pixels);

// A colour reduction's progress, told each stage as it is reached; the median cut's stages are
// 2 colours counted, 3 palette chosen and 4 pixels mapped.
using ReduceProgress = std::function<void(int stage)>;

// Median cut: reduces `source` to at most `N` colours into `destination` (the same surface for an
// in-place reduction). A picture of N or fewer colours is left as it is and only stage 2 is reported.
// N of 0 or less turns every pixel black. width x height must be the source's size; a picture of
// another size is left unchanged.
void ReduceColors(const Surface& source, Surface& destination, int width, int height, int16_t N,
                  const ReduceProgress& progress = {});
