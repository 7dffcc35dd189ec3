#pragma once
#include "imaging/Rounding.h"
#include "platform/Color.h"

// Hue in degrees (0 <= H < 360, or exactly -1 for a grey), saturation and lightness from 0 to 1.
struct HSLColor {
    double H = -1;
    double S = 0;
    double L = 0;
};

// Fills every field of `hsl` from the colour; a grey gets H = -1 and S = 0.
void RGBToHSL(ColorRef color, HSLColor& hsl);

// The colour of `hsl`; a record with S = 0 gives the grey of its lightness whatever its hue.
ColorRef HSLToRGB(const HSLColor& hsl);

// One channel of HSLToRGB, 0 to 1: the hue is wrapped once into 0..360 (360 itself stays).
double HueValue(double m1, double m2, double hue);
