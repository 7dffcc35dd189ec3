/*
 * Checks how text becomes a 16-bit colour count, and which texts give no count at all.
 */
#include "editor/ColorCount.h"

#include <gtest/gtest.h>

TEST(ReadColorCount, ReadsFiniteSixteenBitNumbersRoundingHalvesToEven)
{
    // The range is judged after rounding: 32767.4 becomes 32767 and fits, -32768.5 becomes the
    // even -32768 and fits, but 32767.5 becomes 32768 and is refused.
    const struct {
        const char* text;
        std::optional<int16_t> count;
    } cases[] = {
        {"256", 256},      {"300", 300},       {"-5", -5},          {"2.5", 2},         {"3.5", 4},
        {"-2.5", -2},      {" 12 ", 12},       {"1e3", 1000},       {"32767", 32767},   {"-32768", -32768},
        {"32767.4", 32767}, {"-32768.5", -32768}, {"32767.5", std::nullopt}, {"40000", std::nullopt},
        {"-32769", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt}, {"12abc", std::nullopt},
        {"inf", std::nullopt}, {"-inf", std::nullopt}, {"nan", std::nullopt}, {"1e308", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadColorCount(QString::fromUtf8(c.text)), c.count) << '"' << c.text << '"';
}
