/*
 * Builds the Surface pictures tests compare against and gathers the colours found in one. A random
 * picture depends wholly on its arguments: one generator, started from the seed, feeds the
 * colours, then their weights, then the pixels, so an extra draw anywhere changes everything after
 * it.
 */
#include "TestPictures.h"

#include <algorithm>
#include <random>
#include <vector>

Surface PictureOfDistinctColors(int count)
{
    Surface picture(kPictureWidth, kPictureHeight);
    for (int i = 0; i < kPictureWidth * kPictureHeight; ++i) {
        const int c = i < count ? i : 0;
        // Red and blue repeat every 256 steps and green tells the rounds apart: 0 gives (0, 0,
        // 255), 256 gives (0, 7, 255).
        picture.setPixel(i % kPictureWidth, i / kPictureWidth, ColorRef::rgb(c % 256, c / 256 * 7, 255 - c % 256));
    }
    return picture;
}

Surface RandomPicture(uint32_t seed, int colors, int levels)
{
    std::mt19937 random(seed);
    const auto channel = [&] {
        // Spreads the levels evenly over 0 to 255: three levels give 0, 127 and 255.
        return levels >= 256 ? int(random() % 256) : int(random() % uint32_t(levels)) * 255 / std::max(levels - 1, 1);
    };
    std::vector<ColorRef> set;
    std::vector<double> weights;
    for (int i = 0; i < colors; ++i) {
        set.push_back(ColorRef::rgb(channel(), channel(), channel()));
        weights.push_back(1 + int(random() % 4) * int(random() % 4)); // repeated weights make ties
    }
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    Surface picture(kPictureWidth, kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            picture.setPixel(x, y, set[size_t(pick(random))]);
    return picture;
}

std::set<uint32_t> ColorsOf(const Surface& picture)
{
    std::set<uint32_t> colors;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colors.insert(picture.pixel(x, y).value);
    return colors;
}
