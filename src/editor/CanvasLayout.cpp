/*
 * Holds the zoom table and computes which scroll bars the canvas window shows and where they go.
 * LayOutCanvas keeps no state: the vertical bar's old visibility comes in with the input, so a
 * change of that bar reaches the horizontal one only at the next layout.
 */
#include "editor/CanvasLayout.h"

#include "imaging/Rounding.h"

#include <algorithm>

namespace {

constexpr ZoomSize kZoomSizes[] = {
    {4, 4440, 5640, 5010, 6060},
    {6, 6660, 8460, 7050, 9000},
    {8, 8880, 11280, 9250, 12000},
};

// The ratio plus one as a 16-bit scroll-bar limit, rounded halves to even.
int scrollMax(float window, float canvas)
{
    const float v = window / canvas + 1.0f;
    // The cap is tested on the float, so a huge ratio is never converted to int. A window of 5010
    // over a canvas of 4440 gives 2.13, hence 2.
    return v > 32767.0f ? 32767 : RoundHalfEven(v);
}

} // namespace

std::span<const ZoomSize> ZoomSizes()
{
    return kZoomSizes;
}

const ZoomSize& OpeningZoom()
{
    return kZoomSizes[0];
}

CanvasLayout LayOutCanvas(const CanvasLayoutInput& in)
{
    CanvasLayout out;
    // At the opening zoom with no bar showing, 4440 + 110 = 4550 fits 5010 and 5640 + 380 = 6020
    // fits 6060, so both bars stay hidden.
    const float widthNeeded = in.canvasWidth + 110.0f + (in.sclVVisible ? in.sclVWidth : 0.0f);
    out.sclHVisible = widthNeeded > in.windowWidth;
    const float heightNeeded = in.canvasHeight + 380.0f + (out.sclHVisible ? in.sclHHeight : 0.0f);
    out.sclVVisible = heightNeeded > in.windowHeight;
    out.sclVMax = scrollMax(in.windowHeight, in.canvasHeight);
    out.sclHMax = scrollMax(in.windowWidth, in.canvasWidth);
    out.cmdKornerVisible = out.sclHVisible || out.sclVVisible;
    out.sclVLeft = int(in.windowWidth - 360.0f);
    out.sclVHeight = int(in.windowHeight - 615.0f);
    out.sclHTop = int(in.windowHeight - 585.0f);
    out.sclHWidth = int(in.windowWidth - 390.0f);
    out.cmdKornerTop = int(in.windowHeight - 630.0f);
    out.cmdKornerLeft = int(in.windowWidth - 405.0f);
    return out;
}
