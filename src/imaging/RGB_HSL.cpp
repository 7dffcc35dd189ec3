/*
 * Converts colours between 8-bit RGB and hue, saturation and lightness. A grey has no hue, so both
 * directions share the marker H = -1 with S = 0. HSLToRGB turns saturation and lightness into two
 * channel bounds and asks HueValue for each channel, with the hue shifted by 120 degrees for red
 * and blue.
 */
#include "imaging/RGB_HSL.h"

#include <algorithm>
#include <cstdint>

void RGBToHSL(ColorRef color, HSLColor& hsl)
{
    const double r = color.red() / 255.0;
    const double g = color.green() / 255.0;
    const double b = color.blue() / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});

    hsl.L = (max + min) / 2;
    if (max == min) {
        hsl.S = 0;
        hsl.H = -1;
        return;
    }
    // Black and white have returned above, so neither divisor can be zero.
    hsl.S = hsl.L <= 0.5 ? (max - min) / (max + min) : (max - min) / (2 - max - min);

    const double d = max - min;
    double sector;
    if (max == r)
        sector = (g - b) / d;
    else if (max == g)
        sector = (b - r) / d + 2;
    else
        sector = (r - g) / d + 4;
    hsl.H = sector * 60;
    // Red largest with more blue than green gives a negative sector: (255, 0, 255) has sector -1,
    // so -60 becomes 300.
    if (hsl.H < 0)
        hsl.H += 360;
}

double HueValue(double m1, double m2, double hue)
{
    if (hue > 360)
        hue -= 360;
    else if (hue < 0)
        hue += 360;

    double v;
    if (hue < 60)
        v = m1 + (m2 - m1) * hue / 60;
    else if (hue < 180)
        v = m2;
    else if (hue < 240)
        v = m1 + (m2 - m1) * (240 - hue) / 60;
    else
        v = m1;
    return std::clamp(v, 0.0, 1.0);
}

ColorRef HSLToRGB(const HSLColor& hsl)
{
    const double m2 = hsl.L <= 0.5 ? hsl.L * (1 + hsl.S) : hsl.L + hsl.S - hsl.L * hsl.S;
    const double m1 = 2 * hsl.L - m2;

    int red, green, blue;
    if (hsl.H == -1 && hsl.S == 0) {
        red = green = blue = std::max(RoundHalfEven(hsl.L * 255), 0);
    } else {
        red = RoundHalfEven(255 * HueValue(m1, m2, hsl.H + 120));
        green = RoundHalfEven(255 * HueValue(m1, m2, hsl.H));
        blue = RoundHalfEven(255 * HueValue(m1, m2, hsl.H - 120));
    }
    return ColorRef(uint32_t(red) + 256u * uint32_t(green) + 65536u * uint32_t(blue));
}
