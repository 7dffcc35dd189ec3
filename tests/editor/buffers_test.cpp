/*
 * Checks the editor's three working buffers from creation to freeing, and the mask that decides
 * which pixels may be painted. The buffers are made from a view first; the mask is then built from
 * that view, with white meaning paintable and black protected. Each build replaces the mask as a
 * whole and leaves it independent of the view from then on.
 */
#include "EditorFixtures.h"
#include "SurfaceChecks.h"
#include "editor/Buffers.h"

#include <gtest/gtest.h>

namespace {

// The sizes are fixed at 74 x 94, so the view passed in should have that size too.
EditorBuffers madeFrom(const Surface& view)
{
    EditorBuffers b;
    CreateBuffers(b, view, 74, 94);
    return b;
}

} // namespace

TEST(Buffers, CreatedAsCopiesOfTheViewWithAWhiteMask)
{
    const Surface view = patternPicture();
    EditorBuffers b = madeFrom(view);
    ASSERT_TRUE(BuffersMade(b));
    EXPECT_EQ(b.StrokeBuffer, view);
    EXPECT_EQ(b.PrevStrokeBuffer, view);
    EXPECT_EQ(b.MaskBuffer.width(), 74);
    EXPECT_EQ(b.MaskBuffer.height(), 94);
    EXPECT_TRUE(allOf(b.MaskBuffer, kWhite));
}

TEST(Buffers, FreedBuffersAreGoneAndClearingThemIsHarmless)
{
    EditorBuffers b = madeFrom(patternPicture());
    FreeBuffers(b);
    EXPECT_TRUE(BuffersFreed(b));
    EXPECT_TRUE(b.MaskBuffer.isNull());
    EXPECT_TRUE(b.PrevStrokeBuffer.isNull());
    // Clearing after freeing must do nothing at all: it may neither fail nor bring a buffer back,
    // as the last check confirms.
    ClearStroke(b);
    ClearPrevStroke(b);
    ClearMask(b);
    EXPECT_TRUE(BuffersFreed(b));
}

TEST(Buffers, ClearsFillOneBufferEach)
{
    const Surface view = patternPicture();
    EditorBuffers b = madeFrom(view);
    ClearStroke(b);
    EXPECT_TRUE(allOf(b.StrokeBuffer, kBlack));
    // Checked before the next clear, while the previous stroke can still show that it was left
    // alone.
    EXPECT_EQ(b.PrevStrokeBuffer, view);
    ClearPrevStroke(b);
    EXPECT_TRUE(allOf(b.PrevStrokeBuffer, kBlack));
    EXPECT_TRUE(allOf(b.MaskBuffer, kWhite));
}

TEST(Mask, OnAOneColorPictureModeOneProtectsEveryPixelAndModeTwoNone)
{
    // With a single colour every pixel matches the top-left one, so the two modes give the two
    // extremes.
    const Surface view(74, 94, ColorRef(0x336699));
    EditorBuffers b = madeFrom(view);
    BuildMask(b, view, MaskMode::PassColor);
    EXPECT_TRUE(allOf(b.MaskBuffer, kBlack));
    BuildMask(b, view, MaskMode::AllButPassColor);
    EXPECT_TRUE(allOf(b.MaskBuffer, kWhite));
}

TEST(Mask, ThePassColorIsTheTopLeftPixel)
{
    // A red picture with a blue pass colour in the top-left corner and one more blue pixel.
    Surface view(74, 94, ColorRef(0x0000FF));
    view.setPixel(0, 0, ColorRef(0xFF0000));
    view.setPixel(40, 50, ColorRef(0xFF0000));
    EditorBuffers b = madeFrom(view);

    BuildMask(b, view, MaskMode::PassColor);
    EXPECT_EQ(b.MaskBuffer.pixel(0, 0), kBlack);
    EXPECT_EQ(b.MaskBuffer.pixel(40, 50), kBlack);
    EXPECT_EQ(b.MaskBuffer.pixel(1, 0), kWhite);
    // Exactly the two blue pixels are protected, so the mode matches the colour anywhere and not
    // just around the corner.
    EXPECT_EQ(countOf(b.MaskBuffer, kBlack), 2);

    // Built over the earlier mask without clearing it. The result is its exact inverse: 2 pixels
    // white and the other 6954 black.
    BuildMask(b, view, MaskMode::AllButPassColor);
    EXPECT_EQ(b.MaskBuffer.pixel(0, 0), kWhite);
    EXPECT_EQ(b.MaskBuffer.pixel(40, 50), kWhite);
    EXPECT_EQ(countOf(b.MaskBuffer, kWhite), 2);
}

TEST(Mask, IsASnapshotThatLaterPaintingDoesNotChange)
{
    Surface view(74, 94, ColorRef(0x123456));
    EditorBuffers b = madeFrom(view);
    BuildMask(b, view, MaskMode::PassColor);
    // Changes the very pixel that supplies the pass colour, the one most likely to show if the
    // mask still looked at the view.
    view.setPixel(0, 0, ColorRef(0x654321));
    EXPECT_TRUE(allOf(b.MaskBuffer, kBlack));
}

TEST(Mask, ComparesColorsExactly)
{
    Surface view(74, 94, ColorRef(0x808080));
    // One step away in a single channel, the smallest difference there is, and it must already
    // count as another colour.
    view.setPixel(5, 5, ColorRef(0x808081));
    EditorBuffers b = madeFrom(view);
    BuildMask(b, view, MaskMode::PassColor);
    EXPECT_EQ(b.MaskBuffer.pixel(5, 5), kWhite);
    EXPECT_EQ(countOf(b.MaskBuffer, kWhite), 1);
}

TEST(Mask, ClearingAfterBuildingMakesEveryPixelPaintable)
{
    const Surface view(74, 94, ColorRef(0x336699));
    EditorBuffers b = madeFrom(view);
    BuildMask(b, view, MaskMode::PassColor);
    ClearMask(b);
    EXPECT_TRUE(allOf(b.MaskBuffer, kWhite));
}

TEST(Mask, MaskOffProtectsNothingEvenAfterAMaskWasBuilt)
{
    const Surface view(74, 94, ColorRef(0x336699));
    EditorBuffers b = madeFrom(view);
    BuildMask(b, view, MaskMode::PassColor);
    // Off has to write a white mask over the black one, not merely leave the buffer as it is.
    BuildMask(b, view, MaskMode::Off);
    EXPECT_TRUE(allOf(b.MaskBuffer, kWhite));
}
