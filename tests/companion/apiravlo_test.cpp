/*
 * Exercises the library's undo, magnified drawing, mirroring, background repainting and colour
 * square, comparing whole surfaces pixel by pixel. The fixture inherits the library, so the calls
 * inside one test share its state: the undo picture and the notes on which pixels are background.
 * Order therefore matters within a test, since an undo picture must be taken before it can be read
 * back, and each repaint builds on the one before. Tests that need a clean state between cases
 * build a separate library for each.
 */
#include "SurfaceChecks.h"
#include "platform/ui/SurfaceImage.h"
#include "companion/APIravlo.h"
#include "imaging/RGB_HSL.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The case tables below spell out 73 and 93 as the last column and row, so a change of size here
// has to be carried into them.
constexpr int kW = 74, kH = 94;
// Red sits in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000 is blue.
constexpr ColorRef kRed{0x0000FF};
constexpr ColorRef kBlue{0xFF0000};
constexpr ColorRef kGreen{0x00FF00};

// A picture in which every pixel differs from every other.
Surface numbered(int w = kW, int h = kH)
{
    // y * 1000 + x stays unique while the width is at most 1000. None of the fill colours can
    // occur at the default size: kRed is 255, which would need column 255 in row 0. Tests rely on
    // this to tell drawn pixels from untouched ones.
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.setPixel(x, y, ColorRef(uint32_t(y * 1000 + x)));
    return s;
}

// A white picture with a black ring (rows and columns 20..40) enclosing a white hole (21..39)
// and a black dot on the white outside at (5, 5).
Surface ringPicture()
{
    Surface s(kW, kH, kWhite);
    // QRect takes a width and a height, so 21 from 20 ends at 40. The white square has to come
    // after the black one: it leaves a ring one pixel thick, and in the opposite order the hole
    // would be covered.
    s.fillRect(QRect(20, 20, 21, 21), kBlack);
    s.fillRect(QRect(21, 21, 19, 19), kWhite);
    s.setPixel(5, 5, kBlack);
    return s;
}

bool inHole(int x, int y)
{
    return x >= 21 && x <= 39 && y >= 21 && y <= 39;
}

// Each test has a library of its own, fresh as at program start; the tests call it as its own.
class Companion : public ::testing::Test, protected APIravlo {};

} // namespace

TEST_F(Companion, UndoRestoresThePictureTakenAndKeepsIt)
{
    Surface view = numbered();
    const Surface taken = view;
    // The undo picture must be a copy of the pixels, because the view it was taken from is
    // overwritten straight afterwards.
    E_SETUNDO(view, kW, kH);
    view.fill(kRed);
    E_READUNDO(view, 0, 0, kW, kH);
    EXPECT_EQ(view, taken);
    view.fill(kRed);
    E_READUNDO(view, 0, 0, kW, kH); // restoring does not use it up
    EXPECT_EQ(view, taken);
}

TEST_F(Companion, EachSetUndoReplacesTheLastOne)
{
    // Three colours tell the outcomes apart: red would mean the first undo picture came back,
    // green that nothing was restored, and blue that the second one replaced the first.
    Surface view(kW, kH, kRed);
    E_SETUNDO(view, kW, kH);
    view.fill(kBlue);
    E_SETUNDO(view, kW, kH);
    view.fill(kGreen);
    E_READUNDO(view, 0, 0, kW, kH);
    EXPECT_EQ(countOf(view, kBlue), kW * kH);
}

TEST_F(Companion, ReadUndoWithoutAnUndoPictureLeavesTheViewAlone)
{
    // Takes an undo picture of a red view, runs the given step, paints the view blue and tries to
    // restore. A result of 0 blue pixels means the picture came back; 74 * 94 = 6956 means the
    // view was left alone.
    const auto afterForgetting = [this](auto forget) {
        Surface view(kW, kH, kRed);
        E_SETUNDO(view, kW, kH);
        forget(view);
        view.fill(kBlue);
        E_READUNDO(view, 0, 0, kW, kH);
        return countOf(view, kBlue);
    };
    // The control case: with a step that does nothing the restore works, so the full counts below
    // are due to the step and not to a restore that never happens.
    EXPECT_EQ(afterForgetting([](Surface&) {}), 0) << "an undo picture was taken";
    EXPECT_EQ(afterForgetting([this](Surface& v) { E_INITMASK(v, kW, kH); }), kW * kH) << "the editor opened again";
    EXPECT_EQ(afterForgetting([this](Surface&) { E_DSTMASK(); }), kW * kH) << "the editor closed";
    Surface view(kW, kH, kBlue);
    // A library built on the spot has no undo picture, whatever was done to the fixture's own; the
    // call then returns 0.
    EXPECT_EQ(APIravlo().E_READUNDO(view, 0, 0, kW, kH), 0) << "a library that never took one";
    EXPECT_EQ(countOf(view, kBlue), kW * kH);
}

TEST_F(Companion, ReadUndoRestoresItsRectangleWithBothCornersLimitedToThePicture)
{
    // The first four numbers are the corners passed in, the last four the inclusive rectangle
    // expected back. For {70, 90, 200, 200} the corners are limited to 73 and 93, which restores 4
    // x 4 pixels.
    const struct { int left, top, right, bottom, x0, y0, x1, y1; } cases[] = {
        {2, 3, 4, 5, 2, 3, 4, 5},        // both corners included: 3 x 3 pixels
        {7, 7, 7, 7, 7, 7, 7, 7},        // a single pixel
        {-5, -5, 1, 1, 0, 0, 1, 1},      // cut at the top left
        {70, 90, 200, 200, 70, 90, 73, 93}, // cut at the bottom right
        {0, 0, 73, 93, 0, 0, 73, 93},
        {0, 0, 74, 94, 0, 0, 73, 93},
    };
    for (const auto& c : cases) {
        // Each case gets its own library and view, so no restored pixel or undo picture carries
        // over from the case before.
        APIravlo library;
        Surface view = numbered();
        const Surface taken = view;
        library.E_SETUNDO(view, kW, kH);
        view.fill(kRed);
        library.E_READUNDO(view, int16_t(c.left), int16_t(c.top), int16_t(c.right), int16_t(c.bottom));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool restored = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
                ASSERT_EQ(view.pixel(x, y), restored ? taken.pixel(x, y) : kRed)
                    << c.left << "," << c.top << "," << c.right << "," << c.bottom << " at " << x << "," << y;
            }
    }
    Surface view(kW, kH, kRed);
    // The undo picture holds no red pixel, so even one restored pixel would bring the count below
    // 6956.
    E_SETUNDO(numbered(), kW, kH);
    E_READUNDO(view, 5, 5, 2, 2); // corners the wrong way round restore nothing
    EXPECT_EQ(countOf(view, kRed), kW * kH);
}

TEST_F(Companion, CopyViewDrawsEachPixelAsABlock)
{
    const Surface view = numbered();
    // Integer division undoes the magnification: at 4, canvas columns 0 to 3 all show view column
    // 0, and the canvas is 296 x 376.
    for (const int m : {4, 6, 8}) {
        Surface canvas(kW * m, kH * m, kRed);
        E_COPYVIEW(view, canvas, int16_t(m), 0, 0, kW, kH);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                ASSERT_EQ(canvas.pixel(x, y), view.pixel(x / m, y / m)) << m << " at " << x << "," << y;
    }
}

TEST_F(Companion, CopyViewDrawsOnlyItsRectangleRightAndBottomExclusive)
{
    const Surface view = numbered();
    Surface canvas(kW * 4, kH * 4, kRed);
    E_COPYVIEW(view, canvas, 4, 10, 20, 13, 22); // columns 10..12, rows 20..21
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            // Columns 10 to 12 times 4 cover canvas columns 40 to 51, and rows 20 to 21 cover 80
            // to 87. Unlike E_READUNDO, the right and bottom passed in are not drawn.
            const bool drawn = x >= 40 && x < 52 && y >= 80 && y < 88;
            ASSERT_EQ(canvas.pixel(x, y), drawn ? view.pixel(x / 4, y / 4) : kRed) << x << "," << y;
        }
}

TEST_F(Companion, CopyViewIsClippedToTheViewAndTheCanvas)
{
    const Surface view = numbered();
    Surface small(10, 10, kRed);
    // Cutting the negative start must not shift the drawing: canvas pixel (0, 0) still shows view
    // pixel (0, 0). Block 2 begins at canvas pixel 8, so only two of its four columns and rows
    // fit.
    E_COPYVIEW(view, small, 4, -3, -3, 200, 200); // the canvas shows blocks (0..2, 0..2), the last ones cut
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(small.pixel(x, y), view.pixel(x / 4, y / 4)) << x << "," << y;
    Surface canvas(kW * 4, kH * 4, kRed);
    // A magnification of zero or less draws nothing, so the canvas keeps its red throughout.
    E_COPYVIEW(view, canvas, 0, 0, 0, kW, kH);
    E_COPYVIEW(view, canvas, -4, 0, 0, kW, kH);
    EXPECT_EQ(countOf(canvas, kRed), canvas.width() * canvas.height());
}

TEST_F(Companion, MakeHantenMirrorsInPlace)
{
    const Surface original = numbered();
    Surface leftRight = original, topBottom = original;
    // Code 1 swaps left and right, code 2 top and bottom. Column 0 receives column 73; with an
    // even width and height no middle column or row stays in place.
    E_MAKEHANTEN(leftRight, 1, kW, kH);
    E_MAKEHANTEN(topBottom, 2, kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            ASSERT_EQ(leftRight.pixel(x, y), original.pixel(kW - 1 - x, y)) << x << "," << y;
            ASSERT_EQ(topBottom.pixel(x, y), original.pixel(x, kH - 1 - y)) << x << "," << y;
        }
    // Mirroring the same way twice must give back the start, which also shows that no pixel was
    // lost while working in place.
    E_MAKEHANTEN(leftRight, 1, kW, kH);
    E_MAKEHANTEN(topBottom, 2, kW, kH);
    EXPECT_EQ(leftRight, original);
    EXPECT_EQ(topBottom, original);

    // Other codes leave the picture as it is; 3 does not combine the two flips.
    Surface other = original;
    E_MAKEHANTEN(other, 0, kW, kH);
    E_MAKEHANTEN(other, 3, kW, kH);
    EXPECT_EQ(other, original);
}

TEST_F(Companion, SetBackColorModesDifferOnAnEnclosedArea)
{
    Surface all = ringPicture(), outside = ringPicture();
    E_SETBACKCOLOR(all, kRed, 0);
    E_SETBACKCOLOR(outside, kRed, 1);
    // An untouched reference is needed because the calls above repaint their surfaces in place.
    // The hole turns red in mode 0 but stays white in mode 1; the ring and the dot at (5, 5) stay
    // black in both.
    const Surface ring = ringPicture();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool white = ring.pixel(x, y) == kWhite;
            ASSERT_EQ(all.pixel(x, y), white ? kRed : kBlack) << "mode 0 at " << x << "," << y;
            ASSERT_EQ(outside.pixel(x, y), white && !inHole(x, y) ? kRed : ring.pixel(x, y))
                << "mode 1 at " << x << "," << y;
        }
}

TEST_F(Companion, SetBackColorMode1ReachesAnAreaOpenOnlyToTheBottomEdge)
{
    // A black block standing on the bottom edge holds a white chamber (columns 20..53, rows
    // 40..70) reached only through a shaft (columns 30..33) from the bottom edge, and a white
    // hole (columns 40..45, rows 80..85) enclosed on every side.
    Surface picture(kW, kH, kWhite);
    picture.fillRect(QRect(10, 30, 54, 64), kBlack);
    picture.fillRect(QRect(20, 40, 34, 31), kWhite);
    // The shaft begins at row 71, directly below the chamber's last row 70, and its 23 rows end at
    // 93, the picture's last row. Stopping short of that row would enclose the chamber, and the
    // expectation below would no longer hold.
    picture.fillRect(QRect(30, 71, 4, 23), kWhite);
    picture.fillRect(QRect(40, 80, 6, 6), kWhite);
    const Surface before = picture;
    E_SETBACKCOLOR(picture, kRed, 1);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool hole = x >= 40 && x <= 45 && y >= 80 && y <= 85;
            const ColorRef want = before.pixel(x, y) == kWhite && !hole ? kRed : before.pixel(x, y);
            ASSERT_EQ(picture.pixel(x, y), want) << x << "," << y;
        }
}

TEST_F(Companion, SetBackColorRepaintsAgainWithoutReloading)
{
    for (const int16_t mode : {0, 1}) {
        // Three repaints in a row must end exactly where a single one does, so no red or blue may
        // be left behind.
        Surface picture = ringPicture(), once = ringPicture();
        E_SETBACKCOLOR(picture, kRed, mode);
        E_SETBACKCOLOR(picture, kBlue, mode);
        E_SETBACKCOLOR(picture, kGreen, mode);
        E_SETBACKCOLOR(once, kGreen, mode);
        EXPECT_EQ(picture, once) << "mode " << mode;
    }
}

TEST_F(Companion, SetBackColorFollowsAChangeOfMode)
{
    Surface picture = ringPicture();
    // Mode 1 leaves the hole white, so the next call in mode 0 must still know it as background
    // though it now differs from the red outside. (30, 30) lies inside the hole.
    E_SETBACKCOLOR(picture, kRed, 1);
    E_SETBACKCOLOR(picture, kBlue, 0); // the hole is background in mode 0
    EXPECT_EQ(picture.pixel(30, 30), kBlue);
    E_SETBACKCOLOR(picture, kGreen, 1); // and has its own colour again in mode 1
    Surface direct = ringPicture();
    E_SETBACKCOLOR(direct, kGreen, 1);
    EXPECT_EQ(picture, direct);
}

TEST_F(Companion, SetBackColorLeavesPixelsPaintedOverInBetween)
{
    Surface picture = ringPicture();
    E_SETBACKCOLOR(picture, kRed, 0);
    picture.setPixel(60, 80, kGreen);  // painted over the background
    picture.setPixel(20, 20, kWhite);  // a ring pixel painted in the original background colour
    E_SETBACKCOLOR(picture, kBlue, 0);
    EXPECT_EQ(picture.pixel(60, 80), kGreen);
    EXPECT_EQ(picture.pixel(20, 20), kWhite);
    EXPECT_EQ(picture.pixel(0, 0), kBlue);
    E_SETBACKCOLOR(picture, kRed, 0);
    EXPECT_EQ(picture.pixel(60, 80), kGreen) << "painted-over pixels stay out";
    // The ring has 21 * 21 - 19 * 19 = 80 pixels and the dot one, which leaves 6875 white ones.
    // The pixel painted green has left the background, so 6874 turn red; the ring pixel painted
    // white never joins.
    EXPECT_EQ(countOf(picture, kRed), countOf(ringPicture(), kWhite) - 1);
}

TEST_F(Companion, SetBackColorStartsAfreshOnANewPicture)
{
    Surface picture = ringPicture();
    E_SETBACKCOLOR(picture, kRed, 0);
    Surface blue(kW, kH, kBlue);
    // White was the background of the ring picture, and (10, 10) belonged to it. Here it is a
    // figure pixel on blue, so notes kept from the old picture would give the wrong result.
    blue.setPixel(10, 10, kWhite);
    picture = SurfaceOf(ImageOf(blue)); // a new picture drawn into the same box
    E_SETBACKCOLOR(picture, kGreen, 0);
    EXPECT_EQ(countOf(picture, kGreen), kW * kH - 1);
    EXPECT_EQ(picture.pixel(10, 10), kWhite);
}

TEST_F(Companion, FlipsAndUndoCarryTheBackgroundAlong)
{
    // A red figure pixel on a white background that is first repainted red: only the
    // library's notes tell the two reds apart.
    Surface picture(kW, kH, kWhite);
    picture.setPixel(3, 4, kRed);
    E_SETBACKCOLOR(picture, kRed, 0);
    E_MAKEHANTEN(picture, 1, kW, kH);
    E_MAKEHANTEN(picture, 2, kW, kH);
    // The undo picture is taken while the view is red all over, so its colours alone cannot show
    // which pixel is the figure. The notes have to be saved and restored with it, in their flipped
    // position.
    E_SETUNDO(picture, kW, kH);
    E_SETBACKCOLOR(picture, kBlue, 0);
    E_READUNDO(picture, 0, 0, kW, kH);
    EXPECT_EQ(countOf(picture, kRed), kW * kH);
    E_SETBACKCOLOR(picture, kGreen, 0);
    EXPECT_EQ(countOf(picture, kGreen), kW * kH - 1);
    // The two flips move the figure pixel from (3, 4) to (70, 89).
    EXPECT_EQ(picture.pixel(kW - 1 - 3, kH - 1 - 4), kRed);
}

TEST_F(Companion, ColorSquareShadesSaturationAcrossAndLightnessDown)
{
    Surface square(88, 88, kBlack);
    E_SETPCTCOLORD(square, 88, 88, 255, 0, 0);
    for (int x = 0; x < 88; ++x)
        EXPECT_EQ(square.pixel(x, 0), kWhite) << "lightness 1 at the top, column " << x;
    for (int y = 0; y < 88; ++y) {
        // Lightness falls by 1/88 a row. Row 44 gives 0.5 * 255 = 127.5, which rounds to the even
        // 128.
        const int grey = RoundHalfEven((1.0 - y / 88.0) * 255);
        EXPECT_EQ(square.pixel(0, y), ColorRef::rgb(grey, grey, grey)) << "saturation 0 on the left, row " << y;
    }
    // Saturation 0.5, lightness 0.5.
    EXPECT_EQ(square.pixel(44, 44), ColorRef::rgb(191, 64, 64));
}

TEST_F(Companion, ColorSquareShowsAColorWhereItsSaturationAndLightnessPutIt)
{
    for (const auto& [r, g, b] : {std::tuple{200, 40, 40}, {30, 90, 200}, {250, 240, 100}, {10, 60, 20}, {255, 0, 255}}) {
        const ColorRef color = ColorRef::rgb(r, g, b);
        HSLColor hsl;
        RGBToHSL(color, hsl);
        Surface square(88, 88, kBlack);
        E_SETPCTCOLORD(square, 88, 88, r, g, b);
        // Saturation picks the column and lightness the row, counted from the top. (200, 40, 40)
        // has saturation 0.667 and lightness 0.471, so it lands at (59, 47). Full saturation would
        // give column 88, hence the limit to 87.
        const ColorRef shown = square.pixel(std::min(RoundHalfEven(hsl.S * 88), 87), std::min(RoundHalfEven(88 - hsl.L * 88), 87));
        // A cell is 1/88 of the range wide, nearly 3 steps of a channel, so the nearest cell only
        // comes close to the colour.
        EXPECT_LE(std::abs(shown.red() - r), 4) << r << "," << g << "," << b;
        EXPECT_LE(std::abs(shown.green() - g), 4) << r << "," << g << "," << b;
        EXPECT_LE(std::abs(shown.blue() - b), 4) << r << "," << g << "," << b;
    }
}

TEST_F(Companion, ColorSquareDependsOnlyOnTheHue)
{
    Surface bright(88, 88), dark(88, 88), pale(88, 88);
    // These three colours share the hue 180 but differ in lightness or saturation, which must not
    // affect the square.
    E_SETPCTCOLORD(bright, 88, 88, 0, 255, 255);
    E_SETPCTCOLORD(dark, 88, 88, 0, 100, 100);
    E_SETPCTCOLORD(pale, 88, 88, 200, 255, 255);
    EXPECT_EQ(bright, dark);
    EXPECT_EQ(bright, pale);
}

TEST_F(Companion, ColorSquareOfAGreyIsTheOneNextToRed)
{
    Surface grey(88, 88);
    E_SETPCTCOLORD(grey, 88, 88, 128, 128, 128);
    // Column 87 is the most saturated one and row 44 has lightness 0.5. One degree short of red,
    // that gives about (254, 1, 6), well within the limits below.
    const ColorRef pure = grey.pixel(87, 44);
    EXPECT_GT(pure.red(), 240);
    EXPECT_LT(pure.green(), 10);
    EXPECT_LT(pure.blue(), 10);
}

TEST_F(Companion, ColorSquareIsClippedToItsSurface)
{
    Surface small(40, 30, kBlack), large(88, 88, kBlack);
    // The square is still laid out as 88 x 88 and merely cut off: a smaller surface must not
    // squeeze the shades together.
    E_SETPCTCOLORD(small, 88, 88, 0, 0, 255);
    E_SETPCTCOLORD(large, 88, 88, 0, 0, 255);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(small.pixel(x, y), large.pixel(x, y)) << x << "," << y;
}
