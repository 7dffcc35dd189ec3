/*
 * Checks the shapes that can be stamped in white on a black stroke surface: rectangles, ellipses,
 * circles and the straight line. ShapeOf looks up a shape's stamp function, which takes the start
 * and current points, draws on the surface and returns a box around the result. The ellipse tests
 * check properties such as symmetry and a closed outline rather than fixed pixels, while the box
 * tests use exact numbers. A shape may have no stamp, so a caller has to test for null before the
 * call.
 */
#include "editor/Shapes.h"
#include "SurfaceChecks.h"

#include <gtest/gtest.h>

namespace {

Surface blackStroke()
{
    return Surface(74, 94, kBlack);
}

// True when the white pixels are symmetric about both middle lines of the box.
bool symmetricIn(const Surface& s, int left, int top, int right, int bottom)
{
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            // Adding the two edges and subtracting gives the mirrored position: in a box from 27
            // to 33, column 28 pairs with 32.
            const int mx = left + right - x, my = top + bottom - y;
            if (s.pixel(x, y) == kWhite && (s.pixel(mx, y) != kWhite || s.pixel(x, my) != kWhite))
                return false;
        }
    return true;
}

// The white pixels' bounding box is exactly the given one.
bool boundedBy(const Surface& s, int left, int top, int right, int bottom)
{
    int l = 1000, t = 1000, r = -1, b = -1;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == kWhite) {
                l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
            }
    return l == left && t == top && r == right && b == bottom;
}

} // namespace

TEST(StampRect, OutlineAndFilledWithCornersIncludedInEitherOrder)
{
    struct Case {
        int x1, y1, x2, y2;
        StampMode mode;
        int count;
    };
    // A 3 x 2 rectangle has no interior, so both modes give 6. At 4 x 4 the outline has 16 - 4 =
    // 12 pixels, and the reversed corners must give the same count.
    const Case cases[] = {
        {10, 10, 12, 11, StampMode::Outline, 6}, {10, 10, 12, 11, StampMode::Filled, 6},
        {10, 10, 13, 13, StampMode::Outline, 12}, {10, 10, 13, 13, StampMode::Filled, 16},
        {13, 13, 10, 10, StampMode::Outline, 12}, {5, 5, 5, 5, StampMode::Outline, 1},
        {70, 90, 80, 100, StampMode::Filled, 16}, // clipped to 70..73 x 90..93
    };
    for (const Case& c : cases) {
        Surface s = blackStroke();
        StampRect(s, c.x1, c.y1, c.x2, c.y2, c.mode);
        EXPECT_EQ(countOf(s, kWhite), c.count) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST(StampEllipse, OutlinesAreSymmetricClosedAndInscribedInTheirBoxes)
{
    struct Box {
        int left, top, right, bottom;
    };
    for (const Box b : {Box{27, 37, 33, 43}, Box{27, 39, 33, 41}, Box{10, 10, 11, 30}, Box{5, 5, 40, 12},
                        Box{20, 20, 20, 26}, Box{3, 3, 3, 3}}) {
        Surface s = blackStroke();
        StampEllipse(s, b.left, b.top, b.right, b.bottom, StampMode::Outline);
        EXPECT_TRUE(boundedBy(s, b.left, b.top, b.right, b.bottom)) << b.left << "," << b.top;
        EXPECT_TRUE(symmetricIn(s, b.left, b.top, b.right, b.bottom)) << b.left << "," << b.top;
        // Closed: the centre cannot reach the outside through 4-neighbours.
        if (b.right - b.left >= 2 && b.bottom - b.top >= 2) {
            Surface probe = s;
            // If the outline had a gap, the fill would run out through it and recolour (0, 0),
            // which lies outside these boxes.
            probe.floodFillSurface((b.left + b.right) / 2, (b.top + b.bottom) / 2, kBlack, ColorRef(0x0000FF));
            EXPECT_EQ(probe.pixel(0, 0), kBlack) << b.left << "," << b.top;
        }
    }
}

TEST(StampEllipse, TheOutlineModeClearsWhatWasStampedBefore)
{
    Surface s = blackStroke();
    s.setPixel(60, 60, kWhite);
    // The wipe reaches marks far outside the ellipse's box, so an outline cannot be added to other
    // shapes on the same surface.
    StampEllipse(s, 10, 10, 20, 20, StampMode::Outline);
    EXPECT_EQ(s.pixel(60, 60), kBlack);
}

TEST(StampEllipse, AFilledEllipseCoversItsOutlineAndTheInteriorOfTheLargerOne)
{
    struct Box {
        int left, top, right, bottom;
    };
    for (const Box b : {Box{27, 37, 33, 43}, Box{27, 39, 33, 41}, Box{10, 40, 60, 41}, Box{30, 10, 31, 80},
                        Box{8, 8, 8, 8}}) {
        Surface outline = blackStroke(), filled = blackStroke();
        StampEllipse(outline, b.left, b.top, b.right, b.bottom, StampMode::Outline);
        StampEllipse(filled, b.left, b.top, b.right, b.bottom, StampMode::Filled);
        for (int y = 0; y < 94; ++y)
            for (int x = 0; x < 74; ++x)
                if (outline.pixel(x, y) == kWhite)
                    ASSERT_EQ(filled.pixel(x, y), kWhite) << x << "," << y;
        // Nothing beyond the one-pixel-larger box, whose own outline is not painted.
        for (int y = 0; y < 94; ++y)
            for (int x = 0; x < 74; ++x)
                if (x < b.left - 1 || x > b.right + 1 || y < b.top - 1 || y > b.bottom + 1)
                    ASSERT_EQ(filled.pixel(x, y), kBlack) << x << "," << y;
        EXPECT_TRUE(symmetricIn(filled, b.left, b.top, b.right, b.bottom));
        // The interior is whole: every row is one run.
        for (int y = 0; y < 94; ++y) {
            // A run starts at a white pixel with no white one to its left. Testing x == 0 first
            // keeps column -1 from being read, and rows outside the ellipse count 0.
            int runs = 0;
            for (int x = 0; x < 74; ++x)
                runs += filled.pixel(x, y) == kWhite && (x == 0 || filled.pixel(x - 1, y) != kWhite);
            ASSERT_LE(runs, 1) << "row " << y;
        }
    }
}

TEST(ShapeStamps, BoxesOfTheLineRectanglesCirclesAndEllipses)
{
    struct Case {
        Shape shape;
        int sx, sy, cx, cy;
        ShapeBox box;
    };
    // The line and the rectangles return the points as given, unsorted. For the circle the larger
    // offset, 3, is the radius, and its outline box runs from 30 - 3 - 2 = 25 to 30 + 3 + 1 = 34.
    // The filled circle takes only 1 off at the low side, giving 26. The ellipse keeps 3 and 1 as
    // separate radii.
    const Case cases[] = {
        {Shape::Line, 12, 30, 5, 40, {12, 30, 5, 40}},
        {Shape::Rect, 12, 30, 5, 40, {12, 30, 5, 40}},
        {Shape::RectFilled, 12, 30, 5, 40, {12, 30, 5, 40}},
        {Shape::Circle, 30, 40, 33, 41, {25, 35, 34, 44}},
        {Shape::CircleFilled, 30, 40, 33, 41, {26, 36, 34, 44}},
        {Shape::Ellipse, 30, 40, 33, 41, {25, 37, 35, 43}},
        {Shape::EllipseFilled, 30, 40, 33, 41, {26, 38, 34, 42}},
        {Shape::Circle, 30, 40, 34, 36, {24, 34, 35, 45}}, // dx 4, dy -4: r = 4
        {Shape::Circle, 3, 90, 10, 90, {0, 81, 11, 94}},   // limited to the picture
        {Shape::EllipseFilled, 70, 2, 80, 5, {59, 0, 74, 6}},
    };
    for (const Case& c : cases) {
        Surface s = blackStroke();
        const ShapeStamp stamp = ShapeOf(c.shape).stamp;
        ASSERT_NE(stamp, nullptr) << int(c.shape);
        EXPECT_EQ(stamp(s, {c.sx, c.sy, c.cx, c.cy}, FootprintOf(1)), c.box) << "shape " << int(c.shape);
    }
    // The freehand line and no shape have no stamp: they stamp nothing.
    EXPECT_EQ(ShapeOf(Shape::Freehand).stamp, nullptr);
    EXPECT_EQ(ShapeOf(Shape::None).stamp, nullptr);
}

TEST(ShapeStamps, TheCircleIsInscribedInTheSquareOfItsRadius)
{
    Surface s = blackStroke();
    // The centre is (30, 40), so radius 3 gives columns 27 to 33 and rows 37 to 43. The ellipse
    // below extends only 1 row each way, 39 to 41.
    ShapeOf(Shape::Circle).stamp(s, {30, 40, 33, 41}, FootprintOf(1));
    EXPECT_TRUE(boundedBy(s, 27, 37, 33, 43));
    Surface e = blackStroke();
    ShapeOf(Shape::Ellipse).stamp(e, {30, 40, 33, 41}, FootprintOf(1));
    EXPECT_TRUE(boundedBy(e, 27, 39, 33, 41));
}

TEST(ShapeStamps, OnlyTheStraightLineStampsTheFootprint)
{
    Surface line = blackStroke(), rect = blackStroke();
    ShapeOf(Shape::Line).stamp(line, {10, 10, 20, 10}, FootprintOf(6));
    ShapeOf(Shape::Rect).stamp(rect, {10, 10, 20, 10}, FootprintOf(6));
    // Brush 6 reaches 1 each way, so columns 10 to 20 grow to 9 to 21, which is 13. The flat
    // rectangle ignores the brush and has 11.
    EXPECT_EQ(countOf(line, kWhite), 13 * 3); // three pixels wide
    EXPECT_EQ(countOf(rect, kWhite), 11);     // one pixel wide
}
