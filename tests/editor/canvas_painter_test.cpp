/*
 * Drives CanvasPainter with presses, moves and releases in picture coordinates, then compares the
 * 74 x 94 view with what the tool, shape, brush, transparency and mask should yield. The fixture
 * makes the stroke buffers from the view before any event is sent; a test then chooses a tool,
 * sends a drag and reads the view. The host passed to the painter records refreshes, shown points
 * and picked colours, so these can be checked as well. Several expected pictures are stamped on a
 * separate surface with the shape and line routines, or computed with the colour rules, rather
 * than written out by hand.
 */
#include "editor/CanvasPainter.h"
#include "editor/Shapes.h"
#include "EditorFixtures.h"
#include "SurfaceChecks.h"
#include "companion/APIravlo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Button values are bits, so a move with two buttons held is written as kLeft | kRight.
constexpr int kLeft = 1, kRight = 2, kMiddle = 4;
// White blended over black at transparency 50 gives 127.5 per channel, which comes out as 128.
const ColorRef kGrey128 = ColorRef::rgb(128, 128, 128);

// Stands in for the window around the canvas. Lists keep the order of the calls, while the two
// points keep just the latest value and start at -99, a position no test uses, so a point that was
// never shown is noticeable.
class RecordingHost : public PaintHost {
public:
    void RefreshCanvas(const PixelRect& rect) override { refreshed.push_back(rect); }
    void ShowCurrentPoint(PicturePoint p) override { current = p; }
    void ShowStartPoint(PicturePoint p) override { start = p; }
    void PickColor(ColorRef color) override { picked.push_back(color); }

    // Nothing empties this list within a test, so checks on its size count from the start of the
    // test.
    std::vector<PixelRect> refreshed;
    PicturePoint current{-99, -99};
    PicturePoint start{-99, -99};
    std::vector<ColorRef> picked;
};

// The test framework builds a new fixture for each test, so pixels, mask and recordings never
// carry over between tests. Loops inside one test do share them and must reset what they rely on.
// The painter is declared last because members are built in declaration order and its constructor
// takes the ones above.
class Painting : public ::testing::Test {
protected:
    Surface view{74, 94, kBlack};
    EditorBuffers buffers;
    EditorState state;
    APIravlo library;
    RecordingHost host;
    CanvasPainter painter{view, buffers, state, library, host};

    void SetUp() override
    {
        // The buffers take their content from the view, so this has to run before the first mouse
        // event.
        CreateBuffers(buffers, view, 74, 94);
        state.paintColor = kWhite;
        // At 100 the pen replaces a pixel with the paint colour outright; tests that need to count
        // blends lower it to 50.
        state.transparency = 100;
    }
    // Leaves paint colour and transparency as they were, so a value set before a loop holds
    // through all its rounds.
    void choose(Tool tool, Shape shape, int size = 1, BrushShape brush = BrushShape::Round)
    {
        state.tool = tool;
        state.shape = shape;
        state.brushSize = size;
        state.brushShape = brush;
    }
    // A left-button drag through the points: press at the first, a move to each, release at the last.
    void drag(const std::vector<PicturePoint>& points)
    {
        painter.MouseDown(kLeft, points.front());
        // Starts at the second point: with a single point no move is sent and the drag is a plain
        // click.
        for (size_t i = 1; i < points.size(); ++i)
            painter.MouseMove(kLeft, points[i]);
        // The release repeats the last position, so it adds no new segment of its own.
        painter.MouseUp(kLeft, points.back());
    }
    // Black in the mask bars painting at that pixel; ClearMask lifts it again.
    void protect(int x, int y) { buffers.MaskBuffer.setPixel(x, y, kBlack); }
};

// Both ends are included and the row may run either way: horizontal(29, 10, 40) starts at x 29 and
// counts down to 10. Neighbouring points are one pixel apart, which is what makes a drag through
// them slow.
std::vector<PicturePoint> horizontal(int from, int to, int y)
{
    std::vector<PicturePoint> points;
    for (int x = from; from <= to ? x <= to : x >= to; x += from <= to ? 1 : -1)
        points.push_back({x, y});
    return points;
}

} // namespace

TEST_F(Painting, MappingAPointShowsItAndClearsTheStrokeBuffers)
{
    const Surface made = buffers.PrevStrokeBuffer; // the copy of the view the buffers were made from
    // Both buffers get white pixels first, since clearing an already black buffer would prove
    // nothing.
    buffers.StrokeBuffer.fill(kWhite);
    buffers.PrevStrokeBuffer.setPixel(3, 3, kWhite);
    const Surface prev = buffers.PrevStrokeBuffer;
    // With the freehand line the previous stroke is kept.
    EXPECT_EQ(painter.MapMousePoint({0, 94}), (PicturePoint{0, 94}));
    // Row 94 lies one below the last row, and the point is still shown and stored as it is, not
    // limited to the picture.
    EXPECT_EQ(host.current, (PicturePoint{0, 94}));
    EXPECT_EQ(painter.CurrentPoint(), (PicturePoint{0, 94}));
    EXPECT_TRUE(allOf(buffers.StrokeBuffer, kBlack));
    EXPECT_EQ(buffers.PrevStrokeBuffer, prev);

    // Any shape but the freehand line would do to show the other branch; here the straight line
    // drops the previous stroke as well.
    state.shape = Shape::Line;
    painter.MapMousePoint({10, 10});
    EXPECT_TRUE(allOf(buffers.PrevStrokeBuffer, kBlack));
    EXPECT_EQ(made.width(), 74);
}

// Sizes 1 to 3 give one pixel, a 2 x 2 block and, for size 3, either a 4 x 4 disc without its
// corners (16 - 4 = 12) or a 3 x 3 block. Size 4 falls back to a single pixel with either brush.
TEST_F(Painting, AClickWithThePenChangesExactlyTheFootprint)
{
    struct Case {
        int size;
        BrushShape brush;
        PicturePoint at;
        int changed;
    };
    // The last two cases clip at the picture's corners. The 2 x 2 block at (73, 93) reaches right
    // and down, so one pixel of four is inside; the 3 x 3 block is centred, so at (0, 0) four of
    // nine are.
    const Case cases[] = {
        {1, BrushShape::Round, {20, 20}, 1},  {2, BrushShape::Round, {20, 20}, 4},
        {3, BrushShape::Round, {20, 20}, 12}, {3, BrushShape::Square, {20, 20}, 9},
        {4, BrushShape::Round, {20, 20}, 1},  {4, BrushShape::Square, {20, 20}, 1},
        {2, BrushShape::Round, {73, 93}, 1},  {3, BrushShape::Square, {0, 0}, 4},
    };
    for (const Case& c : cases) {
        view.fill(kBlack);
        choose(Tool::Pen, Shape::Freehand, c.size, c.brush);
        drag({c.at});
        EXPECT_EQ(countOf(view, kWhite), c.changed) << "size " << c.size << " at " << c.at.x << "," << c.at.y;
        // Together with the white count this shows that no third colour appeared anywhere.
        EXPECT_EQ(countOf(view, kBlack), 74 * 94 - c.changed);
    }
}

// Uses the press alone, because a freehand dab is painted at once and does not wait for the
// release.
TEST_F(Painting, AClickWithEachToolChangesThePixelByItsColourRule)
{
    struct Case {
        Tool tool;
        ColorRef paint;
        int t;
        ColorRef under, expected;
    };
    const ColorRef grey90 = ColorRef::rgb(90, 90, 90);
    // Brighten and Darken move each channel by 4 here and stop at white and black; their paint
    // colour is set to the opposite extreme to show that it has no influence.
    const Case cases[] = {
        {Tool::Pen, kWhite, 100, kBlack, kWhite},
        {Tool::Pen, kWhite, 50, kBlack, kGrey128},
        {Tool::HuePen, ColorRef::rgb(255, 0, 0), 100, ColorRef::rgb(0, 0, 255), ColorRef::rgb(255, 0, 0)},
        {Tool::HuePen, ColorRef::rgb(255, 0, 0), 100, grey90, grey90}, // a grey has no hue to change
        {Tool::Brighten, kBlack, 100, kBlack, ColorRef::rgb(4, 4, 4)},
        {Tool::Brighten, kBlack, 100, kWhite, kWhite},
        {Tool::Darken, kWhite, 100, ColorRef::rgb(4, 4, 4), kBlack},
        {Tool::Darken, kWhite, 100, kBlack, kBlack},
        // The tools that do not paint leave the pixel; the fill's area is another test's.
        {Tool::Airbrush, kWhite, 100, kBlack, kBlack},
        {Tool::MaskPick, kWhite, 100, kBlack, kBlack},
        {Tool::None, kWhite, 100, kBlack, kBlack},
    };
    for (const Case& c : cases) {
        // A varied background makes a stray change visible wherever it lands.
        view = patternPicture();
        view.setPixel(20, 30, c.under);
        const Surface before = view;
        choose(c.tool, Shape::Freehand);
        state.paintColor = c.paint;
        state.transparency = c.t;
        painter.MouseDown(kLeft, {20, 30});
        EXPECT_EQ(view.pixel(20, 30), c.expected) << "tool " << int(c.tool) << " under " << c.under.value;
        // Puts the one allowed change back, so a single comparison of whole pictures covers all
        // the other pixels.
        view.setPixel(20, 30, c.under);
        EXPECT_EQ(view, before) << "tool " << int(c.tool) << ": only the clicked pixel changes";
        // Ends the stroke, so the next case's press starts a new one.
        painter.MouseUp(kLeft, {20, 30});
    }
}

TEST_F(Painting, TheFirstDabRefreshesItsFootprintAndRecordsThatRectangle)
{
    choose(Tool::Pen, Shape::Freehand, 3, BrushShape::Round);
    painter.MouseDown(kLeft, {20, 30});
    ASSERT_EQ(host.refreshed.size(), 1u);
    // Right and bottom are exclusive. The 4 x 4 disc reaches one pixel left of and above the point
    // and two right of and below it: 20 gives 19 to 23, 30 gives 29 to 33.
    EXPECT_EQ(host.refreshed[0], (PixelRect{19, 29, 23, 33}));
    // The state keeps the dab's rectangle because the next segment's refresh must cover it too.
    EXPECT_EQ(state.PrevLeft, 19);
    EXPECT_EQ(state.PrevTop, 29);
    EXPECT_EQ(state.PrevRight, 23);
    EXPECT_EQ(state.PrevBottom, 33);
}

// Neighbouring segments share their joint, and wide brushes overlap even more. What the previous
// segment already covered must not be blended again, or the stroke would show lighter spots at the
// joints.
TEST_F(Painting, ASlowDragBlendsEachCrossedPixelOnceAndCrossingAgainBlendsAgain)
{
    state.transparency = 50;
    for (int size : {1, 2, 3}) {
        view.fill(kBlack);
        choose(Tool::Pen, Shape::Freehand, size, BrushShape::Square);
        // A pixel blended twice would be lighter than grey 128, so grey and black adding up to the
        // whole picture rules that out.
        drag(horizontal(10, 30, 40));
        // Every pixel the brush crossed is blended once, the joints between segments included.
        EXPECT_EQ(countOf(view, kGrey128) + countOf(view, kBlack), 74 * 94) << "size " << size;
        EXPECT_EQ(view.pixel(20, 40), kGrey128);
    }
    view.fill(kBlack);
    choose(Tool::Pen, Shape::Freehand);
    // The way back starts at 29, so the turning point 30 is sent once and no segment of zero
    // length arises.
    std::vector<PicturePoint> there = horizontal(10, 30, 40), back = horizontal(29, 10, 40);
    there.insert(there.end(), back.begin(), back.end());
    drag(there);
    // The second blend works on the pixel as it now stands, grey 128, not on its colour at the
    // press.
    const ColorRef twice = BlendColor(kWhite, kGrey128, 50);
    EXPECT_EQ(view.pixel(15, 40), twice);
    EXPECT_EQ(view.pixel(10, 40), twice);
    // The turning point and its neighbour belong to consecutive segments: once.
    EXPECT_EQ(view.pixel(30, 40), kGrey128);
    // Pixel 29 lies in four segments running: 28 to 29, 29 to 30 and the same two backwards. There
    // is no segment in between without it, so it is not blended a second time.
    EXPECT_EQ(view.pixel(29, 40), kGrey128);
}

// The points are far apart here, so the pixels between them have to come from the line routine.
TEST_F(Painting, AFastSegmentIsAWholeLineAndTheReleaseEndsTheStroke)
{
    state.transparency = 50;
    choose(Tool::Pen, Shape::Freehand);
    // The line is wider than high, so it has one pixel per column: x 10 to 20 makes 11.
    drag({{10, 10}, {20, 15}});
    EXPECT_EQ(countOf(view, kGrey128), 11);
    // A new drag starting on the old one's pixels blends them again.
    drag({{20, 15}, {22, 15}});
    // The release has to forget the last segment; otherwise (20, 15) would still count as covered
    // and stay at one blend.
    EXPECT_EQ(view.pixel(20, 15), BlendColor(kWhite, kGrey128, 50));
    EXPECT_EQ(view.pixel(21, 15), kGrey128);
}

TEST_F(Painting, EachSegmentRefreshesItsEndsAndThePreviousExtentWidenedByTheReach)
{
    choose(Tool::Pen, Shape::Freehand, 3, BrushShape::Round);
    painter.MouseDown(kLeft, {20, 30});
    painter.MouseMove(kLeft, {25, 32});
    ASSERT_EQ(host.refreshed.size(), 2u);
    // X sorted from 20, 25 and the dab's 19..23; Y from 30, 32 and 29..33.
    EXPECT_EQ(host.refreshed[1], (PixelRect{18, 28, 28, 36}));
    // After a segment the state holds the segment's bare ends, 20 and 25, without the widening
    // that the refresh got.
    EXPECT_EQ(state.PrevLeft, 20);
    EXPECT_EQ(state.PrevRight, 25);
    EXPECT_EQ(host.current, (PicturePoint{25, 32}));
}

TEST_F(Painting, ADragLeavingThePictureKeepsPaintingUpToItsEdge)
{
    choose(Tool::Pen, Shape::Freehand);
    // The points outside are used as they are, so the line keeps its true slope and is cut at the
    // edge. From (100, 50) to (-20, 60) it advances one column per pixel and so meets column 0
    // once.
    drag({{70, 50}, {100, 50}, {-20, 60}});
    EXPECT_EQ(view.pixel(73, 50), kWhite);
    int inColumn0 = 0;
    for (int y = 0; y < 94; ++y)
        inColumn0 += view.pixel(0, y) == kWhite;
    EXPECT_EQ(inColumn0, 1); // the way back crosses column 0 once
    // Refresh rectangles are cut to the picture too, even when an end of the segment lies outside
    // it.
    for (const PixelRect& r : host.refreshed) {
        EXPECT_GE(r.left, 0);
        EXPECT_LE(r.right, 74);
        EXPECT_LE(r.bottom, 94);
    }
}

// A chessboard mask puts protected and free pixels side by side under the 3 x 3 brush, for all 32
// pairs of tool and shape.
TEST_F(Painting, ProtectedPixelsStayUnderEveryPenAndShape)
{
    const Surface start = patternPicture();
    for (Tool tool : {Tool::Pen, Tool::HuePen, Tool::Brighten, Tool::Darken})
        for (Shape shape : {Shape::Freehand, Shape::Line, Shape::Rect, Shape::RectFilled, Shape::Circle,
                            Shape::CircleFilled, Shape::Ellipse, Shape::EllipseFilled}) {
            view = start;
            ClearMask(buffers);
            for (int x = 0; x < 74; ++x)
                for (int y = 0; y < 94; ++y)
                    if ((x + y) % 2 == 0)
                        protect(x, y);
            choose(tool, shape, 3, BrushShape::Square);
            state.paintColor = ColorRef::rgb(0, 0, 255);
            // The middle point gives the shapes a preview that must be taken back, so the mask is
            // tested while restoring as well as while painting.
            drag({{20, 20}, {25, 28}, {30, 36}});
            int changed = 0;
            for (int x = 0; x < 74; ++x)
                for (int y = 0; y < 94; ++y) {
                    // An assertion stops at the first wrong pixel, which keeps one mistake from
                    // printing thousands of lines.
                    if ((x + y) % 2 == 0)
                        ASSERT_EQ(view.pixel(x, y), start.pixel(x, y))
                            << "tool " << int(tool) << " shape " << int(shape) << " at " << x << "," << y;
                    else
                        changed += view.pixel(x, y) != start.pixel(x, y);
                }
            // Without this count the test would also pass if nothing had been painted at all.
            EXPECT_GT(changed, 0) << "tool " << int(tool) << " shape " << int(shape);
        }
}

// Two mistakes would show: blending on top of an earlier preview gives a lighter grey, and a
// preview not taken back leaves grey outside the final shape.
TEST_F(Painting, AFilledShapeBlendsEachPixelOnceAndShrinksWhenMovedBack)
{
    state.transparency = 50;
    for (Shape shape : {Shape::RectFilled, Shape::CircleFilled, Shape::EllipseFilled}) {
        view.fill(kBlack);
        choose(Tool::Pen, shape);
        // Grows to (40, 52) and then ends at the smaller (33, 44), so pixels outside the final box
        // must return to black.
        drag({{30, 40}, {32, 41}, {36, 48}, {40, 52}, {33, 44}});
        Surface stroke(74, 94, kBlack);
        // Only the press point and the last point count. The stamp serves as a stencil: white
        // where one blend is expected, black where the view must be untouched.
        ShapeOf(shape).stamp(stroke, {30, 40, 33, 44}, FootprintOf(1));
        for (int y = 0; y < 94; ++y)
            for (int x = 0; x < 74; ++x)
                ASSERT_EQ(view.pixel(x, y), stroke.pixel(x, y) == kWhite ? kGrey128 : kBlack)
                    << "shape " << int(shape) << " at " << x << "," << y;
    }
}

// Every preview has to start from the pixels as they were at the press. If it built on the preview
// before it, six moves would brighten or darken the square six times.
TEST_F(Painting, ShapesChangeThePressTimePixelsOnceWhateverTheNumberOfMoves)
{
    for (Tool tool : {Tool::HuePen, Tool::Brighten, Tool::Darken}) {
        view = patternPicture();
        const Surface start = view;
        choose(tool, Shape::RectFilled);
        state.paintColor = ColorRef::rgb(0, 200, 0);
        std::vector<PicturePoint> moves{{10, 10}};
        for (int i = 0; i < 6; ++i)
            moves.push_back({20, 20});
        drag(moves);
        // The rule and ink are derived from the same state the painter uses, so the expectation
        // follows the chosen tool.
        const ColorRule rule = PaintKindOf(state).colorRule;
        for (int y = 10; y <= 20; ++y)
            for (int x = 10; x <= 20; ++x)
                ASSERT_EQ(view.pixel(x, y), rule(start.pixel(x, y), InkOf(state))) << int(tool) << " " << x << "," << y;
        // The square includes both corners, 10 to 20, so (21, 21) is the first pixel diagonally
        // outside it.
        EXPECT_EQ(view.pixel(21, 21), start.pixel(21, 21));
    }
}

TEST_F(Painting, TheStraightLinesPreviewIsRestoredIncludingItsFootprintsReach)
{
    choose(Tool::Pen, Shape::Line, 3, BrushShape::Round);
    // The lines share just the press point: the horizontal preview has to vanish completely,
    // including the rows its wide footprint touched above and below row 10.
    drag({{10, 10}, {30, 10}, {10, 40}});
    Surface stroke(74, 94, kBlack);
    StampLine(stroke, 10, 10, 10, 40, kWhite, FootprintOf(3));
    // The view was black at the press, so the stamped line is the whole expected picture.
    EXPECT_EQ(view, stroke);
    // The start labels show the start point again after each move.
    EXPECT_EQ(host.start, (PicturePoint{10, 10}));
    EXPECT_EQ(host.current, (PicturePoint{10, 40}));
}

// Shortening a line along its own direction is the delicate case, since the old and new previews
// overlap and the extra length must be restored up to the footprint's edge. Three footprints and
// four directions are combined because a footprint may reach further to one side than to the
// other.
TEST_F(Painting, AWideStraightLineDraggedOutAndBackLeavesOnlyTheFinalLine)
{
    struct Brush {
        int size;
        BrushShape shape;
    };
    // The footprints wider than a pixel: the 2 x 2 block, the 4 x 4 disc, the 3 x 3 block.
    const Brush brushes[] = {{2, BrushShape::Round}, {3, BrushShape::Round}, {3, BrushShape::Square}};
    struct Way {
        const char* name;
        PicturePoint out, back;
    };
    const PicturePoint press{37, 47};
    // Each way goes out 10 pixels and comes back to 2 from the press, leaving 8 pixels of longer
    // line to restore.
    const Way ways[] = {
        {"down and back up", {37, 57}, {37, 49}},
        {"up and back down", {37, 37}, {37, 45}},
        {"right and back left", {47, 47}, {39, 47}},
        {"left and back right", {27, 47}, {35, 47}},
    };
    for (const Brush& b : brushes)
        for (const Way& w : ways) {
            // On a pattern, restoring must bring back the exact pixels; black would hide a restore
            // that merely fills with one colour.
            view = patternPicture();
            const Surface pressTime = view;
            choose(Tool::Pen, Shape::Line, b.size, b.shape);
            drag({press, w.out, w.back});

            Surface line(74, 94, kBlack);
            StampLine(line, press.x, press.y, w.back.x, w.back.y, kWhite, PaintKindOf(state).footprint());
            for (int y = 0; y < 94; ++y)
                for (int x = 0; x < 74; ++x)
                    ASSERT_EQ(view.pixel(x, y), line.pixel(x, y) == kWhite ? kWhite : pressTime.pixel(x, y))
                        << w.name << ", size " << b.size << (b.shape == BrushShape::Round ? " round" : " square")
                        << ", at " << x << "," << y;
        }
}

TEST_F(Painting, AGrowingCircleIsRefreshedOverItsNewBox)
{
    choose(Tool::Pen, Shape::Circle);
    painter.MouseDown(kLeft, {37, 47});
    painter.MouseMove(kLeft, {37, 67});
    // One entry means the press alone asked for no refresh, since a shape paints nothing until it
    // moves.
    ASSERT_EQ(host.refreshed.size(), 1u);
    const PixelRect r = host.refreshed[0];
    // A pixel painted outside the rectangle would be in the view but stay unseen on the screen.
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x)
            if (view.pixel(x, y) != kBlack)
                ASSERT_TRUE(x >= r.left && x < r.right && y >= r.top && y < r.bottom) << x << "," << y;
}

// Press and release at one point, without a move between them. The refresh list must stay empty
// through all six rounds.
TEST_F(Painting, AShapeDragThatNeverMovesPaintsNothing)
{
    for (Shape shape : {Shape::Line, Shape::Rect, Shape::CircleFilled})
        for (Tool tool : {Tool::Pen, Tool::HuePen}) {
            choose(tool, shape);
            drag({{30, 30}});
            EXPECT_TRUE(allOf(view, kBlack));
            EXPECT_TRUE(host.refreshed.empty());
        }
}

TEST_F(Painting, LightnessAndHuePensAlongAFreehandDrag)
{
    choose(Tool::Brighten, Shape::Freehand);
    drag({{5, 5}});
    EXPECT_EQ(view.pixel(5, 5), ColorRef::rgb(4, 4, 4));
    choose(Tool::Darken, Shape::Freehand);
    // Darkening by 4 undoes the brightening exactly: (4, 4, 4) goes back to black.
    drag({{5, 5}, {6, 5}});
    EXPECT_EQ(view.pixel(5, 5), kBlack);

    view.fill(ColorRef::rgb(90, 90, 90));
    // One blue pixel in a grey row. Pure blue and pure red share saturation and lightness, so
    // changing the hue alone gives exactly red.
    view.setPixel(12, 5, ColorRef::rgb(0, 0, 255));
    choose(Tool::HuePen, Shape::Freehand);
    state.paintColor = ColorRef::rgb(255, 0, 0);
    drag(horizontal(8, 14, 5));
    EXPECT_EQ(view.pixel(10, 5), ColorRef::rgb(90, 90, 90)); // grey stays grey
    EXPECT_EQ(view.pixel(12, 5), ColorRef::rgb(255, 0, 0));
}

TEST_F(Painting, TheFillFillsTheSeedsFourConnectedAreaOnRelease)
{
    // Two black areas meeting only at a corner: (10, 10) and (11, 11), in a white frame.
    view.fill(kWhite);
    // The rectangles take a position and a size: this one covers 0 to 10, the next 11 to 30. Their
    // corner pixels touch diagonally, which a four-connected fill must not cross.
    view.fillRect(QRect(0, 0, 11, 11), kBlack);
    view.fillRect(QRect(11, 11, 20, 20), kBlack);
    protect(5, 5); // the mask plays no part
    choose(Tool::Fill, Shape::Freehand);
    state.paintColor = ColorRef::rgb(0, 0, 200);
    state.transparency = 50;
    painter.MouseDown(kLeft, {5, 5});
    EXPECT_EQ(view.pixel(5, 5), kBlack); // nothing before the release
    painter.MouseMove(kLeft, {20, 20});
    // The release is in the other black area, yet the area of the press is filled: the press sets
    // the seed and the release merely starts the fill.
    painter.MouseUp(kLeft, {20, 20});
    // The fill colour is blended once with the colour under the seed and then used for the whole
    // area.
    const ColorRef f = BlendColor(state.paintColor, kBlack, 50);
    EXPECT_EQ(countOf(view, f), 11 * 11);
    EXPECT_EQ(view.pixel(5, 5), f);
    EXPECT_EQ(view.pixel(11, 11), kBlack);
    // A fill asks for the whole picture to be refreshed, not just the area it changed.
    EXPECT_EQ(host.refreshed.back(), (PixelRect{0, 0, 74, 94}));
    EXPECT_TRUE(allOf(buffers.PrevStrokeBuffer, kBlack));
}

TEST_F(Painting, AFillThatWouldNotChangeTheColourOrStartsOutsideDoesNothing)
{
    view = patternPicture();
    const Surface start = view;
    choose(Tool::Fill, Shape::Freehand);
    // The paint equals the seed's colour at transparency 100, so the fill would change nothing and
    // is skipped, refresh included.
    state.paintColor = view.pixel(8, 8);
    drag({{8, 8}});
    EXPECT_EQ(view, start);
    EXPECT_TRUE(host.refreshed.empty());
    state.paintColor = kWhite;
    // Column 74 is the first one past the right edge and -1 the one before the left.
    drag({{74, 20}});
    drag({{-1, 20}});
    EXPECT_EQ(view, start);
}

TEST_F(Painting, TheRightButtonPicksTheColourUnderThePointerWithAnyTool)
{
    view = patternPicture();
    for (Tool tool : {Tool::Pen, Tool::Fill, Tool::HuePen, Tool::Airbrush}) {
        choose(tool, Shape::Rect);
        painter.MouseDown(kRight, {12, 34});
        painter.MouseUp(kRight, {12, 34});
    }
    // Checked with an assertion because the next line reads the first entry. One pick per press
    // shows that the releases pick nothing.
    ASSERT_EQ(host.picked.size(), 4u);
    EXPECT_EQ(host.picked[0], view.pixel(12, 34));
    painter.MouseDown(kRight, {74, 34});
    painter.MouseDown(kRight, {3, -1});
    EXPECT_EQ(host.picked.size(), 4u); // nothing outside the picture
}

// Reading the undo picture back into the view is how undo works here. If a right or middle press
// kept the old undo picture, undoing would take away the line drawn before it.
TEST_F(Painting, EveryPressReplacesTheUndoPictureSoUndoingRightAfterChangesNothing)
{
    choose(Tool::Pen, Shape::Freehand);
    drag({{10, 10}, {20, 10}});
    const Surface painted = view;
    for (int button : {kRight, kMiddle}) {
        painter.MouseDown(button, {30, 30});
        painter.MouseUp(button, {30, 30});
        library.E_READUNDO(view, 0, 0, 74, 94);
        EXPECT_EQ(view, painted) << "button " << button;
    }
    // A pen press takes the picture before its dab.
    painter.MouseDown(kLeft, {40, 40});
    // The dab at (40, 40) disappears and the earlier line stays, so the undo picture was taken
    // between the two.
    library.E_READUNDO(view, 0, 0, 74, 94);
    EXPECT_EQ(view, painted);
}

TEST_F(Painting, HoldingLeftAndRightTogetherPaintsNothing)
{
    choose(Tool::Pen, Shape::Freehand);
    painter.MouseDown(kLeft, {10, 10});
    const Surface afterDab = view;
    // The press has already painted its dab; adding the right button stops the moves that follow
    // from extending it.
    painter.MouseMove(kLeft | kRight, {20, 10});
    painter.MouseMove(kLeft | kRight, {30, 10});
    EXPECT_EQ(view, afterDab);
}

TEST_F(Painting, MovesWithoutAButtonOnlyShowThePointerAsTheStartPoint)
{
    choose(Tool::Pen, Shape::Freehand);
    painter.MouseDown(kLeft, {10, 10});
    painter.MouseUp(kLeft, {10, 10});
    const Surface afterClick = view;
    painter.MouseMove(0, {50, 60});
    EXPECT_EQ(host.start, (PicturePoint{50, 60}));
    // The current point stays where the click left it, because a move without a button is not
    // mapped as a drawing point.
    EXPECT_EQ(host.current, (PicturePoint{10, 10}));
    EXPECT_EQ(view, afterClick);
}

TEST_F(Painting, APressShowsTheStartPointAndTheHiddenToolsDoNothingMore)
{
    for (Tool tool : {Tool::Airbrush, Tool::MaskPick, Tool::None}) {
        choose(tool, Shape::Freehand);
        drag({{10, 10}, {20, 20}});
        EXPECT_EQ(host.start, (PicturePoint{20, 20})); // the last move's pointer
        EXPECT_EQ(host.current, (PicturePoint{10, 10}));
        // The press stores its point for the hidden tools as well, and with no dab to widen it the
        // previous extent stays at that point.
        EXPECT_EQ(state.StartX, 10);
        EXPECT_EQ(state.PrevBottom, 10);
    }
    EXPECT_TRUE(allOf(view, kBlack));
}

TEST_F(Painting, WithoutBuffersNothingIsPaintedAndNothingBreaks)
{
    // The buffers are freed after the painter was built, so it has to notice their absence at each
    // event rather than once at the start.
    FreeBuffers(buffers);
    for (Shape shape : {Shape::Freehand, Shape::Line, Shape::CircleFilled}) {
        choose(Tool::Pen, shape);
        drag({{10, 10}, {20, 20}, {30, 25}});
    }
    EXPECT_TRUE(allOf(view, kBlack));
}
