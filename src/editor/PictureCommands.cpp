/*
 * Carries out the commands on the whole picture through the companion library and the imaging
 * functions. An edit takes the undo picture before it touches the view; taken later, it would hold
 * the changed pixels and undo could not bring the old ones back.
 */
#include "editor/PictureCommands.h"

#include "platform/PictureSize.h"

namespace {

void TakeUndoPicture(APIravlo& library, const Surface& view)
{
    library.E_SETUNDO(view, kPictureWidth, kPictureHeight);
}

} // namespace

void UndoPicture(APIravlo& library, Surface& view)
{
    library.E_READUNDO(view, 0, 0, kPictureWidth, kPictureHeight);
}

void FlipPicture(APIravlo& library, Surface& view, FlipDirection direction)
{
    TakeUndoPicture(library, view);
    // The enum's numbers go to the library as its direction code, so they must not be renumbered.
    library.E_MAKEHANTEN(view, int(direction), kPictureWidth, kPictureHeight);
}

void PastePicture(APIravlo& library, Surface& view, const Surface& picture)
{
    TakeUndoPicture(library, view);
    view.bitBlt(0, 0, kPictureWidth, kPictureHeight, &picture, 0, 0, Rop::SrcCopy);
}

void ShiftPictureOnePixel(APIravlo& library, Surface& view, ShiftDirection direction)
{
    TakeUndoPicture(library, view);
    ShiftPicture(view, direction);
}

void ApplyMask(EditorBuffers& buffers, const Surface& view, MaskMode mode)
{
    if (mode == MaskMode::Off)
        ClearMask(buffers);
    else
        BuildMask(buffers, view, mode);
}

void ReducePictureColors(APIravlo& library, Surface& view, int16_t colors, const ReduceProgress& stage)
{
    stage(1);
    TakeUndoPicture(library, view);
    ReduceColors(view, view, kPictureWidth, kPictureHeight, colors, stage);
    stage(0);
}
