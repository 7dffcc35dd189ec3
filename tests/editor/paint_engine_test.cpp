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
    Pixels p;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == kWhite)
                p.insert({x, y});
    return p;
}

Pixels block(int x0, int y0, int x1, int y1)
{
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

// Buffers over a 74 x 94 picture, stroke and previous stroke black, nothing masked.
EditorBuffers blankBuffers()
{
    EditorBuffers b;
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
        int kind;
    };
    const Case cases[] = {
        {Tool::Pen, 1, BrushShape::Round, 1},      {Tool::Pen, 2, BrushShape::Round, 2},
        {Tool::Pen, 3, BrushShape::Round, 3},      {Tool::Pen, 4, BrushShape::Round, 4},
        {Tool::Pen, 1, BrushShape::Square, 1},     {Tool::Pen, 2, BrushShape::Square, 2},
        {Tool::Pen, 3, BrushShape::Square, 6},     {Tool::Pen, 4, BrushShape::Square, 7},
        {Tool::Pen, 0, BrushShape::Square, 0},     {Tool::HuePen, 3, BrushShape::Round, 13},
        {Tool::HuePen, 3, BrushShape::Square, 16}, {Tool::Brighten, 2, BrushShape::Round, 22},
        {Tool::Darken, 4, BrushShape::Square, 27}, {Tool::Fill, 2, BrushShape::Round, 2},
        {Tool::Airbrush, 1, BrushShape::Round, 1}, {Tool::MaskPick, 3, BrushShape::Square, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaintKind(stateWith(c.tool, c.size, c.shape)), c.kind)
            << "tool " << int(c.tool) << " size " << c.size << " shape " << int(c.shape);
}

TEST(StampLine, ASingleStampIsExactlyTheFootprintOfTheOnesDigit)
{
    struct Case {
        int kind;
        Pixels pixels;
        int reachLow, reachHigh;
    };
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
        {23, disc, 1, 2}, // only the ones digit chooses the footprint
        {16, block(9, 9, 11, 11), 1, 1},
    };
    for (const Case& c : cases) {
        Surface stroke(74, 94, kBlack);
        StampLine(stroke, 10, 10, 10, 10, kWhite, c.kind);
        EXPECT_EQ(whitePixels(stroke), c.pixels) << "kind " << c.kind;
        EXPECT_EQ(FootprintOf(c.kind).reachLow, c.reachLow) << "kind " << c.kind;
        EXPECT_EQ(FootprintOf(c.kind).reachHigh, c.reachHigh) << "kind " << c.kind;
    }
    EXPECT_EQ(whitePixels([] {
                  Surface s(74, 94, kBlack);
                  StampLine(s, 10, 10, 10, 10, kWhite, 3);
                  return s;
              }()).size(),
              12u);
}

TEST(StampLine, FootprintsAreClippedAtThePicturesEdges)
{
    struct Case {
        int x, y, kind;
        Pixels pixels;
    };
    const Case cases[] = {
        {73, 93, 2, {{73, 93}}},
        {0, 0, 6, block(0, 0, 1, 1)},
        {0, 0, 3, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}}},
        {-5, 40, 6, {}},
        {74, 93, 1, {}},
    };
    for (const Case& c : cases) {
        Surface stroke(74, 94, kBlack);
        StampLine(stroke, c.x, c.y, c.x, c.y, kWhite, c.kind);
        EXPECT_EQ(whitePixels(stroke), c.pixels) << c.x << "," << c.y << " kind " << c.kind;
    }
}

TEST(StampLine, StepsAlongTheLongerAxisAndTheVerticalOneOnATie)
{
    struct Case {
        int x1, y1, x2, y2;
        Pixels pixels;
    };
    const Case cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}}, // from its own start, not mirrored
        {5, 5, 8, 8, {{5, 5}, {6, 6}, {7, 7}, {8, 8}}},
        {5, 5, 2, 8, {{5, 5}, {4, 6}, {3, 7}, {2, 8}}},
        {3, 7, 3, 4, {{3, 7}, {3, 6}, {3, 5}, {3, 4}}},
    };
    for (const Case& c : cases) {
        Surface stroke(74, 94, kBlack);
        StampLine(stroke, c.x1, c.y1, c.x2, c.y2, kWhite, 1);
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
    EXPECT_EQ(SplitColor(ColorRef(0x00C5C3C4)), (RgbChannels{0xC4, 0xC3, 0xC5}));
    EXPECT_EQ(SplitColor(ColorRef::rgb(0, 130, 132)), (RgbChannels{0, 130, 132}));
}

TEST(ColorRules, HueAndLightnessRules)
{
    const Ink hueOfRed{ColorRef::rgb(255, 0, 0), 100, 0};
    const Ink brighten{kBlack, 100, +0.017};
    const Ink darken{kBlack, 100, -0.017};
    const ColorRule hue = ColorRuleOf(13), lightness = ColorRuleOf(21);
    // Greys keep no hue and stay grey.
    for (int v : {0, 77, 128, 255})
        EXPECT_EQ(hue(ColorRef::rgb(v, v, v), hueOfRed), ColorRef::rgb(v, v, v)) << v;
    // A coloured pixel keeps its saturation and lightness.
    EXPECT_EQ(hue(ColorRef::rgb(0, 0, 255), hueOfRed), ColorRef::rgb(255, 0, 0));
    EXPECT_EQ(hue(ColorRef::rgb(0, 100, 0), Ink{ColorRef::rgb(0, 0, 200), 100, 0}), ColorRef::rgb(0, 0, 100));
    // A grey work colour has hue -1, which the model turns like 359 degrees.
    const ColorRef asHueMinus1 = hue(ColorRef::rgb(0, 0, 255), Ink{ColorRef::rgb(9, 9, 9), 100, 0});
    EXPECT_EQ(asHueMinus1, HSLToRGB(HSLColor{359, 1, 0.5}));
    EXPECT_EQ(asHueMinus1, ColorRef::rgb(255, 0, 4));

    EXPECT_EQ(lightness(kBlack, brighten), ColorRef::rgb(4, 4, 4));
    EXPECT_EQ(lightness(kWhite, brighten), kWhite);
    EXPECT_EQ(lightness(kBlack, darken), kBlack);
    EXPECT_EQ(lightness(ColorRef::rgb(4, 4, 4), darken), kBlack);
    // Pens of kind 0 to 9 blend.
    EXPECT_EQ(ColorRuleOf(3)(kBlack, Ink{kWhite, 50, 0}), ColorRef::rgb(128, 128, 128));
}

TEST(ApplyStroke, ChangesStampedPixelsTheMaskAllowsAndThePreviousApplicationLeft)
{
    EditorBuffers buffers = blankBuffers();
    Surface view(74, 94, kBlack);
    buffers.MaskBuffer.setPixel(11, 10, kBlack);       // protected
    buffers.PrevStrokeBuffer.setPixel(12, 10, kWhite); // painted by the previous application
    StampLine(buffers.StrokeBuffer, 10, 10, 13, 10, kWhite, 1);
    ApplyStroke(view, buffers, Ink{kWhite, 100, 0}, 10, 10, 13, 10, 1);
    EXPECT_EQ(whitePixels(view), (Pixels{{10, 10}, {13, 10}}));
    // The stroke now holds the masked stamp, and the previous stroke a copy of it.
    EXPECT_EQ(whitePixels(buffers.StrokeBuffer), (Pixels{{10, 10}, {12, 10}, {13, 10}}));
    EXPECT_EQ(whitePixels(buffers.PrevStrokeBuffer), whitePixels(buffers.StrokeBuffer));
}

TEST(ApplyStroke, ScansOnlyTheRectangleWidenedByTheReach)
{
    EditorBuffers buffers = blankBuffers();
    Surface view(74, 94, kBlack);
    StampLine(buffers.StrokeBuffer, 20, 20, 20, 20, kWhite, 3); // the disc reaches 19..22
    StampLine(buffers.StrokeBuffer, 40, 40, 40, 40, kWhite, 1); // outside the rectangle
    ApplyStroke(view, buffers, Ink{kWhite, 100, 0}, 20, 20, 20, 20, 3);
    EXPECT_EQ(countOf(view, kWhite), 12);
    EXPECT_EQ(view.pixel(40, 40), kBlack);
}

TEST(ApplyStroke, ARectangleOutsideThePictureChangesNothing)
{
    EditorBuffers buffers = blankBuffers();
    Surface view(74, 94, kBlack);
    StampLine(buffers.StrokeBuffer, -30, -30, 200, 300, kWhite, 6);
    ApplyStroke(view, buffers, Ink{kWhite, 100, 0}, -3000, -3000, -1000, -2000, 6);
    EXPECT_TRUE(allOf(view, kBlack));
}

TEST(RefreshRect, WidensByTheReachMakesRightAndBottomExclusiveAndLimits)
{
    struct Case {
        std::array<int, 4> X, Y;
        int kind;
        PixelRect expected;
    };
    const Case cases[] = {
        {{10, 10, 12, 15}, {5, 6, 6, 9}, 1, {10, 5, 16, 10}},
        {{10, 10, 12, 15}, {5, 6, 6, 9}, 3, {9, 4, 18, 12}},
        {{10, 10, 12, 15}, {5, 6, 6, 9}, 26, {9, 4, 17, 11}},
        {{-4, 0, 3, 80}, {-1, 2, 90, 100}, 2, {0, 0, 74, 94}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RefreshRect(c.X, c.Y, c.kind), c.expected) << "kind " << c.kind;
    std::array<int, 4> a{5, -2, 9, 0};
    SortFour(a);
    EXPECT_EQ(a, (std::array<int, 4>{-2, 0, 5, 9}));
}
