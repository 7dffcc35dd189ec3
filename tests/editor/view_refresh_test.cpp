/*
 * Checks two things on a picture of 74 by 94 pixels: the shift that moves it by one pixel with
 * wrap-round, and the mapping from a canvas position to a picture pixel. The shift is pinned by
 * going full circle, by undoing it with its opposite, and by comparing every pixel's new place.
 * The mapping is checked against a table of worked positions, including points outside the canvas,
 * which CanvasToPicture must not clamp.
 */
#include "EditorFixtures.h"
#include "editor/ViewRefresh.h"

#include <gtest/gtest.h>

TEST(ShiftPicture, ShiftingAcrossTheWholePictureGivesItBack)
{
    const Surface original = patternPicture();
    for (auto [direction, times] : {std::pair{ShiftDirection::Left, 74}, {ShiftDirection::Right, 74}, {ShiftDirection::Up, 94}, {ShiftDirection::Down, 94}}) {
        Surface view = original;
        for (int i = 0; i < times; ++i) {
            ShiftPicture(view, direction);
            // Without this check a shift that did nothing would pass the full circle.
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
        // Adding 74 or 94 before the remainder keeps it from going negative: shifting left, column
        // 0 lands at (0 - 1 + 74) % 74 = 73.
        for (int y = 0; y < 94; ++y)
            for (int x = 0; x < 74; ++x)
                ASSERT_EQ(view.pixel((x + c.dx + 74) % 74, (y + c.dy + 94) % 94), original.pixel(x, y))
                    << "direction " << int(c.direction) << " at " << x << "," << y;
    }
    Surface left = original;
    ShiftPicture(left, ShiftDirection::Left);
    // These two fix the direction of Left with plain coordinates, independent of the formula
    // above.
    EXPECT_EQ(left.pixel(73, 10), original.pixel(0, 10));
    EXPECT_EQ(left.pixel(0, 10), original.pixel(1, 10));
}

TEST(CanvasToPicture, RoundsToNearestThenDividesTruncatingByTheWidthsMagnification)
{
    struct Case {
        float x, y;
        int canvasWidth;
        PicturePoint expected;
    };
    const Case cases[] = {
        {295, 375, 296, {73, 93}},   // last canvas pixel at zoom 4
        {296, 0, 296, {74, 0}},      // just right of the canvas: only a captured drag gets here
        {5, 11, 444, {0, 1}},        // zoom 6: the vertical position is divided by 6 too
        {-3, 20, 296, {0, 5}},       // three pixels left of the canvas still maps to column 0
        {-4, 20, 296, {-1, 5}},      // four pixels left maps to -1
        {-7, -8, 296, {-1, -2}},
        {3.5f, 4.5f, 296, {1, 1}},   // 3.5 and 4.5 round to the even 4
        {2.5f, 1.5f, 296, {0, 0}},   // 2.5 rounds to 2, 1.5 to 2
        {591, 751, 592, {73, 93}},
        {10, 10, 600, {1, 1}},       // 600 \ 74 = 8
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanvasToPicture(c.x, c.y, c.canvasWidth), c.expected) << c.x << "," << c.y << " on " << c.canvasWidth;
}

TEST(CanvasToPicture, ANarrowCanvasStillDividesByOne)
{
    // 10 / 74 is 0 in whole numbers, so the magnification has to be raised to 1; otherwise the
    // mapping would divide by zero.
    EXPECT_EQ(Magnification(10), 1);
    EXPECT_EQ(CanvasToPicture(5, 6, 10), (PicturePoint{5, 6}));
}
