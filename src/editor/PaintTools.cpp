#include "editor/PaintTools.h"

#include <array>

namespace {

constexpr ToolTraits kTools[] = {
    {Tool::None, false, 0, 0.0},
    {Tool::Pen, true, 0, 0.0},
    {Tool::Fill, false, 0, 0.0},
    {Tool::Airbrush, false, 0, 0.0},
    {Tool::HuePen, true, 10, 0.0},
    {Tool::Brighten, true, 20, +0.017},
    {Tool::Darken, true, 20, -0.017},
    {Tool::MaskPick, false, 0, 0.0},
};

constexpr BrushOffset kDot[] = {{0, 0}};
constexpr BrushOffset kBlock2[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// A 4 x 4 disc: the square without its corners.
constexpr BrushOffset kDisc4[] = {{0, -1}, {1, -1},                   //
                                  {-1, 0}, {0, 0},  {1, 0},  {2, 0},  //
                                  {-1, 1}, {0, 1},  {1, 1},  {2, 1},  //
                                  {0, 2},  {1, 2}};
constexpr BrushOffset kBlock3[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                   {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

const Footprint kDotPrint{kDot, 0, 0};
// By the ones digit of the paint kind; the digits no brush code gives stamp a single pixel.
const std::array<Footprint, 10> kFootprints = {
    kDotPrint,                // 0: no size pressed
    kDotPrint,                // 1: size 1
    Footprint{kBlock2, 0, 1}, // 2: size 2
    Footprint{kDisc4, 1, 2},  // 3: round size 3
    kDotPrint,                // 4: round size 4
    kDotPrint,                // 5
    Footprint{kBlock3, 1, 1}, // 6: square size 3
    kDotPrint,                // 7: square size 4
    kDotPrint,                // 8
    kDotPrint,                // 9
};

// Brush codes by size (1 to 4), round and square. The sizes' captions say more than the
// footprints give: size 4 is a single pixel either way, round size 3 the 4 x 4 disc.
constexpr int kRoundCodes[] = {1, 2, 3, 4};
constexpr int kSquareCodes[] = {1, 2, 6, 7};

} // namespace

const ToolTraits& TraitsOf(Tool tool)
{
    for (const ToolTraits& t : kTools)
        if (t.tool == tool)
            return t;
    return kTools[0];
}

const Footprint& FootprintOf(int kind)
{
    const int ones = ((kind % 10) + 10) % 10;
    return kFootprints[size_t(ones)];
}

int BrushCode(const EditorState& state)
{
    if (state.brushSize < 1 || state.brushSize > 4)
        return 0;
    const int* codes = state.brushShape == BrushShape::Square ? kSquareCodes : kRoundCodes;
    return codes[state.brushSize - 1];
}

int PaintKind(const EditorState& state)
{
    return BrushCode(state) + TraitsOf(state.tool).kindTens;
}
