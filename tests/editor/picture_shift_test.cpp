/*
 * Checks that moving a picture by one pixel loses nothing. ShiftPicture changes the surface it is
 * given, so the tests shift a copy and compare it with the untouched original. Lines pushed off
 * one edge come back at the opposite one, which makes 74 sideways or 94 vertical steps a full
 * round and lets opposite steps cancel.
 */
#include "EditorFixtures.h"
#include "editor/PictureShift.h"

#include <gtest/gtest.h>

TEST(ShiftPicture, ShiftingAcrossTheWholePictureGivesItBack)
{
    const Surface original = patternPicture();
    for (auto [direction, times] : {std::pair{ShiftDirection::Left, 74}, {ShiftDirection::Right, 74}, {ShiftDirection::Up, 94}, {ShiftDirection::Down, 94}}) {
        Surface view = original;
        for (int i = 0; i < times; ++i) {
            ShiftPicture(view, direction);
            // Without this, a shift that did nothing would also pass the final comparison.
            if (i == 0)
                EXPECT_NE(view, original) << "direction " << int(direction);
        }
        EXPECT_EQ(view, original) << "direction " << int(direction);
    }
}

TEST(ShiftPicture, OppositeShiftsCancel)
{
    const Surface original = patternPicture();
    for (auto [there, back] : {std::pair{ShiftDirection::Left, ShiftDirection::Right}, {ShiftDirection::Right, ShiftDirection::Left}, {ShiftDirection::Up, ShiftDirection::Down},
                               {ShiftDirection::Down, ShiftDirection::Up}}) {
        Surface view = original;
        ShiftPicture(view, there);
        ShiftPicture(view, back);
        EXPECT_EQ(view, original) << "direction " << int(there);
    }
}

TEST(ShiftPicture, EachLineMovesOneStepAndTheEdgeLineWrapsRound)
{
    const Surface original = patternPicture();
    struct Case {
        ShiftDirection direction;
        int dx, dy;
    };
    for (const Case c : {Case{ShiftDirection::Left, -1, 0}, Case{ShiftDirection::Up, 0, -1}, Case{ShiftDirection::Down, 0, 1}, Case{ShiftDirection::Right, 1, 0}}) {
        Surface view = original;
        ShiftPicture(view, c.direction);
        // Adding the size before the remainder keeps the index from going negative: column 0 moved
        // left is (0 - 1 + 74) % 74 = 73.
        for (int y = 0; y < 94; ++y)
            for (int x = 0; x < 74; ++x)
                ASSERT_EQ(view.pixel((x + c.dx + 74) % 74, (y + c.dy + 94) % 94), original.pixel(x, y))
                    << "direction " << int(c.direction) << " at " << x << "," << y;
    }
    Surface left = original;
    ShiftPicture(left, ShiftDirection::Left);
    EXPECT_EQ(left.pixel(73, 10), original.pixel(0, 10));
    EXPECT_EQ(left.pixel(0, 10), original.pixel(1, 10));
}
