/*
 * Stamps dragged shapes in white into the stroke surface and tells the caller which box to commit.
 * ShapeOf finds the row of the chosen shape, and its stamp function turns the drag into corner
 * pixels, draws through StampLine, StampRect or StampEllipse and returns the box. No state is kept
 * between calls, so each move of the mouse can stamp the shape afresh from the press point.
 */
#include "editor/Shapes.h"

#include "platform/PictureSize.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>

namespace {

// Right and bottom are limited to the width and height themselves, one past the last pixel: a box
// from -3 to 80 across becomes 0 to 74.
ShapeBox limitedToPicture(ShapeBox box)
{
    return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, kPictureWidth),
            std::min(box.bottom, kPictureHeight)};
}

ShapeBox straightLine(Surface& stroke, const Drag& d, const Footprint& footprint)
{
    StampLine(stroke, d.sx, d.sy, d.cx, d.cy, kWhite, footprint);
    // The box is the bare drag, unsorted and without the brush's reach, which ApplyStroke adds
    // itself.
    return {d.sx, d.sy, d.cx, d.cy};
}

template <StampMode mode>
ShapeBox rectangle(Surface& stroke, const Drag& d, const Footprint&)
{
    StampRect(stroke, d.sx, d.sy, d.cx, d.cy, mode);
    return {d.sx, d.sy, d.cx, d.cy};
}

// Centred on the press point; the pointer lies on the bounding square.
template <StampMode mode>
ShapeBox circle(Surface& stroke, const Drag& d, const Footprint&)
{
    // The longer distance is the radius. A press at (30, 40) with the pointer at (36, 37) gives r
    // = 6, an ellipse box of 24..36 by 34..46 and, for the outline, the commit box (22, 32, 37,
    // 47).
    const int r = std::abs(d.dx()) > std::abs(d.dy()) ? std::abs(d.dx()) : std::abs(d.dy());
    StampEllipse(stroke, d.sx - r, d.sy - r, d.sx + r, d.sy + r, mode);
    const int outer = mode == StampMode::Outline ? 2 : 1;
    return limitedToPicture({d.sx - r - outer, d.sy - r - outer, d.sx + r + 1, d.sy + r + 1});
}

// Centred on the press point; the pointer gives the half-axes.
template <StampMode mode>
ShapeBox ellipse(Surface& stroke, const Drag& d, const Footprint&)
{
    // A straight vertical or horizontal drag makes one half-axis 0, and the shape shrinks to a box
    // one pixel thick.
    const int rx = std::abs(d.dx()), ry = std::abs(d.dy());
    StampEllipse(stroke, d.sx - rx, d.sy - ry, d.sx + rx, d.sy + ry, mode);
    const int outer = mode == StampMode::Outline ? 2 : 1;
    return limitedToPicture({d.sx - rx - outer, d.sy - ry - outer, d.sx + rx + outer, d.sy + ry + outer});
}

// In the order of the buttons.
constexpr ShapeRow kShapes[] = {
    {.shape = Shape::Freehand, .button = {"freehand", QT_TRANSLATE_NOOP("EditorTools", "線")}, .freehand = true},
    {.shape = Shape::Line,
     .button = {"line", QT_TRANSLATE_NOOP("EditorTools", "直線")},
     .stamp = straightLine,
     .holdsStartPoint = true},
    {.shape = Shape::Rect,
     .button = {"rect", QT_TRANSLATE_NOOP("EditorTools", "四角")},
     .stamp = rectangle<StampMode::Outline>},
    {.shape = Shape::RectFilled,
     .button = {"rect_filled", QT_TRANSLATE_NOOP("EditorTools", "四角(塗りつぶし)")},
     .stamp = rectangle<StampMode::Filled>},
    {.shape = Shape::Circle,
     .button = {"circle", QT_TRANSLATE_NOOP("EditorTools", "円")},
     .stamp = circle<StampMode::Outline>},
    {.shape = Shape::CircleFilled,
     .button = {"circle_filled", QT_TRANSLATE_NOOP("EditorTools", "円(塗りつぶし)")},
     .stamp = circle<StampMode::Filled>},
    {.shape = Shape::Ellipse,
     .button = {"ellipse", QT_TRANSLATE_NOOP("EditorTools", "楕円")},
     .stamp = ellipse<StampMode::Outline>},
    {.shape = Shape::EllipseFilled,
     .button = {"ellipse_filled", QT_TRANSLATE_NOOP("EditorTools", "楕円(塗りつぶし)")},
     .stamp = ellipse<StampMode::Filled>},
};
// The stamp pointer stays null here, as in the freehand row, so it has to be checked before it is
// called.
constexpr ShapeRow kNoShape{.shape = Shape::None, .button = {"", ""}};

} // namespace

void StampRect(Surface& stroke, int x1, int y1, int x2, int y2, StampMode mode)
{
    // A drag may run in any direction, but the loops below only count upward: from (10, 5) to (4,
    // 9) the columns become 4..10.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (mode == StampMode::Filled) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                stroke.setPixel(x, y, kWhite);
        return;
    }
    for (int x = x1; x <= x2; ++x) {
        stroke.setPixel(x, y1, kWhite);
        stroke.setPixel(x, y2, kWhite);
    }
    for (int y = y1; y <= y2; ++y) {
        stroke.setPixel(x1, y, kWhite);
        stroke.setPixel(x2, y, kWhite);
    }
}

void StampEllipse(Surface& stroke, int left, int top, int right, int bottom, StampMode mode)
{
    // The surface's ellipses take boxes with exclusive right and bottom edges.
    if (mode == StampMode::Outline) {
        // Wipes the whole surface, so anything stamped earlier is lost; StampRect, in contrast,
        // adds to what is there.
        stroke.fill(kBlack);
    } else {
        // Corner columns 24..36 are passed as 23 and 38, which covers 23..37, one pixel more on
        // each side.
        stroke.ellipseFilled(left - 1, top - 1, right + 2, bottom + 2, kBlack, kWhite);
        // The interior of the larger ellipse misses the tips of a thin one; the outline of the
        // box itself completes it.
    }
    // Has to follow the branch above, since the fill with black would erase an outline drawn
    // before it.
    stroke.ellipseOutline(left, top, right + 1, bottom + 1, kWhite);
}

std::span<const ShapeRow> Shapes()
{
    return kShapes;
}

const ShapeRow& ShapeOf(Shape shape)
{
    const auto row = std::ranges::find(kShapes, shape, &ShapeRow::shape);
    return row != std::end(kShapes) ? *row : kNoShape;
}
