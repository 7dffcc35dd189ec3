#include "editor/CanvasMapping.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(Magnification(10), 1);
    EXPECT_EQ(CanvasToPicture(5, 6, 10), (PicturePoint{5, 6}));
}
