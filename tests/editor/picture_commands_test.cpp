/*
 * Runs the editor's whole-picture commands against the companion library and compares surfaces
 * before and after. A changing command leaves the earlier picture in the library's single undo
 * slot, and UndoPicture copies it back into the surface it is given. The mask commands work on the
 * editor's buffers instead and write black where painting is blocked.
 */
#include "EditorFixtures.h"
#include "editor/PictureCommands.h"
#include "companion/APIravlo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PictureCommands : public ::testing::Test {
protected:
    void SetUp() override { library.E_INITMASK(view, 74, 94); }
    APIravlo library;
    Surface view = patternPicture();
};

} // namespace

TEST_F(PictureCommands, UndoRestoresThePictureBeforeTheLastChangingCommandAndStays)
{
    const Surface before = view;
    UndoPicture(library, view); // no undo picture yet
    EXPECT_EQ(view, before);

    ShiftPictureOnePixel(library, view, ShiftDirection::Left);
    const Surface shiftedLeft = view;
    ShiftPictureOnePixel(library, view, ShiftDirection::Right);
    EXPECT_EQ(view, before);
    // Each shift replaces the undo picture, so undo returns to the state before the right shift,
    // and a second undo repeats that state rather than going further back.
    UndoPicture(library, view);
    EXPECT_EQ(view, shiftedLeft);
    UndoPicture(library, view);
    EXPECT_EQ(view, shiftedLeft);

    FlipPicture(library, view, FlipDirection::TopBottom);
    EXPECT_EQ(view.pixel(5, 0), shiftedLeft.pixel(5, 93));
    FlipPicture(library, view, FlipDirection::TopBottom);
    EXPECT_EQ(view, shiftedLeft);
}

TEST_F(PictureCommands, TheReductionTellsEachStageItReachesAndEndsAtZero)
{
    std::vector<int> stages;
    const auto record = [&stages](int stage) { stages.push_back(stage); };

    const Surface before = view;
    ReducePictureColors(library, view, 16, record);
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_NE(view, before);
    UndoPicture(library, view);
    EXPECT_EQ(view, before);

    stages.clear();
    Surface flat(74, 94, kWhite);
    // One colour already fits into 256, so stages 3 and 4 are left out while the closing 0 is
    // still reported.
    ReducePictureColors(library, flat, 256, record);
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(flat, Surface(74, 94, kWhite));
    UndoPicture(library, view); // the undo picture is now the white one
    EXPECT_EQ(view, flat);
}

TEST_F(PictureCommands, TheMaskFollowsThePassColorAsItIsNow)
{
    EditorBuffers buffers;
    CreateBuffers(buffers, view, 74, 94);
    // ApplyMask reads the view when it is called, so this change counts although the buffers were
    // made before it.
    view.setPixel(3, 3, view.pixel(0, 0));
    ApplyMask(buffers, view, MaskMode::PassColor);
    EXPECT_EQ(buffers.MaskBuffer.pixel(3, 3), kBlack);
    EXPECT_EQ(buffers.MaskBuffer.pixel(4, 3), kWhite);
    ApplyMask(buffers, view, MaskMode::AllButPassColor);
    EXPECT_EQ(buffers.MaskBuffer.pixel(3, 3), kWhite);
    EXPECT_EQ(buffers.MaskBuffer.pixel(4, 3), kBlack);
    ApplyMask(buffers, view, MaskMode::Off);
    EXPECT_EQ(buffers.MaskBuffer, Surface(74, 94, kWhite));
}
