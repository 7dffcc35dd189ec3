/*
 * Checks the conversion between RGB colours and hue, saturation and lightness in both directions,
 * together with the two helpers for rounding and for a single channel's value. Listed colours pin
 * the exact numbers, and a hue of -1 marks a grey, which has no hue. The last test sends all
 * 0x1000000 colours through RGBToHSL and back through HSLToRGB, so after a change to either
 * function the pair must still give back every 24-bit colour unchanged.
 */
#include "imaging/RGB_HSL.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <optional>
#include <vector>

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    const struct { double v; int n; } cases[] = {
        {127.5, 128}, {126.5, 126}, {0.5, 0}, {1.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999999, 2}, {2.5000001, 3}, {-0.2, 0}, {254.9, 255}, {0.0, 0}, {7.0, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.v), c.n) << c.v;
}

struct HslCase {
    int r, g, b;
    double h, s, l;
};

TEST(RGBToHSL, GivesTheListedTriples)
{
    const HslCase cases[] = {
        {0, 0, 0, -1, 0, 0},         {255, 255, 255, -1, 0, 1},   {255, 0, 0, 0, 1, 0.5},
        {255, 255, 0, 60, 1, 0.5},   {255, 0, 255, 300, 1, 0.5},  {0, 255, 0, 120, 1, 0.5},
        {0, 0, 255, 240, 1, 0.5},    {0, 255, 255, 180, 1, 0.5},  {128, 128, 128, -1, 0, 128 / 255.0},
    };
    for (const auto& c : cases) {
        HSLColor hsl{123, 0.7, 0.2}; // every field is overwritten
        RGBToHSL(ColorRef::rgb(c.r, c.g, c.b), hsl);
        EXPECT_DOUBLE_EQ(hsl.H, c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_DOUBLE_EQ(hsl.S, c.s) << c.r << "," << c.g << "," << c.b;
        EXPECT_DOUBLE_EQ(hsl.L, c.l) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(RGBToHSL, SaturationFollowsTheLightnessHalf)
{
    HSLColor dark, light;
    RGBToHSL(ColorRef::rgb(100, 50, 50), dark);  // L <= 0.5: (max - min) / (max + min)
    RGBToHSL(ColorRef::rgb(250, 200, 200), light); // L > 0.5: (max - min) / (2 - max - min)
    // In 255ths the dark colour gives 50 / (100 + 50) = 1/3, and the light one 50 / (510 - 250 -
    // 200) = 5/6.
    EXPECT_DOUBLE_EQ(dark.S, (50 / 255.0) / (150 / 255.0));
    EXPECT_DOUBLE_EQ(light.S, (50 / 255.0) / (2 - 450 / 255.0));
    EXPECT_DOUBLE_EQ(dark.H, 0);
    EXPECT_DOUBLE_EQ(light.H, 0);
}

TEST(HSLToRGB, GivesTheListedColors)
{
    // A grey of lightness 0.5 is 127.5 in 255ths and must come out as 128, the even neighbour.
    const HslCase cases[] = {
        {255, 0, 0, 0, 1, 0.5},       {0, 255, 0, 120, 1, 0.5},   {0, 0, 255, 240, 1, 0.5},
        {128, 128, 128, -1, 0, 0.5},  {0, 0, 0, -1, 0, 0},        {255, 255, 255, -1, 0, 1},
        {128, 128, 128, 200, 0, 0.5}, // S = 0 with a hue takes the hue path and gives the same grey
        {0, 0, 0, -1, 0, -0.3},       // a negative grey is raised to 0
        {255, 0, 0, 360, 1, 0.5},     // 360 is red as 0 is
    };
    for (const auto& c : cases) {
        const HSLColor hsl{c.h, c.s, c.l};
        EXPECT_EQ(HSLToRGB(hsl), ColorRef::rgb(c.r, c.g, c.b)) << c.h << "," << c.s << "," << c.l;
    }
}

TEST(HueValue, WrapsOnceAndClamps)
{
    // The value climbs from the low to the high bound below 60 degrees and falls back between 180
    // and 240: 0.2 + 0.6 * 30 / 60 = 0.5 here, and 0.2 + 0.6 * (240 - 210) / 60 = 0.5 for 210.
    EXPECT_DOUBLE_EQ(HueValue(0.2, 0.8, 30), 0.5);
    EXPECT_DOUBLE_EQ(HueValue(0.2, 0.8, 390), 0.5);   // wrapped once
    EXPECT_DOUBLE_EQ(HueValue(0.2, 0.8, -330), 0.5);  // wrapped once
    EXPECT_DOUBLE_EQ(HueValue(0.2, 0.8, 750), 0.2);   // 390 after one wrap: not below 60
    EXPECT_DOUBLE_EQ(HueValue(0.2, 0.8, 360), 0.2);   // 360 stays 360
    EXPECT_DOUBLE_EQ(HueValue(0.2, 0.8, 120), 0.8);
    EXPECT_DOUBLE_EQ(HueValue(0.2, 0.8, 210), 0.5);
    EXPECT_DOUBLE_EQ(HueValue(-0.5, 1.5, 0), 0.0);
    EXPECT_DOUBLE_EQ(HueValue(-0.5, 1.5, 100), 1.0);
}

// The first colour of first..last-1 that does not come back, or none.
std::optional<uint32_t> FirstFailingRoundTrip(uint32_t first, uint32_t last)
{
    for (uint32_t c = first; c < last; ++c) {
        HSLColor hsl;
        RGBToHSL(ColorRef(c), hsl);
        if (HSLToRGB(hsl).value != c)
            return c;
    }
    return std::nullopt;
}

TEST(RGB_HSL, EveryColorSurvivesTheRoundTrip)
{
    // Sixteen slices of the colour cube at once.
    constexpr uint32_t kSlice = 0x1000000 / 16;
    // Each slice is 0x100000 colours with its end excluded, so the sixteen cover the cube without
    // gap or overlap. get() below waits for the slices in turn, and a failing slice reports its
    // own first colour.
    std::vector<std::future<std::optional<uint32_t>>> slices;
    for (uint32_t first = 0; first < 0x1000000; first += kSlice)
        slices.push_back(std::async(std::launch::async, FirstFailingRoundTrip, first, first + kSlice));
    for (auto& slice : slices) {
        const std::optional<uint32_t> failing = slice.get();
        EXPECT_FALSE(failing) << "colour 0x" << std::hex << failing.value_or(0) << " does not come back";
    }
}
