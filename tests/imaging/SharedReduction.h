#pragma once
#include "imaging/BitmapOp.h"

#include <vector>

// Several pictures reduced to one palette as a one-palette batch reduces them: their colours
// counted together (SharedColors), every pixel then the colour of its nearest slot
// (MapOntoPalette); with N or fewer colours in all the pictures stay as they are.
struct SharedReduction {
    std::vector<uint32_t> palette; // 0x00RRGGBB, slot by slot
    std::vector<Surface> pictures;
};
SharedReduction ReduceTogether(const std::vector<Surface>& pictures, int16_t N,
                               PaletteQuality quality = PaletteQuality::Editor);
