#pragma once
#include "platform/Surface.h"

// The thumbnail boxes' own step of loading a picture. The picture check and the loading itself
// are each format's row of imaging/PictureFormat.h (CheckPictureSize, LoadPictureToBox).

// Fills the box with white and forgets what the companion library knew of its background,
// as a page box is cleared before its picture is drawn.
void ClearBox(Surface& box);
