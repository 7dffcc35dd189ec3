#include "editor/ColorCount.h"

#include "imaging/Rounding.h"

#include <cmath>
#include <limits>

std::optional<int16_t> ReadColorCount(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Far outside the range is refused before rounding, where converting it to an int would be undefined.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e6)
        return std::nullopt;
    const int count = RoundHalfEven(value);
    if (count < std::numeric_limits<int16_t>::min() || count > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(count);
}
