#pragma once
#include "editor/Buffers.h"
#include "platform/Surface.h"

// A 74 x 94 picture in which nearly every pixel differs from its neighbours, so moved, mirrored or
// misplaced pixels show.
inline Surface patternPicture(int seed = 0)
{
    Surface picture(74, 94);
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x)
            picture.setPixel(x, y, ColorRef::rgb(x * 3 + seed, y * 2 + seed, (x * 7 + y * 5 + seed) % 256));
    return picture;
}

// True when the canvas shows view pixel (x, y) as the m x m block at (x·m, y·m).
inline bool showsMagnified(const Surface& canvas, const Surface& view, int m, int x, int y)
{
    for (int dy = 0; dy < m; ++dy)
        for (int dx = 0; dx < m; ++dx)
            if (canvas.pixel(x * m + dx, y * m + dy) != view.pixel(x, y))
                return false;
    return true;
}

// True when the whole canvas shows the whole view magnified m times.
inline bool showsWholeView(const Surface& canvas, const Surface& view, int m)
{
    if (canvas.width() != 74 * m || canvas.height() != 94 * m)
        return false;
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x)
            if (!showsMagnified(canvas, view, m, x, y))
                return false;
    return true;
}

// Whether the editor's three buffers are made, or all freed (none kept when one could not be made).
inline bool BuffersMade(const EditorBuffers& b)
{
    return !b.StrokeBuffer.isNull() && !b.MaskBuffer.isNull() && !b.PrevStrokeBuffer.isNull();
}

inline bool BuffersFreed(const EditorBuffers& b)
{
    return b.StrokeBuffer.isNull() && b.MaskBuffer.isNull() && b.PrevStrokeBuffer.isNull();
}
