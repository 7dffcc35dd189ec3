#pragma once
#include "companion/APIravlo.h"
#include "editor/Buffers.h"
#include "editor/EditorState.h"
#include "editor/PictureShift.h"
#include "imaging/BitmapOp.h"

#include <cstdint>

// The tool window's commands on the whole picture, apart from the window. Each one that changes
// the picture first makes the whole picture the undo picture (one level, kept by the companion
// library `library`); the window then shows the whole view on the canvas again.

// Copies the undo picture back into the view. It stays the undo picture, so a second undo gives the
// same picture; before any undo picture of this opening the view stays as it is.
void UndoPicture(APIravlo& library, Surface& view);

enum class FlipDirection { LeftRight = 1, TopBottom = 2 };
void FlipPicture(APIravlo& library, Surface& view, FlipDirection direction);

// Replaces the view with `picture`, 74 x 94.
void PastePicture(APIravlo& library, Surface& view, const Surface& picture);

// One pixel with wrap-around.
void ShiftPictureOnePixel(APIravlo& library, Surface& view, ShiftDirection direction);

// Rebuilds MaskBuffer from the view as it is now (Off clears it); neither the picture nor the undo
// picture changes.
void ApplyMask(EditorBuffers& buffers, const Surface& view, MaskMode mode);

// Reduces the view in place to at most `colors` colours by median cut, telling `stage` each stage
// as it is reached: 1 started, then the median cut's (ReduceProgress: 2 colours counted, 3 palette
// chosen, 4 pixels mapped), and 0 once the reduction is over. A picture of no more colours is left
// as it is (stages 1, 2 and 0), but its undo picture is still taken.
void ReducePictureColors(APIravlo& library, Surface& view, int16_t colors, const ReduceProgress& stage);
