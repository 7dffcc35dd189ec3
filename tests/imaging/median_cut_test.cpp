/*
 * Checks median-cut colour reduction step by step and then as a whole. Pixels are read into an
 * array and counted into a histogram, and boxes, each a run of histogram entries, are sorted and
 * split. The order in which a sort leaves equal keys decides which colours fall on either side of
 * a cut, so that order is tested exactly. The last tests compare ReduceColors with the plain
 * ReferenceReduceColors, picture against picture.
 */
#include "ReferenceMedianCut.h"
#include "TestPictures.h"
#include "imaging/BitmapOp.h"
#include "imaging/M_makehist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// More pixels than 32 bits count: the colours of some 300,000 pictures counted together.
constexpr int64_t kPast32Bits = int64_t(1) << 31;

HistEntry Entry(int r, int g, int b, int64_t count)
{
    return HistEntry{int16_t(r), int16_t(g), int16_t(b), count};
}

// Works on a copy that is both source and destination, so the tests built on it also cover
// reduction in place. N is cast to int16_t and has to lie between -32768 and 32767. Without a
// stages vector the callback does nothing.
Surface Reduced(const Surface& picture, int N, std::vector<int>* stages = nullptr)
{
    Surface result = picture;
    ReduceColors(result, result, result.width(), result.height(), int16_t(N),
                 [stages](int stage) {
                     if (stages)
                         stages->push_back(stage);
                 });
    return result;
}

// Top half one colour, bottom half another.
Surface HalvesPicture(ColorRef top, ColorRef bottom)
{
    Surface picture(kPictureWidth, kPictureHeight, top);
    picture.fillRect(QRect(0, kPictureHeight / 2, kPictureWidth, kPictureHeight / 2), bottom);
    return picture;
}

} // namespace

TEST(ReadPixels, GivesRowsBottomUpAsBlueGreenRed)
{
    Surface picture(3, 2, kBlack);
    picture.setPixel(0, 0, ColorRef::rgb(0x11, 0x22, 0x33));
    picture.setPixel(2, 1, ColorRef::rgb(0xAA, 0xBB, 0xCC));
    PixelArray pixels;
    ASSERT_EQ(ReadPixels(picture, pixels), 6);
    // The bottom row, 0, 0, 0xAABBCC, comes first and the top row after it; each value holds blue
    // in its lowest byte.
    EXPECT_EQ(pixels, (PixelArray{0, 0, 0xAABBCC, 0x112233, 0, 0}));

    Surface copy(3, 2, kWhite);
    ASSERT_TRUE(WritePixels(copy, pixels));
    EXPECT_EQ(copy, picture);
}

TEST(ReadPixels, RefusesAnEmptyPicture)
{
    PixelArray pixels;
    EXPECT_EQ(ReadPixels(Surface(), pixels), -1);
}

TEST(WritePixels, LeavesThePictureAloneWhenTheArrayDoesNotFit)
{
    Surface picture(3, 2, kWhite);
    // Five values for six pixels: the size has to be checked before the first pixel is written, or
    // part of the picture would change.
    EXPECT_FALSE(WritePixels(picture, PixelArray(5, 0)));
    EXPECT_EQ(picture, Surface(3, 2, kWhite));
}

TEST(CountColor, CountsKnownColorsAndReportsNewOnes)
{
    Histogram histogram(8);
    // CountColor does not add a new colour: it returns -1 and leaves appending to the caller.
    // AppendColor starts the count at 1, so one append and two finds make the 3 checked below.
    EXPECT_EQ(CountColor(0x102030, histogram), -1);
    EXPECT_TRUE(histogram.entries.empty());
    EXPECT_EQ(AppendColor(0x102030, histogram), 0);
    EXPECT_EQ(AppendColor(0x405060, histogram), 1);
    EXPECT_EQ(CountColor(0x102030, histogram), 0);
    EXPECT_EQ(CountColor(0x102030, histogram), 0);
    EXPECT_EQ(CountColor(0x405060, histogram), 1);
    EXPECT_EQ(CountColor(0x102031, histogram), -1);
    ASSERT_EQ(histogram.entries.size(), 2u);
    EXPECT_EQ(histogram.entries[0].R, 0x10);
    EXPECT_EQ(histogram.entries[0].G, 0x20);
    EXPECT_EQ(histogram.entries[0].B, 0x30);
    EXPECT_EQ(histogram.entries[0].Count, 3);
    EXPECT_EQ(histogram.entries[1].Count, 2);
}

TEST(SortByRed, SwapsEqualKeysAcrossThePivotAsTheQuicksortDoes)
{
    // Keys 2, 1, 2, 1 tagged by green 0..3: the pivot is entry 1's key; the swaps give d, b, a, c.
    std::vector<HistEntry> histogram{Entry(2, 0, 0, 1), Entry(1, 1, 0, 1), Entry(2, 2, 0, 1), Entry(1, 3, 0, 1)};
    // The first exchange gives d, b, c, a; then the run c, a of equal keys is exchanged as well. A
    // stable sort would give b, d, a, c, so it cannot stand in for this quicksort.
    SortByRed(histogram, 0, 3);
    std::vector<int> order;
    for (const HistEntry& e : histogram)
        order.push_back(e.G);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 0, 2}));
}

TEST(SortByRed, LeavesEqualKeysInTheOrderOfTheQuicksortAsWritten)
{
    std::mt19937 random(17);
    for (const int range : {1, 2, 3, 7, 40, 256}) {
        for (int trial = 0; trial < 60; ++trial) {
            const int n = int(random() % 700);
            std::vector<int> keys(static_cast<size_t>(n));
            for (int& k : keys) // keys at both ends of the channel's values
                k = trial % 2 == 0 ? int(random() % uint32_t(range)) : 255 - int(random() % uint32_t(range));
            if (trial % 3 == 1)
                std::sort(keys.begin(), keys.end()); // already ordered runs are permuted too
            std::vector<HistEntry> histogram;
            for (int t = 0; t < n; ++t)
                histogram.push_back(Entry(keys[size_t(t)], 0, 0, t)); // the count tags the entry
            // In longer lists three entries at each end lie outside the run, to show that they
            // stay where they are. For n = 0 the run is 0 to -1, which is empty and must be
            // accepted.
            const int lo = n > 10 ? 3 : 0, hi = n > 10 ? n - 4 : n - 1;
            SortByRed(histogram, lo, hi);

            const std::vector<int> inner(keys.begin() + lo, keys.begin() + std::max(hi + 1, lo));
            std::vector<int> expected(static_cast<size_t>(n));
            // Positions outside the run keep their own number. Inside it the reference counts from
            // the run's start, so lo is added on both sides: with lo = 3, order[0] = 5 means that
            // entry 8 ends at position 3.
            for (int t = 0; t < n; ++t)
                expected[size_t(t)] = t;
            const std::vector<int> order = ReferenceSortOrder(inner);
            for (size_t t = 0; t < order.size(); ++t)
                expected[size_t(lo) + t] = lo + order[t];
            std::vector<int> tags;
            for (const HistEntry& e : histogram)
                tags.push_back(e.Count);
            ASSERT_EQ(tags, expected) << "range " << range << " n " << n;
        }
    }
}

TEST(SortByRed, OrdersEveryPatternOfShortRunsAsTheQuicksortAsWritten)
{
    // Every sequence of 2 to 6 keys drawn from as many values, twice: short runs may be sorted by
    // an order remembered from an earlier run with the same pattern of keys.
    for (int pass = 0; pass < 2; ++pass) {
        for (int n = 2; n <= 6; ++n) {
            int sequences = 1;
            for (int t = 0; t < n; ++t)
                sequences *= n;
            for (int code = 0; code < sequences; ++code) {
                std::vector<int> keys;
                // The digits of code in base n, lowest first, are the keys, so the codes below n^n
                // give every sequence: n = 3 with code 5 gives 202, 201, 200.
                for (int rest = code, t = 0; t < n; ++t, rest /= n)
                    keys.push_back(200 + rest % n);
                std::vector<HistEntry> histogram;
                for (int t = 0; t < n; ++t)
                    histogram.push_back(Entry(keys[size_t(t)], 0, 0, t));
                SortByRed(histogram, 0, n - 1);
                std::vector<int> tags;
                for (const HistEntry& e : histogram)
                    tags.push_back(e.Count);
                ASSERT_EQ(tags, ReferenceSortOrder(keys)) << "n " << n << " code " << code;
            }
        }
    }
}

TEST(SortByGreenAndBlue, SortOnlyTheirRunAscending)
{
    // Entry 3 has the smallest green, so a sort that ran past the end of its run would bring it to
    // the front.
    std::vector<HistEntry> histogram{Entry(0, 9, 5, 1), Entry(0, 7, 3, 1), Entry(0, 8, 1, 1), Entry(0, 1, 0, 1)};
    SortByGreen(histogram, 0, 2);
    EXPECT_EQ(histogram[0].G, 7);
    EXPECT_EQ(histogram[1].G, 8);
    EXPECT_EQ(histogram[2].G, 9);
    EXPECT_EQ(histogram[3].G, 1); // outside the run
    SortByBlue(histogram, 0, 3);
    EXPECT_EQ(histogram[0].B, 0);
    EXPECT_EQ(histogram[1].B, 1);
    EXPECT_EQ(histogram[2].B, 3);
    EXPECT_EQ(histogram[3].B, 5);
}

struct ChannelCase {
    int red, green, blue;
    Channel channel;
};

TEST(ChooseBox, EqualRangesPreferRedThenBlueThenGreen)
{
    const ChannelCase cases[] = {
        {10, 10, 10, Channel::Red}, {5, 10, 10, Channel::Blue},  {5, 20, 10, Channel::Green},
        {10, 5, 10, Channel::Red},  {10, 10, 5, Channel::Red},   {0, 0, 7, Channel::Blue},
        {0, 7, 0, Channel::Green},  {0, 0, 0, Channel::Red},
    };
    for (const ChannelCase& c : cases) {
        // Green goes down while red and blue go up, so a range has to be the largest minus the
        // smallest value, not the last minus the first.
        const std::vector<HistEntry> histogram{Entry(100, 100, 100, 1), Entry(100 + c.red, 100 - c.green, 100 + c.blue, 1)};
        const BoxChoice choice = ChooseBox(histogram, {ColorBox{0, 2, 2}});
        EXPECT_EQ(choice.box, 0);
        EXPECT_EQ(choice.channel, c.channel) << c.red << "," << c.green << "," << c.blue;
    }
}

TEST(ChooseBox, MeasuresRangesOverTheWholeBoxOnly)
{
    // Green's extremes sit inside the box, red's widest values lie outside it and blue's only at
    // its ends, so green is the widest channel only when every entry of the box, and no other, counts.
    const std::vector<HistEntry> histogram{Entry(0, 50, 50, 1),   Entry(100, 50, 60, 1), Entry(110, 0, 55, 1),
                                           Entry(105, 255, 52, 1), Entry(120, 40, 90, 1), Entry(255, 50, 50, 1)};
    // Inside box 1 red spans 20, blue 38 and green 255. With the outside entries counted, red
    // would span 255 as well and win the tie; from the box's two end entries alone, blue would win
    // with 30.
    const BoxChoice choice = ChooseBox(histogram, {ColorBox{0, 1, 1}, ColorBox{1, 4, 4}, ColorBox{5, 1, 1}});
    EXPECT_EQ(choice.box, 1);
    EXPECT_EQ(choice.channel, Channel::Green);
}

TEST(ChooseBox, TakesTheLargestSplittableBoxTheHighestNumberedOnEqualPixels)
{
    const std::vector<HistEntry> histogram(10, Entry(0, 0, 0, 1));
    // Box 1 has the most pixels but a single entry, so it cannot be split; boxes 0 and 2 tie at 5
    // and the later one wins.
    EXPECT_EQ(ChooseBox(histogram, {{0, 3, 5}, {3, 1, 9}, {4, 2, 5}, {6, 4, 4}}).box, 2);
    EXPECT_EQ(ChooseBox(histogram, {{0, 3, 5}, {3, 2, 6}, {5, 5, 6}}).box, 2);
    EXPECT_EQ(ChooseBox(histogram, {{0, 1, 5}, {1, 1, 9}}).box, -1);
    // Cut to 32 bits, 3 * 2^31 would wrap to 2^31 and lose to 2^31 + 1, so this fails if the pixel
    // counts are narrowed before they are compared.
    EXPECT_EQ(ChooseBox(histogram, {{0, 3, 3 * kPast32Bits}, {3, 2, kPast32Bits + 1}}).box, 0);
}

// Half is the pixel total divided by 2, rounded down, and the cut falls after the first entry
// where the running count reaches it. Counts 1, 2, 2, 1 have half 3, reached at 1 + 2, so two
// entries go to the lower part. Neither part may be empty.
TEST(SplitBox, CutsWherePixelsReachHalfButNeverAfterTheLastEntry)
{
    struct Case {
        std::vector<int64_t> counts; // in sorted order (red ascending)
        int lowerEntries;
    };
    const Case cases[] = {
        {{1, 3}, 1},        // half (2) is reached at the last entry: the cut moves back one
        {{3, 1}, 1},
        {{2, 2}, 1},        // equal counts: right after the first
        {{1, 1, 1, 1}, 2},  // half 2 reached at position 1
        {{1, 1, 5}, 2},     // half 3 reached at the last entry: back to position 1
        {{5, 1, 1}, 1},
        {{1, 2, 2, 1}, 2},  // half 3 reached at position 1
        {{1, 1, 1}, 1},     // half 1 reached at the first
        {{kPast32Bits, kPast32Bits, kPast32Bits}, 2},
        {{3 * kPast32Bits, 1, 1}, 1},
        {{1, 2, 3 * kPast32Bits, 2}, 3}, // half reached at position 2, the last but one
    };
    for (const Case& c : cases) {
        std::vector<HistEntry> histogram;
        int64_t pixels = 0;
        for (size_t i = 0; i < c.counts.size(); ++i) {
            // Reds 0, 10, 20 and so on make red the widest channel and are in order already, with
            // no equal keys, so the counts keep the order of the case.
            histogram.push_back(Entry(int(i) * 10, 0, 0, c.counts[i]));
            pixels += c.counts[i];
        }
        std::vector<ColorBox> boxes{{0, int(c.counts.size()), pixels}};
        ASSERT_TRUE(SplitBox(histogram, boxes));
        ASSERT_EQ(boxes.size(), 2u);
        int64_t lowerPixels = 0;
        for (int i = 0; i < c.lowerEntries; ++i)
            lowerPixels += c.counts[size_t(i)];
        // The lower part keeps the split box's place in the list and the upper part is appended;
        // the numbering matters because ChooseBox settles ties by it.
        EXPECT_EQ(boxes[0].First, 0);
        EXPECT_EQ(boxes[0].Entries, c.lowerEntries);
        EXPECT_EQ(boxes[0].Pixels, lowerPixels);
        EXPECT_EQ(boxes[1].First, c.lowerEntries);
        EXPECT_EQ(boxes[1].Entries, int(c.counts.size()) - c.lowerEntries);
        EXPECT_EQ(boxes[1].Pixels, pixels - lowerPixels);
    }
}

TEST(SplitBox, SortsAndSplitsByBlueWhenOnlyBlueDiffers)
{
    std::vector<HistEntry> histogram{Entry(7, 7, 200, 1), Entry(7, 7, 10, 1), Entry(7, 7, 90, 1), Entry(7, 7, 50, 1)};
    std::vector<ColorBox> boxes{{0, 4, 4}};
    ASSERT_TRUE(SplitBox(histogram, boxes));
    EXPECT_EQ(histogram[0].B, 10);
    EXPECT_EQ(histogram[1].B, 50);
    EXPECT_EQ(histogram[2].B, 90);
    EXPECT_EQ(histogram[3].B, 200);
    EXPECT_EQ(boxes[0].Entries, 2);
    EXPECT_EQ(boxes[1].First, 2);
}

TEST(SplitBox, ReportsWhenNoBoxCanBeSplit)
{
    std::vector<HistEntry> histogram{Entry(1, 1, 1, 4)};
    std::vector<ColorBox> boxes{{0, 1, 4}};
    EXPECT_FALSE(SplitBox(histogram, boxes));
    EXPECT_EQ(boxes.size(), 1u);
}

TEST(ReduceColors, LeavesAPictureOfNOrFewerColorsUntouched)
{
    const Surface picture = RandomPicture(7, 40, 256);
    // Counted from the picture rather than taken as 40, so that the first N tried is exactly the
    // limit.
    const int colors = int(ColorsOf(picture).size());
    for (const int N : {colors, colors + 1, 256, 32767}) {
        std::vector<int> stages;
        EXPECT_EQ(Reduced(picture, N, &stages), picture) << N;
        // Only stage 2 is reported: with room for every colour the work ends there.
        EXPECT_EQ(stages, std::vector<int>{2}) << N;
    }
}

TEST(ReduceColors, ReportsStagesTwoThreeFour)
{
    std::vector<int> stages;
    Reduced(RandomPicture(3, 500, 256), 16, &stages);
    EXPECT_EQ(stages, (std::vector<int>{2, 3, 4}));
}

TEST(ReduceColors, WithNOneGivesTheMostFrequentColorTheLaterOnATie)
{
    const ColorRef red = ColorRef::rgb(255, 0, 0), blue = ColorRef::rgb(0, 0, 255);
    // Equal counts; the bottom rows are counted first, so the top colour is the later one.
    EXPECT_EQ(Reduced(HalvesPicture(red, blue), 1), Surface(kPictureWidth, kPictureHeight, red));
    EXPECT_EQ(Reduced(HalvesPicture(blue, red), 1), Surface(kPictureWidth, kPictureHeight, blue));

    Surface picture = HalvesPicture(red, blue);
    // That leaves 3477 pixels against 3478, so the count decides and the tie rule is not reached.
    picture.setPixel(0, 0, ColorRef::rgb(1, 2, 3)); // the top colour now has one pixel less
    EXPECT_EQ(Reduced(picture, 1), Surface(kPictureWidth, kPictureHeight, blue));
}

TEST(ReduceColors, WithNZeroOrLessTurnsEveryPixelBlack)
{
    const Surface black(kPictureWidth, kPictureHeight, kBlack);
    for (const int N : {0, -1, -32768}) {
        EXPECT_EQ(Reduced(RandomPicture(11, 300, 256), N), black) << N;
        // One colour is still more than N here, so the rule that leaves pictures of N or fewer
        // colours alone does not apply.
        EXPECT_EQ(Reduced(Surface(kPictureWidth, kPictureHeight, kWhite), N), black) << N;
    }
}

TEST(ReduceColors, LeavesOnlyAtMostNOfThePicturesOwnColors)
{
    const Surface picture = PictureOfDistinctColors(kPictureWidth * kPictureHeight);
    const std::set<uint32_t> before = ColorsOf(picture);
    // The picture has 6956 colours, so 6955 is the largest N that still forces a reduction, with
    // just one colour given up.
    for (const int N : {2, 16, 256, 300, 1000, 6955}) {
        const std::set<uint32_t> after = ColorsOf(Reduced(picture, N));
        EXPECT_EQ(int(after.size()), N); // every box keeps a colour of its own
        for (const uint32_t c : after)
            EXPECT_TRUE(before.count(c)) << std::hex << c;
    }
}

TEST(ReduceColors, IsInPlaceOrIntoAnotherPictureAlike)
{
    const Surface picture = RandomPicture(5, 900, 256);
    Surface destination(kPictureWidth, kPictureHeight, kWhite);
    ReduceColors(picture, destination, kPictureWidth, kPictureHeight, 16);
    EXPECT_EQ(destination, Reduced(picture, 16));
}

TEST(ReduceColors, LeavesAPictureOfAnotherSizeThanGivenUnchanged)
{
    Surface picture = RandomPicture(5, 900, 256);
    const Surface before = picture;
    // The picture is 74 by 94; a size that does not match must stop the work before any pixel
    // changes.
    ReduceColors(picture, picture, 10, 10, 16);
    EXPECT_EQ(picture, before);
}

// The fast version against the one written step by step, on pictures chosen to make ties of every
// kind (equal counts, equal keys in the sorts, equal ranges, equal distances) likely.
TEST(ReduceColors, EqualsTheStepByStepReductionOnRandomPictures)
{
    struct Kind {
        int colors, levels;
    };
    const Kind kinds[] = {{3, 2}, {12, 3}, {40, 4}, {300, 6}, {250, 256}, {700, 256}, {2000, 16}, {7000, 256}};
    uint32_t seed = 1;
    for (const Kind& kind : kinds) {
        for (int repeat = 0; repeat < 2; ++repeat) {
            const Surface picture = RandomPicture(seed++, kind.colors, kind.levels);
            // The list has N below 1 and, for the kinds with few colours, N above their number, so
            // those special paths are compared too. The message prints seed - 1 because seed has
            // already moved on.
            for (const int N : {-3, 0, 1, 2, 3, 16, 33, 100, 236, 256, 300}) {
                ASSERT_EQ(Reduced(picture, N), ReferenceReduceColors(picture, N))
                    << "colours " << kind.colors << " levels " << kind.levels << " seed " << seed - 1 << " N " << N;
            }
        }
    }
}

TEST(ReduceColors, EqualsTheStepByStepReductionOnEveryColorDistinct)
{
    // Each colour counts once, so boxes with equal pixels and equally frequent colours turn up
    // throughout and the tie rules shape the result.
    const Surface picture = PictureOfDistinctColors(kPictureWidth * kPictureHeight);
    for (const int N : {1, 2, 16, 33, 236, 256, 300, 1000, 4000})
        ASSERT_EQ(Reduced(picture, N), ReferenceReduceColors(picture, N)) << N;
}
