#include "editor/Shapes.h"

#include "platform/PictureSize.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The drag from the press point (sx, sy) to the current point (cx, cy).
struct Drag {
    int sx, sy, cx, cy;
    int dx() const { return sx - cx; }
    int dy() const { return sy - cy; }
};

ShapeBox limitedToPicture(ShapeBox box)
{
    return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, kPictureWidth),
            std::min(box.bottom, kPictureHeight)};
}

ShapeBox straightLine(Surface& stroke, const Drag& d, int kind)
{
    StampLine(stroke, d.sx, d.sy, d.cx, d.cy, kWhite, kind);
    return {d.sx, d.sy, d.cx, d.cy};
}

template <StampMode mode>
ShapeBox rectangle(Surface& stroke, const Drag& d, int)
{
    StampRect(stroke, d.sx, d.sy, d.cx, d.cy, mode);
    return {d.sx, d.sy, d.cx, d.cy};
}

// Centred on the press point; the pointer lies on the bounding square.
template <StampMode mode>
ShapeBox circle(Surface& stroke, const Drag& d, int)
{
    const int r = std::abs(d.dx()) > std::abs(d.dy()) ? std::abs(d.dx()) : std::abs(d.dy());
    StampEllipse(stroke, d.sx - r, d.sy - r, d.sx + r, d.sy + r, mode);
    const int outer = mode == StampMode::Outline ? 2 : 1;
    return limitedToPicture({d.sx - r - outer, d.sy - r - outer, d.sx + r + 1, d.sy + r + 1});
}

// Centred on the press point; the pointer gives the half-axes.
template <StampMode mode>
ShapeBox ellipse(Surface& stroke, const Drag& d, int)
{
    const int rx = std::abs(d.dx()), ry = std::abs(d.dy());
    StampEllipse(stroke, d.sx - rx, d.sy - ry, d.sx + rx, d.sy + ry, mode);
    const int outer = mode == StampMode::Outline ? 2 : 1;
    return limitedToPicture({d.sx - rx - outer, d.sy - ry - outer, d.sx + rx + outer, d.sy + ry + outer});
}

using ShapeStamp = ShapeBox (*)(Surface& stroke, const Drag& d, int kind);
struct ShapeEntry {
    Shape shape;
    ShapeStamp stamp;
};
// A new shape is one function above and one row here.
constexpr ShapeEntry kShapes[] = {
    {Shape::Line, straightLine},
    {Shape::Rect, rectangle<StampMode::Outline>},
    {Shape::RectFilled, rectangle<StampMode::Filled>},
    {Shape::Circle, circle<StampMode::Outline>},
    {Shape::CircleFilled, circle<StampMode::Filled>},
    {Shape::Ellipse, ellipse<StampMode::Outline>},
    {Shape::EllipseFilled, ellipse<StampMode::Filled>},
};

} // namespace

void StampRect(Surface& stroke, int x1, int y1, int x2, int y2, StampMode mode)
{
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
        stroke.fill(kBlack);
    } else {
        stroke.ellipseFilled(left - 1, top - 1, right + 2, bottom + 2, kBlack, kWhite);
        // The interior of the larger ellipse misses the tips of a thin one; the outline of the
        // box itself completes it.
    }
    stroke.ellipseOutline(left, top, right + 1, bottom + 1, kWhite);
}

std::optional<ShapeBox> StampShape(Shape shape, Surface& stroke, int sx, int sy, int cx, int cy, int kind)
{
    for (const ShapeEntry& e : kShapes)
        if (e.shape == shape)
            return e.stamp(stroke, Drag{sx, sy, cx, cy}, kind);
    return std::nullopt;
}
