/*
 * Pins the text a failed test prints for colours, Qt values and surfaces, both for one value alone
 * and for a comparison of two.
 */
#include <gtest/gtest.h>

#include <QStringList>

// A failing comparison shows colours, names, sizes and surfaces as a reader knows them.
TEST(Printers, ShowColoursNamesSizesAndSurfacesAsTheyAre)
{
    EXPECT_EQ(::testing::PrintToString(ColorRef::rgb(255, 0, 255)), "#FF00FF");
    EXPECT_EQ(::testing::PrintToString(ColorRef::rgb(1, 0xAB, 0x20)), "#01AB20");
    EXPECT_EQ(::testing::PrintToString(QString::fromUtf8("cat.bmp")), "\"cat.bmp\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{"cat.bmp", "dog.png"}), "{ \"cat.bmp\", \"dog.png\" }");
    EXPECT_EQ(::testing::PrintToString(QByteArray("a.bmp\n")), "\"a.bmp\\n\"");
    EXPECT_EQ(::testing::PrintToString(QSize(74, 94)), "74x94");
    EXPECT_EQ(::testing::PrintToString(QPoint(3, -5)), "(3, -5)");
    EXPECT_EQ(::testing::PrintToString(QRect(10, 20, 300, 400)), "300x400 at (10, 20)");
    Surface white(74, 94, kWhite);
    Surface marked = white;
    marked.setPixel(3, 5, ColorRef::rgb(255, 0, 255));
    marked.setPixel(70, 90, kBlack);
    EXPECT_EQ(::testing::PrintToString(white), "74x94 surface");
    // The first argument is the one described, so swapping the two changes the colour shown. Of
    // the two marked pixels, (3, 5) is named because its row comes before that of (70, 90).
    EXPECT_EQ(FormatForComparisonFailureMessage(marked, white), "74x94 surface, first differing pixel (3, 5): #FF00FF");
    EXPECT_EQ(FormatForComparisonFailureMessage(white, marked), "74x94 surface, first differing pixel (3, 5): #FFFFFF");
    // Surfaces of different sizes get no differing pixel, only the size.
    EXPECT_EQ(FormatForComparisonFailureMessage(white, Surface(75, 94, kWhite)), "74x94 surface");
}
