#pragma once
#include "editor/EditorState.h"
#include "editor/PaintEngine.h"

#include <span>


// The shape table: the freehand line, and the straight line and the shapes dragged out from the
// press point, each one row, which the tool window builds its buttons from and the canvas's mouse
// handling reads. A shape stamps into the StrokeBuffer and gives the box it hands to CommitStroke
// as the area to paint and the next previous extent. Rectangles, circles and ellipses are one
// pixel wide whatever the brush; only the straight line stamps the brush footprint. A new shape is
// one stamp function and one row of kShapes (Shapes.cpp).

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

// A drag from the press point (sx, sy) to the current point (cx, cy).
struct Drag {
    int sx, sy, cx, cy;
    int dx() const { return sx - cx; }
    int dy() const { return sy - cy; }
};

// Stamps a shape dragged out with the brush `footprint` and gives its box.
using ShapeStamp = ShapeBox (*)(Surface& stroke, const Drag& drag, const Footprint& footprint);

struct ShapeRow {
    Shape shape;
    // The tool tip is also the title's tag, framed as "-[...]".
    ButtonLook button;
    // The freehand line paints a segment from the previous point at each move and keeps the
    // previous segment, so their joint changes once; it has no stamp. Every other shape is
    // stamped whole from the press point over the press-time picture at each move.
    bool freehand = false;
    ShapeStamp stamp = nullptr;
    bool holdsStartPoint = false; // while dragging, the start labels show the press point again
};
// The shape group's rows in the order of their buttons.
std::span<const ShapeRow> Shapes();
// The row of `shape`; for None one that stamps nothing and is not freehand.
const ShapeRow& ShapeOf(Shape shape);
