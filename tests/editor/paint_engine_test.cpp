/*
 * Checks the steps that turn a pen movement into changed pixels. Tool, size and shape give a paint
 * kind, made of a colour rule and a brush code; the code's footprint is stamped in white along a
 * line into the stroke buffer; ApplyStroke then colours the view where the stroke, the mask and
 * the previous stroke allow it. RefreshRect works out the area to redraw from the same footprint
 * reach. The stamp has to be made before the stroke is applied, and most tests look at one step by
 * itself on a black 74 x 94 surface.
 */
#include "editor/PaintEngine.h"
#include "SurfaceChecks.h"
#include "imaging/RGB_HSL.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The white pixels of a surface.
Pixels whitePixels(const Surface& s)
{
    // A set ignores the order of stamping and pixels stamped twice, so only the shape left on the
    // surface is compared.
    Pixels p;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == kWhite)
                p.insert({x, y});
    return p;
}

Pixels block(int x0, int y0, int x1, int y1)
{
    // Both corners are included: block(9, 9, 11, 11) holds nine pixels.
    Pixels p;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            p.insert({x, y});
    return p;
}

EditorState stateWith(Tool tool, int size, BrushShape shape)
{
    EditorState s;
    s.tool = tool;
    s.brushSize = size;
    s.brushShape = shape;
    return s;
}

// The pen with the brush of that code.
PaintKind penKind(int brush)
{
    // Takes the brush code directly instead of deriving it from size and shape, so the stroke
    // tests do not depend on PaintKindOf.
    return {ToolOf(Tool::Pen).colorRule, brush};
}

// Buffers over a 74 x 94 picture, stroke and previous stroke black, nothing masked.
EditorBuffers blankBuffers()
{
    EditorBuffers b;
    // The buffers have to be made before the two clears can work on them. In the mask, white lets
    // paint through and black protects.
    CreateBuffers(b, Surface(74, 94, kBlack), 74, 94);
    ClearStroke(b);
    ClearPrevStroke(b);
    return b;
}

} // namespace

TEST(PaintKind, BrushCodeFromSizeAndShapeAndColourRuleFromTool)
{
    struct Case {
        Tool tool;
        int size;
        BrushShape shape;
        int brush;
    };
    // Round brushes use their size as the code. Square ones do so up to size 2 and add 3 from size
    // 3 on, giving 6 and 7. A shape of None counts as round.
    const Case cases[] = {
        {Tool::Pen, 1, BrushShape::Round, 1},     {Tool::Pen, 2, BrushShape::Round, 2},
        {Tool::Pen, 3, BrushShape::Round, 3},     {Tool::Pen, 4, BrushShape::Round, 4},
        {Tool::Pen, 1, BrushShape::Square, 1},    {Tool::Pen, 2, BrushShape::Square, 2},
        {Tool::Pen, 3, BrushShape::Square, 6},    {Tool::Pen, 4, BrushShape::Square, 7},
        {Tool::Pen, 0, BrushShape::Square, 0},    {Tool::Pen, 3, BrushShape::None, 3},
        {Tool::HuePen, 3, BrushShape::Round, 3},  {Tool::HuePen, 3, BrushShape::Square, 6},
        {Tool::Brighten, 2, BrushShape::Round, 2}, {Tool::Darken, 4, BrushShape::Square, 7},
        {Tool::Fill, 2, BrushShape::Round, 2},    {Tool::Airbrush, 1, BrushShape::Round, 1},
        {Tool::MaskPick, 3, BrushShape::Square, 6},
    };
    for (const Case& c : cases) {
        const PaintKind kind = PaintKindOf(stateWith(c.tool, c.size, c.shape));
        EXPECT_EQ(kind.brush, c.brush) << "tool " << int(c.tool) << " size " << c.size << " shape " << int(c.shape);
        EXPECT_EQ(kind.colorRule, ToolOf(c.tool).colorRule) << "tool " << int(c.tool);
    }
    // Only the four pens paint; the two lightness pens by rules of their own.
    for (Tool tool : {Tool::Pen, Tool::HuePen, Tool::Brighten, Tool::Darken})
        EXPECT_TRUE(ToolOf(tool).paints()) << int(tool);
    // These tools still have a colour rule and get a brush code, as the table above shows, so
    // paints() is what tells them from the pens.
    for (Tool tool : {Tool::Fill, Tool::Airbrush, Tool::MaskPick, Tool::None})
        EXPECT_FALSE(ToolOf(tool).paints()) << int(tool);
    EXPECT_NE(ToolOf(Tool::Brighten).colorRule, ToolOf(Tool::Darken).colorRule);
}

TEST(StampLine, ASingleStampIsExactlyTheFootprintOfTheBrushCode)
{
    struct Case {
        int brush;
        Pixels pixels;
        int reachLow, reachHigh;
    };
    // The disc is a 4 x 4 square without its corners: eight pixels in the two middle rows and two
    // each above and below, 12 in all. Stamped at (10, 10) it spans 9 to 12, so it reaches one
    // pixel back and two forward.
    Pixels disc = block(9, 10, 12, 11);
    disc.insert({{10, 9}, {11, 9}, {10, 12}, {11, 12}});
    const Case cases[] = {
        {0, {{10, 10}}, 0, 0},
        {1, {{10, 10}}, 0, 0},
        {4, {{10, 10}}, 0, 0},
        {7, {{10, 10}}, 0, 0},
        {2, block(10, 10, 11, 11), 0, 1},
        {3, disc, 1, 2},
        {6, block(9, 9, 11, 11), 1, 1},
        {5, {{10, 10}}, 0, 0}, // codes no brush gives stamp a single pixel
        {9, {{10, 10}}, 0, 0},
    };
    for (const Case& c : cases) {
        Surface stroke(74, 94, kBlack);
        // A line that starts and ends at the same point leaves exactly one stamp.
        StampLine(stroke, 10, 10, 10, 10, kWhite, FootprintOf(c.brush));
        EXPECT_EQ(whitePixels(stroke), c.pixels) << "brush " << c.brush;
        // The reach must agree with the pixels stamped, since it decides how far ApplyStroke scans
        // and RefreshRect widens. If it were too small, the edges of a stroke would be missed.
        EXPECT_EQ(FootprintOf(c.brush).reachLow, c.reachLow) << "brush " << c.brush;
        EXPECT_EQ(FootprintOf(c.brush).reachHigh, c.reachHigh) << "brush " << c.brush;
    }
    EXPECT_EQ(whitePixels([] {
                  Surface s(74, 94, kBlack);
                  StampLine(s, 10, 10, 10, 10, kWhite, FootprintOf(3));
                  return s;
              }()).size(),
              12u);
}

TEST(StampLine, FootprintsAreClippedAtThePicturesEdges)
{
    struct Case {
        int x, y, brush;
        Pixels pixels;
    };
    // Only the part inside the picture remains. The disc at (0, 0) spans -1 to 2, which leaves a 3
    // x 3 square without its far corner, eight pixels. A stamp wholly outside leaves nothing.
    const Case cases[] = {
        {73, 93, 2, {{73, 93}}},
        {0, 0, 6, block(0, 0, 1, 1)},
        {0, 0, 3, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}}},
        {-5, 40, 6, {}},
        {74, 93, 1, {}},
    };
    for (const Case& c : cases) {
        Surface stroke(74, 94, kBlack);
        StampLine(stroke, c.x, c.y, c.x, c.y, kWhite, FootprintOf(c.brush));
        EXPECT_EQ(whitePixels(stroke), c.pixels) << c.x << "," << c.y << " brush " << c.brush;
    }
}

TEST(StampLine, StepsAlongTheLongerAxisAndTheVerticalOneOnATie)
{
    struct Case {
        int x1, y1, x2, y2;
        Pixels pixels;
    };
    // The shorter axis moves as soon as it is half a pixel behind, in the direction of travel.
    // From (0, 0) to (4, 2), column 1 is due at row 0.5 and goes to 1; on the way back column 3 is
    // due at 1.5 and also goes to 1. The same line drawn from its other end can therefore cover
    // other pixels.
    const Case cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {0, 0, 1, 2, {{0, 0}, {1, 1}, {1, 2}}}, // a tie halfway steps across at once
        {0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
        {2, 4, 0, 0, {{2, 4}, {1, 3}, {1, 2}, {0, 1}, {0, 0}}},
        {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}}, // from its own start, not mirrored
        {5, 5, 8, 8, {{5, 5}, {6, 6}, {7, 7}, {8, 8}}},
        {5, 5, 2, 8, {{5, 5}, {4, 6}, {3, 7}, {2, 8}}},
        {3, 7, 3, 4, {{3, 7}, {3, 6}, {3, 5}, {3, 4}}},
    };
    for (const Case& c : cases) {
        Surface stroke(74, 94, kBlack);
        // Brush 1 stamps single pixels, so the path itself is what gets compared.
        StampLine(stroke, c.x1, c.y1, c.x2, c.y2, kWhite, FootprintOf(1));
        EXPECT_EQ(whitePixels(stroke), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST(BlendColor, BlendsEachChannelInDoublePrecisionWithHalvesToEven)
{
    struct Case {
        ColorRef paint, under;
        int t;
        ColorRef expected;
    };
    // t is the share of the paint in percent. At t 1, red over blue gives 2.55 and 252.45, rounded
    // to 3 and 252.
    const Case cases[] = {
        {kWhite, kBlack, 50, ColorRef::rgb(128, 128, 128)}, // 127.50000000000001
        {ColorRef::rgb(1, 3, 0), kBlack, 50, ColorRef::rgb(0, 2, 0)}, // 0.5 and 1.5 go to even
        {ColorRef::rgb(12, 200, 99), ColorRef::rgb(250, 1, 7), 100, ColorRef::rgb(12, 200, 99)},
        {ColorRef::rgb(255, 0, 0), ColorRef::rgb(0, 0, 255), 1, ColorRef::rgb(3, 0, 252)},
        {kWhite, kWhite, 37, kWhite},
        {kBlack, ColorRef::rgb(100, 101, 102), 50, ColorRef::rgb(50, 50, 51)}, // 50.5 to 50, 51 stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendColor(c.paint, c.under, c.t), c.expected) << "t " << c.t;
}

TEST(SplitColor, TakesTheChannelsByDivision)
{
    // The lowest byte is red, so 0x00C5C3C4 splits into C4, C3 and C5.
    EXPECT_EQ(SplitColor(ColorRef(0x00C5C3C4)), (RgbChannels{0xC4, 0xC3, 0xC5}));
    EXPECT_EQ(SplitColor(ColorRef::rgb(0, 130, 132)), (RgbChannels{0, 130, 132}));
}

TEST(ColorRules, HueAndLightnessRules)
{
    const Ink hueOfRed{ColorRef::rgb(255, 0, 0), 100};
    const Ink black{kBlack, 100};
    const ColorRule hue = ToolOf(Tool::HuePen).colorRule;
    const ColorRule brighten = ToolOf(Tool::Brighten).colorRule, darken = ToolOf(Tool::Darken).colorRule;
    // Greys keep no hue and stay grey.
    for (int v : {0, 77, 128, 255})
        EXPECT_EQ(hue(ColorRef::rgb(v, v, v), hueOfRed), ColorRef::rgb(v, v, v)) << v;
    // A coloured pixel keeps its saturation and lightness.
    EXPECT_EQ(hue(ColorRef::rgb(0, 0, 255), hueOfRed), ColorRef::rgb(255, 0, 0));
    // Only the hue comes from the ink. The pixel keeps saturation 1 and lightness 100/510, so its
    // 100 moves from green to blue and the ink's 200 plays no part.
    EXPECT_EQ(hue(ColorRef::rgb(0, 100, 0), Ink{ColorRef::rgb(0, 0, 200), 100}), ColorRef::rgb(0, 0, 100));
    // A grey work colour has hue -1, which the model turns like 359 degrees.
    const ColorRef asHueMinus1 = hue(ColorRef::rgb(0, 0, 255), Ink{ColorRef::rgb(9, 9, 9), 100});
    EXPECT_EQ(asHueMinus1, HSLToRGB(HSLColor{359, 1, 0.5}));
    // One degree before red leaves 1/60 of full blue: 255 / 60 = 4.25, rounded to 4.
    EXPECT_EQ(asHueMinus1, ColorRef::rgb(255, 0, 4));

    // The lightness pens move a pixel by a small step from its own colour; the black ink does not
    // darken it. White and black are the ends and stay put.
    EXPECT_EQ(brighten(kBlack, black), ColorRef::rgb(4, 4, 4));
    EXPECT_EQ(brighten(kWhite, black), kWhite);
    EXPECT_EQ(darken(kBlack, black), kBlack);
    EXPECT_EQ(darken(ColorRef::rgb(4, 4, 4), black), kBlack);
    // The pen blends.
    EXPECT_EQ(ToolOf(Tool::Pen).colorRule(kBlack, Ink{kWhite, 50}), ColorRef::rgb(128, 128, 128));
}

TEST(ApplyStroke, ChangesStampedPixelsTheMaskAllowsAndThePreviousApplicationLeft)
{
    EditorBuffers buffers = blankBuffers();
    Surface view(74, 94, kBlack);
    buffers.MaskBuffer.setPixel(11, 10, kBlack);       // protected
    buffers.PrevStrokeBuffer.setPixel(12, 10, kWhite); // painted by the previous application
    // Four pixels are stamped in row 10. Column 11 is held back by the mask and column 12 by the
    // previous application, so only 10 and 13 change in the view.
    StampLine(buffers.StrokeBuffer, 10, 10, 13, 10, kWhite, FootprintOf(1));
    ApplyStroke(view, buffers, Ink{kWhite, 100}, 10, 10, 13, 10, penKind(1));
    EXPECT_EQ(whitePixels(view), (Pixels{{10, 10}, {13, 10}}));
    // The stroke now holds the masked stamp, and the previous stroke a copy of it.
    EXPECT_EQ(whitePixels(buffers.StrokeBuffer), (Pixels{{10, 10}, {12, 10}, {13, 10}}));
    // Column 12 stays in the stroke although it was not painted again. The copy thus keeps it
    // marked, and the next application will leave it alone too.
    EXPECT_EQ(whitePixels(buffers.PrevStrokeBuffer), whitePixels(buffers.StrokeBuffer));
}

TEST(ApplyStroke, ScansOnlyTheRectangleWidenedByTheReach)
{
    EditorBuffers buffers = blankBuffers();
    Surface view(74, 94, kBlack);
    StampLine(buffers.StrokeBuffer, 20, 20, 20, 20, kWhite, FootprintOf(3)); // the disc reaches 19..22
    StampLine(buffers.StrokeBuffer, 40, 40, 40, 40, kWhite, FootprintOf(1)); // outside the rectangle
    // The rectangle is a single point; widened by the disc's reach it becomes 19 to 22 and takes
    // in all 12 pixels. A stamp outside it is not applied, so callers must pass a rectangle that
    // covers the points they stamped.
    ApplyStroke(view, buffers, Ink{kWhite, 100}, 20, 20, 20, 20, penKind(3));
    EXPECT_EQ(countOf(view, kWhite), 12);
    EXPECT_EQ(view.pixel(40, 40), kBlack);
}

TEST(ApplyStroke, ARectangleOutsideThePictureChangesNothing)
{
    EditorBuffers buffers = blankBuffers();
    Surface view(74, 94, kBlack);
    // This line crosses the picture, so the stroke does hold white pixels that would show up in
    // the view if the scan wrongly touched them.
    StampLine(buffers.StrokeBuffer, -30, -30, 200, 300, kWhite, FootprintOf(6));
    ApplyStroke(view, buffers, Ink{kWhite, 100}, -3000, -3000, -1000, -2000, penKind(6));
    EXPECT_TRUE(allOf(view, kBlack));
}

TEST(RefreshRect, WidensByTheReachMakesRightAndBottomExclusiveAndLimits)
{
    struct Case {
        std::array<int, 4> X, Y;
        int brush;
        PixelRect expected;
    };
    // With brush 3, X runs from 10 - 1 = 9 to 15 + 2 + 1 = 18, the extra 1 making the right side
    // exclusive. In the last case 80 + 1 + 1 = 82 is limited to the width 74. The values in each
    // row are already in ascending order.
    const Case cases[] = {
        {{10, 10, 12, 15}, {5, 6, 6, 9}, 1, {10, 5, 16, 10}},
        {{10, 10, 12, 15}, {5, 6, 6, 9}, 3, {9, 4, 18, 12}},
        {{10, 10, 12, 15}, {5, 6, 6, 9}, 6, {9, 4, 17, 11}},
        {{-4, 0, 3, 80}, {-1, 2, 90, 100}, 2, {0, 0, 74, 94}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RefreshRect(c.X, c.Y, FootprintOf(c.brush)), c.expected) << "brush " << c.brush;
    // SortFour works in place and must order negative values correctly, since a drag can leave the
    // picture.
    std::array<int, 4> a{5, -2, 9, 0};
    SortFour(a);
    EXPECT_EQ(a, (std::array<int, 4>{-2, 0, 5, 9}));
}
