/*
 * Divides rounded canvas pixels by the magnification: on a canvas 296 wide, m is 4 and x 11 falls
 * on column 2.
 */
#include "editor/CanvasMapping.h"

#include "imaging/Rounding.h"
#include "platform/PictureSize.h"

#include <algorithm>

int Magnification(double canvasWidth)
{
    return std::max(1, RoundHalfEven(canvasWidth) / kPictureWidth);
}

PicturePoint CanvasToPicture(float x, float y, int canvasWidth)
{
    const int m = Magnification(canvasWidth);
    return {RoundHalfEven(x) / m, RoundHalfEven(y) / m};
}
