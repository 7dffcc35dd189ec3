/*
 * Checks the table of zoom sizes and the function that places the canvas window's scroll bars and
 * corner button. A layout is computed purely from its input: the window and canvas sizes, the two
 * bar sizes and whether the vertical bar showed before. The tests start from a zoom size that fits
 * and then shrink the window to find the limits.
 */
#include "editor/CanvasLayout.h"

#include <gtest/gtest.h>

namespace {

// The zoom button's sizes for magnification m, as the tool window finds them.
ZoomSize SizesAt(int m)
{
    for (const ZoomSize& z : ZoomSizes())
        if (z.magnification == m)
            return z;
    // Reports a failure and returns zero sizes, so a missing magnification does not pass
    // unnoticed.
    ADD_FAILURE() << "no zoom button for " << m;
    return {};
}

CanvasLayoutInput atZoom(int m, bool sclVVisible = true)
{
    // The two 240s are the room a visible bar takes up, which the limits further down add to the
    // canvas size.
    const ZoomSize z = SizesAt(m);
    return {float(z.windowWidth), float(z.windowHeight), float(z.canvasWidth), float(z.canvasHeight), 240, 240,
            sclVVisible};
}

} // namespace

TEST(ZoomSizes, TheCanvasIsExactly74By94TimesTheMagnification)
{
    ASSERT_EQ(ZoomSizes().size(), 3u);
    for (const ZoomSize& z : ZoomSizes()) {
        // At magnification 4 this is 74 * 4 * 15 = 4440 by 94 * 4 * 15 = 5640, the numbers used in
        // the layout tests.
        EXPECT_EQ(z.canvasWidth, 74 * z.magnification * 15);
        EXPECT_EQ(z.canvasHeight, 94 * z.magnification * 15);
    }
    EXPECT_EQ(ZoomSizes()[0].magnification, 4);
    EXPECT_EQ(ZoomSizes()[1].magnification, 6);
    EXPECT_EQ(ZoomSizes()[2].magnification, 8);
    EXPECT_EQ(SizesAt(8).windowWidth, 9250);
    EXPECT_EQ(SizesAt(8).windowHeight, 12000);
}

TEST(CanvasLayout, AtTheThreeZoomSizesNoBarShows)
{
    for (int m : {4, 6, 8}) {
        // Holds even though the input says the vertical bar was showing: at 4 the width then needs
        // 4790 and the window has 5010.
        const CanvasLayout l = LayOutCanvas(atZoom(m));
        EXPECT_FALSE(l.sclHVisible) << m;
        EXPECT_FALSE(l.sclVVisible) << m;
        EXPECT_FALSE(l.cmdKornerVisible) << m;
    }
}

TEST(CanvasLayout, BarsAndCornerFollowTheWindowEdges)
{
    const CanvasLayout l = LayOutCanvas(atZoom(4));
    EXPECT_EQ(l.sclVLeft, 5010 - 360);
    EXPECT_EQ(l.sclVHeight, 6060 - 615);
    EXPECT_EQ(l.sclHTop, 6060 - 585);
    EXPECT_EQ(l.sclHWidth, 5010 - 390);
    EXPECT_EQ(l.cmdKornerLeft, 5010 - 405);
    EXPECT_EQ(l.cmdKornerTop, 6060 - 630);
    EXPECT_EQ(l.sclVMax, 2); // 6060 / 5640 + 1 = 2.07
    // Worked out the same way from the widths: 5010 / 4440 + 1 = 2.13, cut to 2.
    EXPECT_EQ(l.sclHMax, 2);
}

TEST(CanvasLayout, AWindowSmallerThanAskedShowsTheBars)
{
    CanvasLayoutInput in = atZoom(8);
    // Far below the canvas of 8880 x 11280, so both bars are needed, and the corner button appears
    // with them.
    in.windowWidth = 6000;
    in.windowHeight = 7000;
    const CanvasLayout l = LayOutCanvas(in);
    EXPECT_TRUE(l.sclHVisible);
    EXPECT_TRUE(l.sclVVisible);
    EXPECT_TRUE(l.cmdKornerVisible);
}

TEST(CanvasLayout, EqualityStillFitsAndTheHorizontalBarCountsTheVerticalOnesOldState)
{
    // Width: canvas 4440 + 110 = 4550; with the vertical bar showing, + 240 = 4790.
    CanvasLayoutInput in = atZoom(4, true);
    in.windowWidth = 4790;
    EXPECT_FALSE(LayOutCanvas(in).sclHVisible);
    in.windowWidth = 4789;
    EXPECT_TRUE(LayOutCanvas(in).sclHVisible);
    // The same width of 4789 now fits, because without the old vertical bar only 4550 is needed.
    in.sclVVisible = false;
    EXPECT_FALSE(LayOutCanvas(in).sclHVisible);
    in.windowWidth = 4549;
    EXPECT_TRUE(LayOutCanvas(in).sclHVisible);

    // Height: canvas 5640 + 380 = 6020, + 240 more when the horizontal bar shows.
    in = atZoom(4);
    // The window is still 5010 wide, so no horizontal bar shows and 6020 is exactly enough.
    in.windowHeight = 6020;
    EXPECT_FALSE(LayOutCanvas(in).sclVVisible);
    in.windowHeight = 6021;
    // The horizontal bar is decided first, from the vertical one's old state; the vertical bar
    // then goes by that new result. So 6021, enough a moment ago, now falls short.
    in.windowWidth = 4000; // the horizontal bar shows, so the vertical one needs 6260
    const CanvasLayout l = LayOutCanvas(in);
    EXPECT_TRUE(l.sclHVisible);
    EXPECT_TRUE(l.sclVVisible);
}
