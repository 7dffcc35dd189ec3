/*
 * Checks when an icon is redrawn so that its edge shows against the faces it lies on.
 * ContrastRatio supplies the measure; OutlinedForFaces takes a picture, a list of faces and an
 * outline colour, and hands the picture back unchanged if its edge already stands out. The outline
 * tests draw small pictures, pass them through it and read single pixels back. FaintEdge is a
 * separate check that lists, as "x,y", the pixels too close to a face.
 */
#include "IconChecks.h"
#include "platform/ui/IconContrast.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

const QColor kDarkFace(53, 53, 53);
const QColor kLightFace(239, 239, 239);
const QColor kInk(Qt::black);
const QColor kOutline(Qt::white);

QImage Transparent(int side = 8)
{
    QImage picture(side, side, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory, so the pixels read as transparent only after this
    // fill.
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace

TEST(ContrastRatio, RunsFromOneForEqualLightnessToTwentyOneForBlackOnWhite)
{
    // White over black is (1 + 0.05) / (0 + 0.05) = 21; the order of the arguments must not
    // matter.
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(kDarkFace, kDarkFace), 1.0);
    // The guidelines' own examples: #767676 on white just passes, #777777 just fails.
    EXPECT_GE(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), kReadableContrast);
    EXPECT_LT(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), kReadableContrast);
    // Black ink on a dark face: far below what an edge needs.
    EXPECT_LT(ContrastRatio(kInk, kDarkFace), 2.0);
}

TEST(OutlinedForFaces, ADarkDotOnADarkFaceGetsALightRingAndKeepsItsInk)
{
    QImage dot = Transparent();
    dot.setPixelColor(3, 3, kInk);
    const QImage shown = OutlinedForFaces(dot, {kDarkFace}, kOutline);
    EXPECT_EQ(shown.pixelColor(3, 3), kInk);
    for (int y = 2; y <= 4; ++y)
        for (int x = 2; x <= 4; ++x)
            if (x != 3 || y != 3)
                EXPECT_EQ(shown.pixelColor(x, y), kOutline) << x << "," << y;
    // The ring is one pixel wide: from the dot at x 3 it reaches x 2 and leaves x 1 clear.
    EXPECT_EQ(shown.pixelColor(1, 3).alpha(), 0);
    EXPECT_EQ(FaintEdge(dot, kDarkFace), QStringList{"3,3"});
    EXPECT_EQ(FaintEdge(shown, kDarkFace), QStringList());
}

TEST(OutlinedForFaces, APictureThatStandsOutComesBackPixelForPixel)
{
    QImage ink = Transparent();
    for (int x = 1; x < 7; ++x)
        ink.setPixelColor(x, 4, kInk);
    ink.setPixelColor(2, 2, QColor(0, 0, 0, 60)); // a faint antialiased pixel belongs to the face
    const QImage shown = OutlinedForFaces(ink, {kLightFace}, kOutline);
    EXPECT_EQ(shown, ink.convertToFormat(QImage::Format_ARGB32));
}

TEST(OutlinedForFaces, AnEdgeWhereThePictureEndsBecomesTheOutlineItself)
{
    QImage frame = Transparent();
    frame.fill(QColor(0, 130, 132)); // teal, itself too dark on the face
    // Opaque right up to its border, the picture has no transparent pixels around it to take a
    // ring.
    for (int i = 0; i < 8; ++i)
        for (const auto [x, y] : {std::pair{i, 0}, std::pair{i, 7}, std::pair{0, i}, std::pair{7, i}})
            frame.setPixelColor(x, y, QColor(0x20, 0x40, 0x40));
    const QImage shown = OutlinedForFaces(frame, {kDarkFace}, kOutline);
    EXPECT_EQ(shown.pixelColor(0, 0), kOutline);
    EXPECT_EQ(shown.pixelColor(7, 4), kOutline);
    EXPECT_EQ(shown.pixelColor(4, 4), QColor(0, 130, 132)); // the inside keeps its colour
    EXPECT_EQ(FaintEdge(shown, kDarkFace), QStringList());
}

TEST(OutlinedForFaces, EveryFaceCounts)
{
    // Mid grey stands out from near-black but not from a lighter pressed face.
    QImage grey = Transparent();
    grey.setPixelColor(4, 4, QColor(150, 150, 150));
    EXPECT_EQ(OutlinedForFaces(grey, {QColor(20, 20, 20)}, kOutline), grey);
    // One failing face is enough: the grey has a ratio of about 6.2 to the first but only 2.3 to
    // the second.
    const QImage shown = OutlinedForFaces(grey, {QColor(20, 20, 20), QColor(90, 90, 90)}, kOutline);
    EXPECT_EQ(shown.pixelColor(3, 4), kOutline);
}
