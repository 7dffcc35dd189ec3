#pragma once
#include "editor/EditorState.h"
#include "editor/PaintEngine.h"

#include <optional>

// The straight line and the shapes dragged out from the press point: what each stamps into the
// StrokeBuffer and the box it hands to CommitStroke as the area to paint and the next previous
// extent. Rectangles, circles and ellipses are one pixel wide whatever the brush; only the
// straight line stamps the brush footprint.

enum class StampMode { Outline, Filled };

// Sets the rectangle with corner pixels (x1, y1) and (x2, y2) white: its border, or all of it.
void StampRect(Surface& stroke, int x1, int y1, int x2, int y2, StampMode mode);
// Sets white the ellipse inscribed in the box with corner pixels (left, top) and (right, bottom):
// its one-pixel outline; or, filled, the interior of the ellipse one pixel larger all round
// together with that outline.
void StampEllipse(Surface& stroke, int left, int top, int right, int bottom, StampMode mode);

// The commit box of a shape: left, top, right, bottom, not sorted.
struct ShapeBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const ShapeBox&, const ShapeBox&) = default;
};

// Stamps `shape` dragged from (sx, sy) to (cx, cy) with paint kind `kind` into the StrokeBuffer and
// gives its box; a shape without a stamp (the freehand line, none) stamps nothing and gives none.
std::optional<ShapeBox> StampShape(Shape shape, Surface& stroke, int sx, int sy, int cx, int cy, int kind);
