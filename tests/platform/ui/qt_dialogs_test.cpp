/*
 * Checks how qtFilters turns a "description|pattern|..." string into the list of name filters that
 * Qt's file dialogs take.
 */
#include "platform/ui/QtDialogs.h"

#include <gtest/gtest.h>

TEST(QtFilters, TurnsDescriptionPatternPairsIntoQtFilters)
{
    // Qt separates patterns with spaces, so "*.bmp;*.png" becomes "*.bmp *.png"; a description
    // already ending in its patterns does not get them twice.
    const struct { const char* filter; QStringList expected; } cases[] = {
        {"BMP (*.bmp)|*.bmp|PNG (*.png)|*.png", {"BMP (*.bmp)", "PNG (*.png)"}},
        {"ビットマップ|*.bmp", {"ビットマップ (*.bmp)"}},
        {"画像|*.bmp;*.png|すべて|*.*", {"画像 (*.bmp *.png)", "すべて (*.*)"}},
        {"画像 (*.bmp;*.png)|*.bmp;*.png", {"画像 (*.bmp *.png)"}},
        {"", {}},
        {"BMP (*.bmp)", {}},                       // a description without its pattern
        {"BMP|*.bmp|PNG", {"BMP (*.bmp)"}},        // the unpaired last part is dropped
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}
