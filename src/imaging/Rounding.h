#pragma once
#include <cmath>

// The nearest integer, halves going to the even neighbour (127.5 gives 128, 126.5 gives 126).
// The one conversion of a real number to an integer wherever no other rule is named.
inline int RoundHalfEven(double v)
{
    const double below = std::floor(v);
    const double fraction = v - below; // exact for every finite double
    double result = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        result = below + 1.0;
    return int(result);
}
