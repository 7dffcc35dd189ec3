// The colour reduction on any picture of up to 74 x 94 pixels and any colour count: no crash,
// and never more colors than asked for.
#include "imaging/BitmapOp.h"

#include <cstdlib>
#include <cstring>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const int width = 1 + data[0] % 74;
    const int height = 1 + data[1] % 94;
    int16_t colors = 0;
    std::memcpy(&colors, data + 2, 2);
    data += 4;
    size -= 4;
    Surface picture(width, height, kWhite);
    for (int i = 0; i + 2 < int(size) && i / 3 < width * height; i += 3)
        picture.setPixel(i / 3 % width, i / 3 / width, ColorRef::rgb(data[i], data[i + 1], data[i + 2]));
    Surface reduced = picture;
    ReduceColors(picture, reduced, width, height, colors);
    std::set<uint32_t> seen;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            seen.insert(reduced.pixel(x, y).value);
    if (colors > 0 && int(seen.size()) > colors)
        std::abort();
    return 0;
}
