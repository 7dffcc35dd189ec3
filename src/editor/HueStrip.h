#pragma once
#include "platform/Surface.h"

// The colour of hue-strip column i: six bands of twenty columns, each starting at a pure colour
// and stepping one twentieth of the way toward the next, once around the hue circle.
ColorRef HueStripColor(int column);

// Paints every row of the width x height strip with the colours of its columns.
void DrawHueStrip(Surface& strip, int width, int height);
