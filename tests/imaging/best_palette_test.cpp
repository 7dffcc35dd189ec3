// The tool's best-quality palette: nearer to the picture than the editor's median cut, never
// more colours than asked, the same palette for the same colours.
#include "TestPictures.h"
#include "imaging/BestPalette.h"
#include "SharedReduction.h"
#include "imaging/BitmapOp.h"

#include <gtest/gtest.h>

#include <QRgb>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The mean over the pixels of the squared distance between the two pictures' colours.
double MeanSquaredError(const Surface& a, const Surface& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y).toQRgb(), q = b.pixel(x, y).toQRgb();
            const int dr = qRed(p) - qRed(q), dg = qGreen(p) - qGreen(q), db = qBlue(p) - qBlue(q);
            sum += dr * dr + dg * dg + db * db;
        }
    return sum / (a.width() * a.height());
}

Surface EditorReduction(const Surface& picture, int16_t n)
{
    Surface reduced = picture;
    ReduceColors(picture, reduced, picture.width(), picture.height(), n);
    return reduced;
}

} // namespace

TEST(BestPalette, LiesNearerThePictureThanTheMedianCutAndKeepsToTheCount)
{
    const struct { uint32_t seed; int colors; int16_t n; } cases[] = {
        {1, 6956, 16}, {2, 6956, 256}, {3, 600, 2}, {4, 3000, 64}, {5, 300, 255},
    };
    for (const auto& c : cases) {
        const Surface picture = RandomPicture(c.seed, c.colors, 256);
        const Surface best = ReduceColorsBest(picture, c.n);
        EXPECT_LE(ColorsOf(best).size(), size_t(c.n)) << c.colors << " to " << c.n;
        EXPECT_LT(MeanSquaredError(picture, best), MeanSquaredError(picture, EditorReduction(picture, c.n)))
            << c.colors << " to " << c.n;
    }
}

TEST(BestPalette, APictureOfNoMoreColoursThanAskedStaysAsItIs)
{
    const Surface picture = RandomPicture(6, 40, 256);
    EXPECT_EQ(ReduceColorsBest(picture, 40), picture);
    EXPECT_EQ(ReduceColorsBest(picture, 256), picture);
}

// One colour: the mean of all the pixels, the colour nearest to them all.
TEST(BestPalette, OneColourIsTheMeanOfThePixels)
{
    const std::vector<HistEntry> colors = {{0, 0, 0, 3}, {200, 100, 40, 1}};
    const std::vector<uint32_t> mean = {uint32_t(50) << 16 | 25u << 8 | 10u};
    EXPECT_EQ(BestPalette(colors, 1), mean);
}

// Two well apart groups of colours with two chosen: each slot the mean of one group.
TEST(BestPalette, TwoGroupsGetTheirOwnMeans)
{
    const std::vector<HistEntry> colors = {
        {10, 10, 10, 1}, {12, 10, 10, 1}, {14, 10, 10, 2}, {240, 200, 0, 1}, {244, 200, 0, 1},
    };
    const std::vector<uint32_t> palette = BestPalette(colors, 2);
    const std::set<uint32_t> chosen(palette.begin(), palette.end());
    EXPECT_EQ(chosen, (std::set<uint32_t>{uint32_t(13) << 16 | 10u << 8 | 10u, uint32_t(242) << 16 | 200u << 8}));
}

// The palette depends on the colours and their counts alone, not on the order they are given in.
TEST(BestPalette, TheSameColoursInAnotherOrderGiveTheSamePalette)
{
    std::vector<HistEntry> colors;
    for (int i = 0; i < 500; ++i)
        colors.push_back(HistEntry{int16_t(i * 37 % 256), int16_t(i * 91 % 256), int16_t(i * 13 % 256), 1 + i % 7});
    const std::vector<uint32_t> palette = BestPalette(colors, 16);
    std::reverse(colors.begin(), colors.end());
    const std::vector<uint32_t> reversed = BestPalette(colors, 16);
    EXPECT_EQ(std::set<uint32_t>(palette.begin(), palette.end()), std::set<uint32_t>(reversed.begin(), reversed.end()));
}

// The shared palette of the best quality: several pictures' colours counted together.
TEST(BestPalette, SharedByPicturesIsNearerThanTheSharedMedianCut)
{
    const std::vector<Surface> pictures = {RandomPicture(7, 2000, 256), RandomPicture(8, 2000, 256)};
    const SharedReduction editor = ReduceTogether(pictures, 32);
    const SharedReduction best = ReduceTogether(pictures, 32, PaletteQuality::Best);
    EXPECT_LE(best.palette.size(), 32u);
    double editorError = 0, bestError = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        editorError += MeanSquaredError(pictures[i], editor.pictures[i]);
        bestError += MeanSquaredError(pictures[i], best.pictures[i]);
        for (int y = 0; y < 94; ++y)
            for (int x = 0; x < 74; ++x) {
                const uint32_t color = best.pictures[i].pixel(x, y).toQRgb() & 0xFFFFFF;
                ASSERT_NE(std::find(best.palette.begin(), best.palette.end(), color), best.palette.end()) << x << "," << y;
            }
    }
    EXPECT_LT(bestError, editorError);
}
