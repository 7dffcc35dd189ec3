#pragma once
#include "platform/Surface.h"

#include <QImage>

// The one crossing between the program's surfaces and Qt's images, for the windows, the clipboard
// and the icons. A surface's rows are already laid out as an RGB32 image's.

// The surface's pixels as an RGB32 image without a copy: valid while the surface lives and keeps
// its size, for drawing it at once.
QImage ImageView(const Surface& surface);

// An RGB32 image of the surface's pixels, a copy of its own.
QImage ImageOf(const Surface& surface);

// A surface of the image's pixels, as Qt converts them to RGB32.
Surface SurfaceOf(const QImage& image);
