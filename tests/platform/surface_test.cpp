/*
 * Checks the drawing surface against answers reached independently: pixel sets written out by hand
 * for small cases, and slow, plain reference code for larger ones. The helpers turn a surface into
 * a set of coordinates, flood it breadth first, and build on both to find what an outline shuts
 * in. The ellipse sweeps take their boxes from one shared list and draw both the outline and the
 * filled form on separate surfaces, so the two can be compared pixel by pixel. The tests share no
 * mutable state and can run in any order.
 */
#include "platform/Surface.h"
#include "platform/ui/SurfaceImage.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Scans the whole surface and collects the matching coordinates. The set sorts by x, then y, so
// results can be compared directly with literals written in another order; a colour that does not
// occur gives an empty set.
Pixels pixelsOf(const Surface& s, ColorRef c)
{
    Pixels result;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == c)
                result.insert({x, y});
    return result;
}

// The plain breadth-first fill the scanline fill must agree with.
void slowFill(Surface& s, int x, int y, ColorRef from, ColorRef to)
{
    // pixelAt has no value outside the surface, so the first comparison also rejects a seed out of
    // bounds. Equal colours must stop here too: a painted pixel would still look unpainted, and
    // neighbours would queue each other without end.
    if (s.pixelAt(x, y) != from || from == to)
        return;
    std::deque<std::pair<int, int>> queue{{x, y}};
    // Pixels are painted when they are queued, not when they are taken out. The new colour doubles
    // as the visited mark, so a pixel enters the queue at most once.
    s.setPixel(x, y, to);
    while (!queue.empty()) {
        const auto [px, py] = queue.front();
        queue.pop_front();
        // The element type of the list comes from the spelled-out std::pair; the bare braces after
        // it convert to that type.
        for (const auto& [nx, ny] : {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}})
            if (s.pixelAt(nx, ny) == from) {
                s.setPixel(nx, ny, to);
                queue.push_back({nx, ny});
            }
    }
}

// Pixels of the surface that are not `pen` and cannot be reached from its border without
// crossing a `pen` pixel (moving horizontally and vertically): what an outline encloses.
Pixels enclosedBy(const Surface& s, ColorRef pen)
{
    // Works on a separate map, so the colours of the input other than the pen do not matter: white
    // marks the pen, black marks a pixel not yet reached from the border.
    Surface marks(s.width(), s.height(), kBlack);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == pen)
                marks.setPixel(x, y, kWhite);
    // Must differ from both black and white, or reached pixels could not be told from walls or
    // from enclosed ones.
    const ColorRef outside{0x0000FF};
    // The whole border is tried as seeds because an outline touching the edge can split the
    // outside into several areas. Seeds on a wall or in an area already reached return at once.
    for (int x = 0; x < s.width(); ++x) {
        slowFill(marks, x, 0, kBlack, outside);
        slowFill(marks, x, s.height() - 1, kBlack, outside);
    }
    for (int y = 0; y < s.height(); ++y) {
        slowFill(marks, 0, y, kBlack, outside);
        slowFill(marks, s.width() - 1, y, kBlack, outside);
    }
    // What is still black was not reached from any border pixel, so it is enclosed.
    return pixelsOf(marks, kBlack);
}

// These three must stay different from each other, since the ellipse tests tell outline, interior
// and untouched pixels apart by colour alone.
constexpr ColorRef kPen{0x000000};
constexpr ColorRef kBrush{0x3366CC};
constexpr ColorRef kPaper{0xFFFFFF};

// An ellipse drawn in a box of w x h placed with a margin of 2 on every side.
struct EllipseCase {
    int w, h;
    Surface outline, filled;
    int left() const { return 2; }
    int top() const { return 2; }
    // The right and bottom edges are exclusive. With w = 5 the box covers columns 2 to 6 and
    // right() is 7, so the last column is right() - 1.
    int right() const { return 2 + w; }
    int bottom() const { return 2 + h; }
    // The 4 extra pixels each way leave paper around the box. A pixel drawn just outside the box
    // therefore shows up instead of being clipped, and the outside stays one connected area around
    // the outline.
    EllipseCase(int width, int height)
        : w(width), h(height), outline(width + 4, height + 4, kPaper), filled(width + 4, height + 4, kPaper)
    {
        outline.ellipseOutline(left(), top(), right(), bottom(), kPen);
        filled.ellipseFilled(left(), top(), right(), bottom(), kPen, kBrush);
    }
};

// Lists the 33 x 33 small boxes, which cover the mixes of odd and even sides and the
// one-pixel-wide cases, then five larger or very thin ones.
std::vector<std::pair<int, int>> ellipseSizes()
{
    std::vector<std::pair<int, int>> sizes;
    for (int w = 1; w <= 33; ++w)
        for (int h = 1; h <= 33; ++h)
            sizes.push_back({w, h});
    for (const auto& s : {std::pair{74, 94}, {88, 88}, {120, 7}, {5, 160}, {200, 199}})
        sizes.push_back(s);
    return sizes;
}

std::string sizeName(int w, int h)
{
    return std::to_string(w) + "x" + std::to_string(h);
}

} // namespace

TEST(Surface, PixelsKeepTheirExactValue)
{
    Surface s(3, 2, kWhite);
    // Values whose bytes differ reveal swapped channels: 0x123456 with its outer bytes exchanged
    // would come back as 0x563412.
    for (const uint32_t v : {0x000000u, 0x123456u, 0xFEDCBAu, 0x0000FFu, 0xFF0000u, 0x010203u}) {
        s.setPixel(1, 1, ColorRef(v));
        EXPECT_EQ(s.pixel(1, 1).value, v);
    }
    // Red in the low byte is red on screen.
    s.setPixel(0, 0, ColorRef(0x0000FF));
    // qRgb keeps red in the third byte from the bottom while ColorRef keeps it in the lowest, so
    // the conversion has to reorder the channels.
    EXPECT_EQ(ImageOf(s).pixel(0, 0), qRgb(255, 0, 0));
}

TEST(Surface, OutsideWritesAreDroppedAndReadsGiveNothing)
{
    Surface s(4, 3, kWhite);
    const Surface before = s;
    // Valid coordinates run from 0 to 3 and from 0 to 2, so the first four points lie exactly one
    // step past each edge.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {-100000, 100000}})
        s.setPixel(x, y, kBlack);
    EXPECT_EQ(s, before);
    EXPECT_FALSE(s.pixelAt(4, 0));
    EXPECT_FALSE(s.pixelAt(0, -1));
    // Outside the surface pixel() answers black, which looks the same as a real black pixel.
    // Callers that must know the difference need pixelAt().
    EXPECT_EQ(s.pixel(-1, -1), kBlack);
    EXPECT_EQ(s.pixelAt(3, 2), kWhite);
}

TEST(Surface, FromImageAndAssignTakeTheImagesPixelsAndSize)
{
    // This format takes three bytes a pixel, and QImage pads rows to a multiple of four bytes. A
    // row here has 6 bytes of pixels in 8 bytes of storage, so reading the rows as one packed run
    // would spoil the second.
    QImage image(2, 2, QImage::Format_RGB888);
    image.setPixel(0, 0, qRgb(1, 2, 3));
    image.setPixel(1, 0, qRgb(255, 0, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(9, 8, 7));
    Surface s = SurfaceOf(image);
    ASSERT_EQ(s.width(), 2);
    ASSERT_EQ(s.height(), 2);
    EXPECT_EQ(s.pixel(0, 0), ColorRef::rgb(1, 2, 3));
    EXPECT_EQ(s.pixel(1, 0), ColorRef(0x0000FF));
    EXPECT_EQ(s.pixel(0, 1), ColorRef(0xFF0000));
    EXPECT_EQ(s.pixel(1, 1), ColorRef::rgb(9, 8, 7));
}

TEST(Surface, FillRectIsClippedAndInclusiveOfItsQRect)
{
    Surface s(5, 4, kWhite);
    s.fillRect(QRect(3, 2, 10, 10), kBlack); // reaches past the right and bottom edges
    // The last column of a QRect is x + width - 1, here -5 + 6 - 1 = 0, and the same holds for the
    // rows.
    s.fillRect(QRect(-5, -5, 6, 6), ColorRef(0x00FF00)); // covers only (0, 0)
    EXPECT_EQ(pixelsOf(s, kBlack), (Pixels{{3, 2}, {4, 2}, {3, 3}, {4, 3}}));
    EXPECT_EQ(pixelsOf(s, ColorRef(0x00FF00)), (Pixels{{0, 0}}));
}

TEST(Surface, EveryRasterOperationCombinesSourceAndDestination)
{
    // With these operands the seven results all differ from one another and from dst, so no
    // operation can pass for another. For example SrcErase gives 0x0A220C, SrcInvert 0x5A663C and
    // SrcAnd 0x0511C0. The masks drop the top byte that ~ sets in a 32-bit value.
    const uint32_t src = 0x0F33CC, dst = 0x5555F0;
    const struct { Rop rop; uint32_t result; } cases[] = {
        {Rop::SrcCopy, src},
        {Rop::Whiteness, 0xFFFFFF},
        {Rop::Blackness, 0x000000},
        {Rop::NotSrcCopy, ~src & 0xFFFFFF},
        {Rop::SrcErase, src & ~dst & 0xFFFFFF},
        {Rop::SrcInvert, src ^ dst},
        {Rop::SrcAnd, src & dst},
    };
    const Surface source(2, 2, ColorRef(src));
    for (const auto& c : cases) {
        Surface target(3, 3, ColorRef(dst));
        // The 2 x 2 block covers (1, 1) to (2, 2) of the 3 x 3 target, which leaves (0, 0) as a
        // witness that nothing outside it changed.
        target.bitBlt(1, 1, 2, 2, &source, 0, 0, c.rop);
        EXPECT_EQ(target.pixel(2, 2).value, c.result) << int(c.rop);
        EXPECT_EQ(target.pixel(0, 0).value, dst) << "outside the block, rop " << int(c.rop);
        // Four pixels carry the result. Were the result equal to dst, the five pixels around the
        // block would match as well, which makes nine.
        EXPECT_EQ(pixelsOf(target, ColorRef(c.result)).size(), c.result == dst ? 9u : 4u) << int(c.rop);
    }
}

TEST(Surface, WhitenessAndBlacknessNeedNoSource)
{
    Surface s(4, 4, ColorRef(0x123456));
    // The two blocks split the surface into a left and a right half of 2 x 4 = 8 pixels each.
    s.bitBlt(0, 0, 2, 4, nullptr, 0, 0, Rop::Whiteness);
    s.bitBlt(2, 0, 2, 4, nullptr, 0, 0, Rop::Blackness);
    EXPECT_EQ(pixelsOf(s, kWhite).size(), 8u);
    EXPECT_EQ(pixelsOf(s, kBlack).size(), 8u);
    const Surface before = s;
    s.bitBlt(0, 0, 4, 4, nullptr, 0, 0, Rop::SrcCopy); // a copy without a source does nothing
    EXPECT_EQ(s, before);
}

TEST(Surface, CopyOntoItselfReadsTheOldPixels)
{
    Surface s(5, 1, kWhite);
    for (int x = 0; x < 5; ++x)
        s.setPixel(x, 0, ColorRef(uint32_t(x + 1)));
    s.bitBlt(1, 0, 4, 1, &s, 0, 0, Rop::SrcCopy); // shift right by one, overlapping
    // Copying in place from left to right would read pixels already overwritten and smear the
    // first one: 1, 1, 1, 1, 1.
    const uint32_t expected[] = {1, 1, 2, 3, 4};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(s.pixel(x, 0).value, expected[x]) << x;

    // The opposite shift breaks the opposite order: copying in place from right to left would give
    // 4, 4, 4, 4, 4. The two shifts together rule out one fixed direction. The last pixel is
    // outside the block and keeps its 4.
    s.bitBlt(0, 0, 4, 1, &s, 1, 0, Rop::SrcCopy); // and back left
    const uint32_t back[] = {1, 2, 3, 4, 4};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(s.pixel(x, 0).value, back[x]) << x;
}

TEST(Surface, InvertingOntoItself)
{
    Surface s(3, 3, ColorRef(0x00FF00));
    s.setPixel(1, 1, ColorRef(0x123456));
    Surface inverted = s;
    inverted.bitBlt(0, 0, 3, 3, &inverted, 0, 0, Rop::NotSrcCopy);
    EXPECT_EQ(inverted.pixel(0, 0), ColorRef(0xFF00FF));
    EXPECT_EQ(inverted.pixel(1, 1), ColorRef(0xEDCBA9));
    // Inverting twice must restore the picture exactly, including any bits that the comparison
    // looks at beyond the three colour bytes.
    inverted.bitBlt(0, 0, 3, 3, &inverted, 0, 0, Rop::NotSrcCopy);
    EXPECT_EQ(inverted, s);

    s.bitBlt(0, 0, 3, 3, &s, 0, 0, Rop::SrcInvert); // x ^ x
    EXPECT_EQ(pixelsOf(s, kBlack).size(), 9u);
}

TEST(Surface, BlocksAreClippedToBothSurfaces)
{
    Surface source(3, 3, kBlack);
    // Destination partly outside: only the pixels that land inside change.
    Surface target(4, 4, kWhite);
    // The block spans columns 2 to 4 and rows -1 to 1; columns 2 to 3 and rows 0 to 1 remain after
    // clipping.
    target.bitBlt(2, -1, 3, 3, &source, 0, 0, Rop::SrcCopy);
    EXPECT_EQ(pixelsOf(target, kBlack), (Pixels{{2, 0}, {3, 0}, {2, 1}, {3, 1}}));
    // Source partly outside: pixels with no source pixel stay.
    Surface other(4, 4, kWhite);
    // Target pixel (x, y) reads source pixel (x + 1, y + 2). The source ends at 2 both ways, so
    // only x = 0 and 1 with y = 0 have something to read.
    other.bitBlt(0, 0, 4, 4, &source, 1, 2, Rop::SrcCopy);
    EXPECT_EQ(pixelsOf(other, kBlack), (Pixels{{0, 0}, {1, 0}}));
    // Far away or empty blocks change nothing.
    Surface untouched(4, 4, kWhite);
    untouched.bitBlt(1000000, 0, 5, 5, &source, 0, 0, Rop::SrcCopy);
    untouched.bitBlt(0, 0, -3, 2, &source, 0, 0, Rop::SrcCopy);
    untouched.bitBlt(0, 0, 2, 2, &source, -2000000000, 0, Rop::SrcCopy);
    // 2000000000 + 2000000000 does not fit in a 32-bit int, so clipping must not form the far edge
    // as a plain int sum.
    untouched.bitBlt(2000000000, 2000000000, 2000000000, 2000000000, nullptr, 0, 0, Rop::Blackness);
    EXPECT_EQ(pixelsOf(untouched, kWhite).size(), 16u);
}

TEST(Surface, ReplacingTheWholeContentGivesItANewStamp)
{
    Surface source(3, 3, kBlack);
    Surface partly(3, 3, kWhite);
    const uint64_t first = partly.contentStamp();
    // These three calls together turn all nine pixels black, yet no single one covers the surface.
    // The stamp follows whole replacements, not the pixel values.
    partly.bitBlt(0, 0, 2, 3, &source, 0, 0, Rop::SrcCopy);
    partly.setPixel(2, 2, kBlack);
    partly.fillRect(QRect(0, 0, 3, 2), kBlack);
    EXPECT_EQ(partly.contentStamp(), first) << "drawing on part of a picture keeps it";
    const Surface copy = partly;
    EXPECT_EQ(copy.contentStamp(), first) << "a copy holds the same content";
    // A surface built separately gets its own stamp even with equal size and colour, so equal
    // pixels do not imply equal stamps.
    EXPECT_NE(Surface(3, 3, kWhite).contentStamp(), first);

    // The surface handed to these is already black all over, so filling it or copying black onto
    // it changes no pixel. The new stamp has to come from the replacement itself.
    const std::function<void(Surface&)> replacements[] = {
        [&](Surface& s) { s.bitBlt(0, 0, 3, 3, &source, 0, 0, Rop::SrcCopy); },
        [](Surface& s) { s.fill(kBlack); },
        [](Surface& s) { s.reset(3, 3); },
        [&](Surface& s) { s = SurfaceOf(ImageOf(source)); },
        [](Surface& s) { s.markNewContent(); },
    };
    std::set<uint64_t> stamps{first};
    for (const auto& replace : replacements) {
        Surface s = partly;
        replace(s);
        // insert reports false for a stamp already in the set, so each one is checked against the
        // starting stamp and against those of the earlier replacements.
        EXPECT_TRUE(stamps.insert(s.contentStamp()).second) << "each replacement is a content of its own";
    }
}

TEST(FloodFill, FillsTheFourConnectedAreaOfTheSeed)
{
    // Two white areas touching only at a corner stay separate.
    //   . . # .
    //   . . # .
    //   # # . .
    //   . . . .
    Surface s(4, 4, kWhite);
    for (const auto& [x, y] : {std::pair{2, 0}, {2, 1}, {0, 2}, {1, 2}})
        s.setPixel(x, y, kBlack);
    // The fill reaches (1, 1) but must not step diagonally to (2, 2), which is white as well.
    s.floodFillSurface(0, 0, kWhite, ColorRef(0x0000FF));
    EXPECT_EQ(pixelsOf(s, ColorRef(0x0000FF)), (Pixels{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    // 16 pixels less 4 black and 4 filled leave 8.
    EXPECT_EQ(pixelsOf(s, kWhite).size(), 8u);
}

TEST(FloodFill, DoesNothingWhenTheSeedCannotStart)
{
    Surface s(3, 3, kWhite);
    s.setPixel(1, 1, kBlack);
    const Surface before = s;
    s.floodFillSurface(1, 1, kWhite, kBlack);   // seed not of the surface colour
    s.floodFillSurface(-1, 0, kWhite, kBlack);  // seed outside
    s.floodFillSurface(3, 3, kWhite, kBlack);
    s.floodFillSurface(0, 0, kWhite, kWhite);   // fill equals the surface colour
    EXPECT_EQ(s, before);
}

TEST(FloodFill, Winding)
{
    // A spiral corridor: the fill must follow runs that go up and come back down.
    const char* rows[] = {
        "#########",
        "#.......#",
        "#.#####.#",
        "#.#...#.#",
        "#.#.#.#.#",
        "#.#.#...#",
        "#.#.#####",
        "#...#....",
    };
    Surface s(9, 8, kWhite);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 9; ++x)
            if (rows[y][x] == '#')
                s.setPixel(x, y, kBlack);
    Surface slow = s;
    // The corridor is a closed ring: from (3, 7) it leads up column 3 and also left along row 7,
    // and both ways meet. The four white pixels at the lower right lie behind the wall and must
    // stay white.
    s.floodFillSurface(3, 7, kWhite, kBrush);
    slowFill(slow, 3, 7, kWhite, kBrush);
    EXPECT_EQ(s, slow);
    EXPECT_EQ(pixelsOf(s, kWhite), (Pixels{{5, 7}, {6, 7}, {7, 7}, {8, 7}}));
}

TEST(FloodFill, AgreesWithAPlainFillOnRandomPictures)
{
    // A fixed seed gives the same pictures on each run, so the round number in a failure message
    // is enough to reproduce it.
    std::mt19937 random(7);
    const ColorRef palette[] = {kWhite, kBlack, ColorRef(0x00FF00)};
    for (int round = 0; round < 300; ++round) {
        const int w = 1 + int(random() % 20), h = 1 + int(random() % 20);
        Surface s(w, h);
        // Odd rounds use two colours, which gives larger connected areas; even rounds use three,
        // which breaks the picture up more.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                s.setPixel(x, y, palette[random() % (round % 2 ? 2 : 3)]);
        const int x = int(random() % unsigned(w)), y = int(random() % unsigned(h));
        Surface fast = s, slow = s;
        // The colour to replace is read from the seed itself and the brush is not in the palette,
        // so the fill has work to do in each round.
        fast.floodFillSurface(x, y, s.pixel(x, y), kBrush);
        slowFill(slow, x, y, s.pixel(x, y), kBrush);
        ASSERT_EQ(fast, slow) << "round " << round;
    }
}

TEST(Ellipse, SmallBoxesExactly)
{
    const struct {
        int w, h;
        // A case needs h strings of w characters, because the loops below index them without a
        // check.
        std::vector<const char*> rows; // the box only: # outline, o interior, . untouched
    } cases[] = {
        {1, 1, {"#"}},
        {1, 4, {"#", "#", "#", "#"}},
        {4, 1, {"####"}},
        {2, 2, {"##", "##"}},
        {2, 3, {"##", "##", "##"}},
        {3, 3, {".#.", "#o#", ".#."}},
        {4, 4, {".##.", "#oo#", "#oo#", ".##."}},
        {5, 5, {".###.", "#ooo#", "#ooo#", "#ooo#", ".###."}},
        {6, 3, {".####.", "#oooo#", ".####."}},
        {7, 7, {"..###..", ".#ooo#.", "#ooooo#", "#ooooo#", "#ooooo#", ".#ooo#.", "..###.."}},
        // Flat boxes: the pixel nearest the curve in each column where it runs flat and in each
        // row where it runs steep, without a pixel the curve does not need to stay joined.
        {7, 4, {".#####.", "#ooooo#", "#ooooo#", ".#####."}},
        {13, 4, {"..#########..", "##ooooooooo##", "##ooooooooo##", "..#########.."}},
        {19, 10, {".....#########.....",
                  "...##ooooooooo##...",
                  "..#ooooooooooooo#..",
                  ".#ooooooooooooooo#.",
                  "#ooooooooooooooooo#",
                  "#ooooooooooooooooo#",
                  ".#ooooooooooooooo#.",
                  "..#ooooooooooooo#..",
                  "...##ooooooooo##...",
                  ".....#########....."}},
    };
    for (const auto& c : cases) {
        const EllipseCase e(c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const char want = c.rows[size_t(y)][x];
                const ColorRef filled = e.filled.pixel(e.left() + x, e.top() + y);
                const ColorRef outline = e.outline.pixel(e.left() + x, e.top() + y);
                EXPECT_EQ(filled, want == '#' ? kPen : want == 'o' ? kBrush : kPaper)
                    << sizeName(c.w, c.h) << " at " << x << "," << y;
                // The outline form leaves the interior alone, so an 'o' counts as paper here.
                EXPECT_EQ(outline, want == '#' ? kPen : kPaper) << sizeName(c.w, c.h) << " at " << x << "," << y;
            }
    }
}

TEST(Ellipse, TallBoxGivesTheFlatBoxTurnedOnItsSide)
{
    for (const auto& [w, h] : ellipseSizes()) {
        // Only boxes taller than wide are compared; a square would be compared with its own
        // transpose.
        if (h <= w)
            continue;
        const EllipseCase tall(w, h), flat(h, w);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Swapping x and y maps one box onto the other: column x of the tall box is row x
                // of the flat one.
                ASSERT_EQ(tall.outline.pixel(tall.left() + x, tall.top() + y), flat.outline.pixel(flat.left() + y, flat.top() + x))
                    << sizeName(w, h) << " at " << x << "," << y;
                ASSERT_EQ(tall.filled.pixel(tall.left() + x, tall.top() + y), flat.filled.pixel(flat.left() + y, flat.top() + x))
                    << sizeName(w, h) << " at " << x << "," << y;
            }
    }
}

TEST(Ellipse, StaysInsideItsBoxAndTouchesEverySide)
{
    for (const auto& [w, h] : ellipseSizes()) {
        const EllipseCase e(w, h);
        const Pixels outline = pixelsOf(e.outline, kPen);
        // One flag per side, set once some outline pixel lies on it. An ellipse that is too small
        // passes the bounds check below but leaves a flag unset.
        bool left = false, right = false, top = false, bottom = false;
        for (const auto& [x, y] : outline) {
            ASSERT_TRUE(x >= e.left() && x < e.right() && y >= e.top() && y < e.bottom())
                << sizeName(w, h) << " draws " << x << "," << y;
            left |= x == e.left();
            right |= x == e.right() - 1;
            top |= y == e.top();
            bottom |= y == e.bottom() - 1;
        }
        EXPECT_TRUE(left && right && top && bottom) << sizeName(w, h);
    }
}

TEST(Ellipse, IsSymmetricAboutBothMiddleLinesOfTheBox)
{
    for (const auto& [w, h] : ellipseSizes()) {
        const EllipseCase e(w, h);
        const Pixels outline = pixelsOf(e.outline, kPen);
        for (const auto& [x, y] : outline) {
            // Mirrors within the box. With w = 5 the columns are 2 to 6 and the sum is 2 + 7 - 1 =
            // 8, so 2 maps to 6 and the middle column 4 to itself.
            const int mx = e.left() + e.right() - 1 - x, my = e.top() + e.bottom() - 1 - y;
            ASSERT_TRUE(outline.count({mx, y}) && outline.count({x, my})) << sizeName(w, h) << " at " << x << "," << y;
        }
    }
}

TEST(Ellipse, OutlineIsAClosedCurveOnePixelWide)
{
    for (const auto& [w, h] : ellipseSizes()) {
        const EllipseCase e(w, h);
        const Pixels outline = pixelsOf(e.outline, kPen);
        // One piece when followed through the eight neighbours.
        Pixels reached{*outline.begin()};
        // The walk starts from the first outline pixel, so the outline must not be empty. A pixel
        // joins the list only when it is new to the reached set, which ends the loop.
        std::vector<std::pair<int, int>> todo{*outline.begin()};
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            for (int ny = y - 1; ny <= y + 1; ++ny)
                for (int nx = x - 1; nx <= x + 1; ++nx)
                    if (outline.count({nx, ny}) && reached.insert({nx, ny}).second)
                        todo.push_back({nx, ny});
        }
        EXPECT_EQ(reached, outline) << sizeName(w, h);
        // Boxes three pixels or more each way have a middle that the outline shuts in.
        const Pixels inside = enclosedBy(e.outline, kPen);
        if (w >= 3 && h >= 3) {
            // With an even side the division picks the lower of the two middle positions: for w =
            // 4 the columns are 2 to 5 and (2 + 6 - 1) / 2 = 3.
            EXPECT_TRUE(inside.count({(e.left() + e.right() - 1) / 2, (e.top() + e.bottom() - 1) / 2}))
                << sizeName(w, h);
        }
        // One pixel wide: every outline pixel borders the outside directly.
        for (const auto& [x, y] : outline) {
            bool bordersOutside = false;
            // A neighbour that is neither outline nor enclosed belongs to the outside. A pixel
            // without one would be a second layer behind the curve. Diagonal neighbours do not
            // count.
            for (const auto& n : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
                bordersOutside |= !outline.count(n) && !inside.count(n);
            ASSERT_TRUE(bordersOutside) << sizeName(w, h) << " at " << x << "," << y;
        }
    }
}

TEST(Ellipse, FilledFormIsTheOutlineInPenAndWhatItEnclosesInBrush)
{
    for (const auto& [w, h] : ellipseSizes()) {
        const EllipseCase e(w, h);
        EXPECT_EQ(pixelsOf(e.filled, kPen), pixelsOf(e.outline, kPen)) << sizeName(w, h);
        // In a box only one or two pixels wide or high each pixel touches the margin, so nothing
        // is enclosed and no brush pixel may appear.
        EXPECT_EQ(pixelsOf(e.filled, kBrush), enclosedBy(e.outline, kPen)) << sizeName(w, h);
    }
}

TEST(Ellipse, InteriorOfTheCircleOnePixelLargerCoversTheCircle)
{
    // A filled circle is painted as the interior of the circle one pixel larger on every side.
    // (Long thin ellipses cannot promise this: their tips reach the larger outline.)
    for (int d = 1; d <= 120; ++d) {
        // The smaller circle fills columns 3 to d + 2 and the larger box spans 2 to d + 3, so they
        // share a centre and a margin of 2 is left.
        Surface small(d + 6, d + 6, kPaper), large(d + 6, d + 6, kPaper);
        small.ellipseFilled(3, 3, 3 + d, 3 + d, kPen, kPen);
        large.ellipseFilled(2, 2, 4 + d, 4 + d, kPen, kBrush);
        // Demands brush, not pen: the smaller circle may not reach even the outline of the larger
        // one.
        for (const auto& p : pixelsOf(small, kPen))
            ASSERT_EQ(large.pixel(p.first, p.second), kBrush) << "diameter " << d << " at " << p.first << "," << p.second;
    }
}

TEST(Ellipse, InvertedEdgesDrawTheSameBoxAndEmptyBoxesNothing)
{
    Surface ordered(12, 12, kPaper), inverted(12, 12, kPaper), swappedRows(12, 12, kPaper);
    ordered.ellipseOutline(2, 3, 9, 8, kPen);
    inverted.ellipseOutline(9, 8, 2, 3, kPen);
    // Only top and bottom are exchanged here, so each pair of edges has to be put in order by
    // itself.
    swappedRows.ellipseFilled(2, 8, 9, 3, kPen, kPen);
    EXPECT_EQ(inverted, ordered);
    Surface filledOrdered(12, 12, kPaper);
    filledOrdered.ellipseFilled(2, 3, 9, 8, kPen, kPen);
    EXPECT_EQ(swappedRows, filledOrdered);

    Surface empty(12, 12, kPaper);
    const Surface blank = empty;
    // Equal edges mean a box without width, and in the next call one without height, because the
    // far edge is exclusive.
    empty.ellipseOutline(4, 4, 4, 9, kPen);
    empty.ellipseFilled(4, 4, 9, 4, kPen, kBrush);
    // The width would be 4000000000, beyond a 32-bit int. Such a box is expected to draw nothing.
    empty.ellipseOutline(-2000000000, -2000000000, 2000000000, 2000000000, kPen);
    EXPECT_EQ(empty, blank);
}

TEST(Ellipse, PartsOutsideTheSurfaceAreDropped)
{
    // The same ellipse on a large surface and on a small one that shows only part of it.
    for (const bool filled : {false, true}) {
        Surface whole(40, 40, kPaper), part(15, 12, kPaper);
        const auto draw = [filled](Surface& s, int left, int top, int right, int bottom) {
            if (filled)
                s.ellipseFilled(left, top, right, bottom, kPen, kBrush);
            else
                s.ellipseOutline(left, top, right, bottom, kPen);
        };
        draw(whole, 10, 10, 35, 30);
        // The same 25 x 20 box moved by -15 and -18, so the small surface shows columns 15 to 29
        // and rows 18 to 29 of the large one. Clipping must not alter the shape of what remains.
        draw(part, -5, -8, 20, 12);
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                ASSERT_EQ(part.pixel(x, y), whole.pixel(x + 15, y + 18)) << filled << " at " << x << "," << y;
    }
}

TEST(Surface, DrawMagnifiedEqualsBlockByBlockFillsForAnyRectangleAndCut)
{
    Surface src(7, 5);
    // Each source pixel gets its own colour, so a block taken from the wrong place cannot go
    // unnoticed. The largest components, 180 and 160, still fit in a byte.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            src.setPixel(x, y, ColorRef::rgb(x * 30, y * 40, 7));
    // In order: the whole source, a part of it, an area overhanging all sides, the last pixel
    // alone, and an area without width.
    const QRect areas[] = {{0, 0, 7, 5}, {2, 1, 3, 2}, {-3, -2, 20, 20}, {6, 4, 1, 1}, {3, 3, 0, 2}};
    for (const int m : {1, 3, 4})
        for (const QSize size : {QSize(21, 15), QSize(28, 20), QSize(10, 9)})
            for (const QRect& area : areas) {
                Surface fast(size.width(), size.height(), kBlack), slow = fast;
                fast.drawMagnified(src, area, m);
                const QRect inside = area.intersected(src.rect());
                // QRect's right() and bottom() are inclusive, hence <=. For an empty intersection
                // they lie before left() or top(), and nothing is drawn.
                for (int y = inside.top(); y <= inside.bottom(); ++y)
                    for (int x = inside.left(); x <= inside.right(); ++x)
                        slow.fillRect(QRect(x * m, y * m, m, m), src.pixel(x, y));
                EXPECT_EQ(fast, slow) << "m " << m << " size " << size.width() << " area " << area.x() << ","
                                      << area.y() << " " << area.width() << "x" << area.height();
            }
}
