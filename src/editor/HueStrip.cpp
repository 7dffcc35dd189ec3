/*
 * Builds a hue gradient by moving one channel per band while the other two stay at 0 or 255, then
 * paints it column by column.
 */
#include "editor/HueStrip.h"

#include "imaging/Rounding.h"

namespace {

int rising(int k)
{
    // Halves go to the even neighbour: k = 6 gives 76.5 and so 76, not 77.
    return RoundHalfEven(k * 255.0 / 20.0);
}

int falling(int k)
{
    return RoundHalfEven(255.0 - k * 255.0 / 20.0);
}

} // namespace

ColorRef HueStripColor(int i)
{
    const int k = i % 20;
    switch (i / 20) {
    case 0: return ColorRef::rgb(255, rising(k), 0);
    case 1: return ColorRef::rgb(falling(k), 255, 0);
    case 2: return ColorRef::rgb(0, 255, rising(k));
    case 3: return ColorRef::rgb(0, falling(k), 255);
    case 4: return ColorRef::rgb(rising(k), 0, 255);
    default: return ColorRef::rgb(255, 0, falling(k));
    }
}

void DrawHueStrip(Surface& strip, int width, int height)
{
    for (int i = 0; i < width; ++i)
        strip.fillRect(QRect(i, 0, 1, height), HueStripColor(i));
}
