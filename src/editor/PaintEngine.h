#pragma once
#include "editor/Buffers.h"
#include "editor/PaintTools.h"

#include <array>

// The painting engine: every application of a tool stamps white into the black StrokeBuffer,
// keeps what the mask allows and the previous application did not paint, changes those view
// pixels by the colour rule of the paint kind, and reports the rectangle that changed. Pure
// functions over surfaces and values; the canvas's mouse handling drives them (CanvasPainter.h).

// A rectangle of picture pixels with exclusive right and bottom edges: (0, 0, 74, 94) is the
// whole picture. Empty when right <= left or bottom <= top.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool isEmpty() const { return right <= left || bottom <= top; }
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect united(const PixelRect& other) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct RgbChannels {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const RgbChannels&, const RgbChannels&) = default;
};
// The red, green and blue of a colour value 0x00BBGGRR.
RgbChannels SplitColor(ColorRef v);

// The pen's blend of `paint` over `under` with the paint colour's weight t percent: each channel
// p × 0.01 × (100 − t) + q × 0.01 × t in double precision, rounded with halves to even and
// limited to 0..255.
ColorRef BlendColor(ColorRef paint, ColorRef under, int t);

// Stamps `footprint` in `color` at every point of the line from (x1, y1) to (x2, y2), the line
// stepping along its longer axis (the vertical one on a tie). Pixels outside are dropped.
void StampLine(Surface& stroke, int x1, int y1, int x2, int y2, ColorRef color, const Footprint& footprint);

// Changes the view's pixels in the rectangle spanned by the two corners, widened by the reach of
// the footprint of `kind`: those the StrokeBuffer stamped, the mask allows and the
// PrevStrokeBuffer does not mark, by the colour rule of `kind` (a painting tool's). Afterwards
// StrokeBuffer holds the masked stamp and PrevStrokeBuffer a copy of it.
void ApplyStroke(Surface& view, EditorBuffers& buffers, const Ink& ink, int x1, int y1, int x2, int y2,
                 const PaintKind& kind);

// Sorts four integers ascending.
void SortFour(std::array<int, 4>& a);

// The rectangle refreshed for an application: the span of the sorted x and y bounds widened by
// the reach of `footprint`, right and bottom made exclusive, limited to the picture.
PixelRect RefreshRect(const std::array<int, 4>& X, const std::array<int, 4>& Y, const Footprint& footprint);
