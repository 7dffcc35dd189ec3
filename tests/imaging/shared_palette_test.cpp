// Several pictures reduced to one palette, mapped onto a given palette, and written as 8-bit BMPs
// with one colour table.
#include "TestPictures.h"
#include "SharedReduction.h"
#include "imaging/BitmapOp.h"
#include "imaging/PaletteMapping.h"
#include "imaging/bmp256Save.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <vector>

namespace {

uint32_t ElementAt(const Surface& picture, int x, int y)
{
    return picture.pixel(x, y).toQRgb() & 0xFFFFFF;
}

// The palette element nearest to `color`, the lowest slot among equal distances, by trying each.
uint32_t NearestElement(uint32_t color, const std::vector<uint32_t>& palette)
{
    const auto distance = [&](uint32_t e) {
        const int dr = int(color >> 16 & 0xFF) - int(e >> 16 & 0xFF), dg = int(color >> 8 & 0xFF) - int(e >> 8 & 0xFF),
                  db = int(color & 0xFF) - int(e & 0xFF);
        return dr * dr + dg * dg + db * db;
    };
    uint32_t best = palette.front();
    for (const uint32_t e : palette)
        if (distance(e) < distance(best))
            best = e;
    return best;
}

// The pictures one above the other, the first at the bottom: read bottom-up, its pixels come
// picture after picture, each bottom-up, as a shared reduction counts them.
Surface Stacked(const std::vector<Surface>& pictures)
{
    Surface stack(74, 94 * int(pictures.size()));
    for (size_t i = 0; i < pictures.size(); ++i)
        stack.bitBlt(0, 94 * int(pictures.size() - 1 - i), 74, 94, &pictures[i], 0, 0, Rop::SrcCopy);
    return stack;
}

Surface Slice(const Surface& stack, size_t i, size_t count)
{
    Surface picture(74, 94);
    picture.bitBlt(0, 0, 74, 94, &stack, 0, 94 * int(count - 1 - i), Rop::SrcCopy);
    return picture;
}

std::vector<Surface> SomePictures(int count, uint32_t seed)
{
    std::vector<Surface> pictures;
    for (int i = 0; i < count; ++i)
        pictures.push_back(RandomPicture(seed + uint32_t(i), 20 + 300 * i, i % 2 ? 256 : 16));
    return pictures;
}

} // namespace

// One picture reduced together with no other is the editor's reduction of it.
TEST(ReduceTogether, OnePictureIsThePlainReduction)
{
    for (const int colors : {3, 40, 900})
        for (const int16_t N : {int16_t(1), int16_t(2), int16_t(16), int16_t(236), int16_t(256)}) {
            const Surface picture = RandomPicture(uint32_t(colors), colors, 256);
            Surface reduced = picture;
            ReduceColors(reduced, reduced, 74, 94, N);
            const SharedReduction together = ReduceTogether({picture}, N);
            ASSERT_EQ(together.pictures.size(), 1u);
            EXPECT_EQ(together.pictures[0], reduced) << colors << " colours, N " << N;
            EXPECT_EQ(ColorsOf(together.pictures[0]).size(), std::min<size_t>(ColorsOf(reduced).size(), size_t(N)));
        }
}

// The cut is the reduction's over every picture's pixels counted together: the pictures stacked
// into one and reduced give the same pictures.
TEST(ReduceTogether, CutsTheColoursOfAllThePicturesCountedTogether)
{
    for (const int16_t N : {int16_t(4), int16_t(16), int16_t(200)}) {
        const std::vector<Surface> pictures = SomePictures(5, 7);
        Surface stack = Stacked(pictures);
        ReduceColors(stack, stack, 74, 94 * 5, N);
        const SharedReduction together = ReduceTogether(pictures, N);
        ASSERT_EQ(together.pictures.size(), pictures.size());
        EXPECT_LE(together.palette.size(), size_t(N));
        for (size_t i = 0; i < pictures.size(); ++i)
            EXPECT_EQ(together.pictures[i], Slice(stack, i, pictures.size())) << "picture " << i << ", N " << N;
    }
}

// Every pixel becomes the palette colour nearest to it, the lowest slot among equal distances.
TEST(ReduceTogether, EachPixelTakesItsNearestPaletteColour)
{
    const std::vector<Surface> pictures = SomePictures(4, 30);
    const SharedReduction together = ReduceTogether(pictures, 12);
    ASSERT_EQ(together.palette.size(), 12u);
    for (size_t i = 0; i < pictures.size(); ++i)
        for (int y = 0; y < 94; ++y)
            for (int x = 0; x < 74; ++x)
                ASSERT_EQ(ElementAt(together.pictures[i], x, y), NearestElement(ElementAt(pictures[i], x, y), together.palette))
                    << "picture " << i << " at " << x << "," << y;
}

TEST(ReduceTogether, PicturesOfFewColoursInAllStayAsTheyAre)
{
    const std::vector<Surface> pictures{RandomPicture(1, 5, 256), RandomPicture(2, 6, 256)};
    const SharedReduction together = ReduceTogether(pictures, 256);
    EXPECT_EQ(together.pictures[0], pictures[0]);
    EXPECT_EQ(together.pictures[1], pictures[1]);
    std::set<uint32_t> all = ColorsOf(pictures[0]);
    all.merge(ColorsOf(pictures[1]));
    EXPECT_EQ(together.palette.size(), all.size());
}

// Exactly N colours in all are not cut: the palette is those colours in order of first
// appearance (the pictures' pixels bottom-up, picture after picture), for either quality.
TEST(ReduceTogether, ExactlyNColoursInAllAreThePaletteInOrderOfFirstAppearance)
{
    const std::vector<Surface> pictures{RandomPicture(3, 7, 256), RandomPicture(4, 9, 256)};
    std::vector<uint32_t> inOrder;
    for (const Surface& picture : pictures)
        for (int y = 93; y >= 0; --y)
            for (int x = 0; x < 74; ++x)
                if (const uint32_t c = ElementAt(picture, x, y); std::find(inOrder.begin(), inOrder.end(), c) == inOrder.end())
                    inOrder.push_back(c);
    for (const PaletteQuality quality : {PaletteQuality::Editor, PaletteQuality::Best}) {
        const SharedReduction together = ReduceTogether(pictures, int16_t(inOrder.size()), quality);
        EXPECT_EQ(together.palette, inOrder);
        EXPECT_EQ(together.pictures[0], pictures[0]);
        EXPECT_EQ(together.pictures[1], pictures[1]);
    }
}

TEST(MapOntoPalette, EachPixelTakesItsNearestPaletteColour)
{
    const std::vector<uint32_t> palette{0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0x808080, 0x102030};
    const Surface picture = RandomPicture(9, 2000, 256);
    const Surface mapped = MapOntoPalette(picture, palette);
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x)
            ASSERT_EQ(ElementAt(mapped, x, y), NearestElement(ElementAt(picture, x, y), palette)) << x << "," << y;
}

// The file holds the table given, entry for entry, and each pixel as the first entry of its colour.
TEST(Bmp8BitBytes, WritesTheGivenTableAndEachPixelsEntry)
{
    const SharedReduction together = ReduceTogether({RandomPicture(5, 500, 256)}, 20);
    const std::vector<uint32_t> table = ColorTableOf(together.palette);
    ASSERT_EQ(table.size(), 256u);
    EXPECT_TRUE(std::all_of(table.begin(), table.begin() + 10, [](uint32_t e) { return e == 0; })) << "entries 0-9 stay zero";
    EXPECT_TRUE(std::equal(together.palette.begin(), together.palette.end(), table.begin() + 10));
    const QByteArray file = Bmp8BitBytes(together.pictures[0], table);
    ASSERT_EQ(file.size(), 8222);
    EXPECT_EQ(ColorTableOfFile(file), table);
    const QImage read = QImage::fromData(file, "BMP");
    ASSERT_EQ(read.format(), QImage::Format_Indexed8);
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x) {
            const uint32_t color = ElementAt(together.pictures[0], x, y);
            ASSERT_EQ(size_t(read.pixelIndex(x, y)), size_t(std::find(table.begin(), table.end(), color) - table.begin()));
        }
    EXPECT_TRUE(Bmp8BitBytes(RandomPicture(6, 300, 256), table).isEmpty()) << "colours the table lacks";
}

TEST(ColorTableOfFile, ReadsOnlyAn8BitBmpsTable)
{
    const std::vector<uint32_t> table = ColorTableOf({0x112233, 0x445566});
    const QByteArray file = Bmp8BitBytes(MapOntoPalette(RandomPicture(3, 50, 256), {0x112233, 0x445566}), table);
    EXPECT_EQ(ColorTableOfFile(file), table);
    EXPECT_EQ(ColorTableOfFile(file.left(100)), std::nullopt);
    EXPECT_EQ(ColorTableOfFile("not a picture"), std::nullopt);
    QByteArray fullColour = file;
    fullColour[28] = 24;
    EXPECT_EQ(ColorTableOfFile(fullColour), std::nullopt);
}
