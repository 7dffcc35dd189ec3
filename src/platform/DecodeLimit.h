#pragma once
#include <QSize>

#include <cstdint>

// The largest picture the loaders decode: 256 pixels a side. The program's pictures are 74 x 94,
// so this is beyond any picture a box shows, yet small enough that whatever size a file claims,
// loading it costs about what a box costs (a fraction of a millisecond and of a megabyte), not
// seconds and gigabytes. What a header says beyond it (or an unreadable size) is refused before
// any pixel is decoded.
inline constexpr int kMostDecodedSide = 256;

// The height may be negative: the BMP reader states a top-down picture so.
inline bool WithinDecodeLimit(QSize size)
{
    const auto within = [](int64_t side) { return side != 0 && side >= -kMostDecodedSide && side <= kMostDecodedSide; };
    return size.width() > 0 && within(size.width()) && within(size.height());
}
