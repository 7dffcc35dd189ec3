#pragma once
#include "platform/PictureSize.h"
#include "platform/Surface.h"

#include <QString>

// The picture check and the loading of a picture into a thumbnail box.
// The system handles pictures of 74 x 94 pixels only.

// True when the file's header says exactly 74 x 94 (PictureHeader.h: HeaderSays74x94). `ext` is
// the extension as GetExtention gives it; "BMP"/"bmp" look at the info header's width and height,
// "PNG"/"png" at the signature and the first chunk's width and height; any other extension fails.
// Reads the first 26 bytes at most and decodes nothing. Only regular files (or links to them) are
// opened, without blocking; a file that cannot be opened or ends before the fields fails.
bool CheckPictureSize(const QString& path, const QString& ext);

// The PNG half of CheckPictureSize.
bool CheckPngSize(const QString& path);

// Reads a BMP file (every depth and compression the picture loader reads) and draws it onto `box`
// at the top left at its own size, clipped to the box; pixels the picture does not cover are kept.
// A drawn picture is new to the companion library: its background bookkeeping is dropped.
// False, with the box untouched, when the file is missing, unreadable, not a BMP it can decode or
// claims a size beyond the decode limit (platform/DecodeLimit.h): what a box shows costs the same
// whatever size a file claims.
bool LoadBmpToBox(Surface& box, const QString& path);

// What the BMP file at `path` holds short of a whole bottom-up picture (BmpPicture.h:
// DescribeBmpShortfall); empty when nothing, or when it cannot be read.
QString DescribeBmpFile(const QString& path);

// Draws a PNG file onto `box` through PngLibrary::DCReadPNG, from the top left, clipped to the box.
// A file without the PNG signature leaves the box untouched. True when the library reported success.
bool LoadPngToBox(Surface& box, const QString& path);

// Fills the box with white and forgets what the companion library knew of its background,
// as a page box is cleared before its picture is drawn.
void ClearBox(Surface& box);

// Draws the picture at `path` onto `box` by its extension: "BMP"/"bmp" through LoadBmpToBox,
// "PNG"/"png" through LoadPngToBox; nothing for any other. A file that vanished, cannot be read or
// is damaged leaves the box as it was (white on a freshly cleared page box). True when drawn.
bool LoadPictureToBox(Surface& box, const QString& path);
