#pragma once
#include "companion/APIravlo.h"
#include "imaging/BytePath.h"
#include "platform/Color.h"
#include "platform/Surface.h"

#include <QString>

// The thumbnail boxes' own step of loading a picture. The picture check and the loading itself
// are each format's row of imaging/PictureFormat.h (CheckPictureSize, LoadPictureToBox).

// Fills the box with white and forgets what the companion library knew of its background,
// as a page box is cleared before its picture is drawn.
void ClearBox(Surface& box);

// Draws the picture at `path` into a page box as the browser's pages show it: onto the cleared box,
// its background then repainted in `back` by the companion library `library` in mode `mode`
// (MODEC). False, with the box left white, when the file cannot be drawn (vanished, unreadable or
// damaged).
bool DrawThumbnail(APIravlo& library, Surface& box, BytePath& path, ColorRef back, int mode);
