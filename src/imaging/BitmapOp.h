#pragma once
#include "imaging/PixelArray.h"
#include "platform/Surface.h"

#include <cstdint>
#include <functional>
#include <vector>

// A colour reduction's progress, told each stage as it is reached; the median cut's stages are
// 2 colours counted, 3 palette chosen and 4 pixels mapped.
using ReduceProgress = std::function<void(int stage)>;

// Median cut: reduces `source` to at most `N` colours into `destination` (the same surface for an
// in-place reduction). A picture of N or fewer colours is left as it is and only stage 2 is reported.
// N of 0 or less turns every pixel black. width x height must be the source's size; a picture of
// another size is left unchanged.
void ReduceColors(const Surface& source, Surface& destination, int width, int height, int16_t N,
                  const ReduceProgress& progress = {});

// Several pictures reduced to one palette: the median cut of their colours counted together (every
// picture's pixels, picture after picture, each read as ReduceColors reads it), cut into at most N
// boxes as ReduceColors cuts one picture's colours, each box's most frequent colour a slot; every
// pixel then takes its nearest slot's colour, as ReduceColors maps. When the pictures have N or
// fewer colours in all, the palette is those colours in order of first appearance and the pictures
// stay as they are. One picture reduced so equals ReduceColors' result. N must be 1 or more.
struct SharedReduction {
    std::vector<uint32_t> palette; // 0x00RRGGBB, slot by slot
    std::vector<Surface> pictures;
};
SharedReduction ReduceTogether(const std::vector<Surface>& pictures, int16_t N);
