#include "editor/PictureCommands.h"

#include "platform/PictureSize.h"
#include "companion/APIravlo.h"

namespace {

void TakeUndoPicture(const Surface& view)
{
    APIravlo::E_SETUNDO(view, kPictureWidth, kPictureHeight);
}

} // namespace

void UndoPicture(Surface& view)
{
    APIravlo::E_READUNDO(view, 0, 0, kPictureWidth, kPictureHeight);
}

void FlipPicture(Surface& view, FlipDirection direction)
{
    TakeUndoPicture(view);
    APIravlo::E_MAKEHANTEN(view, int(direction), kPictureWidth, kPictureHeight);
}

void ShiftPictureOnePixel(Surface& view, ShiftDirection direction)
{
    TakeUndoPicture(view);
    ShiftPicture(view, direction);
}

void ApplyMask(EditorBuffers& buffers, const Surface& view, MaskMode mode)
{
    if (mode == MaskMode::Off)
        ClearMask(buffers);
    else
        BuildMask(buffers, view, mode);
}

void ReducePictureColors(Surface& view, int16_t colors, const ReduceProgress& stage)
{
    stage(1);
    TakeUndoPicture(view);
    ReduceColors(view, view, kPictureWidth, kPictureHeight, colors, stage);
    stage(0);
}
