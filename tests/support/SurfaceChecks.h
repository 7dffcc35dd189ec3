#pragma once
#include "platform/Surface.h"

// How many pixels of `s` have exactly the colour `c`.
inline int countOf(const Surface& s, ColorRef c)
{
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            n += s.pixel(x, y) == c;
    return n;
}

// True when every pixel of `s` has exactly the colour `c`.
inline bool allOf(const Surface& s, ColorRef c)
{
    return countOf(s, c) == s.width() * s.height();
}
