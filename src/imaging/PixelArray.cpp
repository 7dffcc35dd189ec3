/*
 * Copies pixels between a Surface and a flat array, flipping the row order both ways, so reading
 * and then writing puts each pixel back in place. The top byte is cleared on reading and set to
 * 0xFF on writing.
 */
#include "imaging/PixelArray.h"

int ReadPixels(const Surface& picture, PixelArray& pixels)
{
    if (picture.isNull())
        return -1;
    const int width = picture.width(), height = picture.height();
    pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = picture.scanLine(height - 1 - y);
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = row[x] & 0xFFFFFF;
    }
    return int(pixels.size());
}

bool WritePixels(Surface& picture, const PixelArray& pixels)
{
    const int width = picture.width(), height = picture.height();
    if (pixels.size() != size_t(width) * size_t(height))
        return false;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = picture.scanLine(height - 1 - y);
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000 | (pixels[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF);
    }
    picture.markNewContent();
    return true;
}
