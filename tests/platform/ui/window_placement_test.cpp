/*
 * Checks CentredInside, which centres a window over its owner and then shifts it just enough to
 * lie on the screen.
 */
#include "platform/ui/WindowPlacement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, CentredOverTheOwnerAndMovedOnlyAsFarAsTheScreenNeeds)
{
    const QRect screen(0, 0, 1280, 1024);
    // First row: x = 400 + (400 - 200) / 2 = 500 and y = 300 + (200 - 100) / 2 = 350. At the
    // bottom right, centring gives (810, 732), which is pulled back to 1280 - 760 = 520 and 1024 -
    // 460 = 564.
    const struct {
        const char* name;
        QRect owner;
        QSize outer;
        QPoint topLeft;
    } cases[] = {
        {"room all round", {400, 300, 400, 200}, {200, 100}, {500, 350}},
        {"larger than its owner", {400, 300, 100, 100}, {300, 200}, {300, 250}},
        {"owner at the top left: pushed right and down", {0, 0, 400, 170}, {760, 460}, {0, 0}},
        {"owner at the bottom right: pushed left and up", {1100, 900, 180, 124}, {760, 460}, {520, 564}},
        {"owner partly off the screen", {-300, -100, 400, 300}, {200, 100}, {0, 0}},
        {"larger than the screen: its top-left corner on it", {400, 300, 400, 200}, {1400, 1100}, {0, 0}},
        {"just fits", {0, 0, 1280, 1024}, {1280, 1024}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CentredInside(c.owner, c.outer, screen), c.topLeft) << c.name;
    // A screen that does not start at 0 (a second monitor, a panel on the left).
    EXPECT_EQ(CentredInside({1300, 0, 200, 100}, {400, 300}, {1280, 30, 1920, 1050}), QPoint(1280, 30));
}
