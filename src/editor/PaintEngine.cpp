/*
 * Turns a stamped stroke into changed picture pixels. StampLine draws into the stroke surface
 * first; ApplyStroke then masks that stamp, recolours the view pixels it covers and copies it to
 * PrevStrokeBuffer, so that the next application skips them. The stamp must therefore be complete
 * before ApplyStroke runs. RefreshRect separately works out the area to redraw and relies on
 * bounds already in ascending order, as SortFour leaves them.
 */
#include "editor/PaintEngine.h"

#include "imaging/Rounding.h"
#include "platform/PictureSize.h"

#include <algorithm>
#include <cstdlib>

namespace {

int sign(int v)
{
    return (v > 0) - (v < 0);
}

void stampFootprint(Surface& stroke, int x, int y, ColorRef color, const Footprint& footprint)
{
    for (const BrushOffset& o : footprint.pixels)
        stroke.setPixel(x + o.dx, y + o.dy, color);
}

// p is the channel already there and q the paint's: p = 100, q = 200 and t = 25 give 75 + 50 =
// 125.
int blendChannel(int p, int q, int t)
{
    // Each product left to right, then the sum: the order fixes the last bit, and with it which
    // way a half rounds.
    const double v = p * 0.01 * (100 - t) + q * 0.01 * t;
    return std::clamp(RoundHalfEven(v), 0, 255);
}

} // namespace

PixelRect PixelRect::united(const PixelRect& other) const
{
    // Empty rectangles are sorted out first, because the corners of a default one would otherwise
    // stretch the result to (0, 0).
    if (other.isEmpty())
        return *this;
    if (isEmpty())
        return other;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

RgbChannels SplitColor(ColorRef v)
{
    // Blue is a plain quotient with no remainder taken, so it fits a byte only while the value is
    // below 0x1000000.
    const uint32_t c = v.value;
    return {int(c % 256), int((c % 65536) / 256), int(c / 65536)};
}

ColorRef BlendColor(ColorRef paint, ColorRef under, int t)
{
    const RgbChannels q = SplitColor(paint), p = SplitColor(under);
    return ColorRef::rgb(blendChannel(p.r, q.r, t), blendChannel(p.g, q.g, t), blendChannel(p.b, q.b, t));
}

void StampLine(Surface& stroke, int x1, int y1, int x2, int y2, ColorRef color, const Footprint& footprint)
{
    const int dx = x2 - x1, dy = y2 - y1;
    const int ax = std::abs(dx), ay = std::abs(dy);
    int x = x1, y = y1;
    if (ax > ay) {
        // e is the scaled distance to the next sideways step, kept in integers: (0, 0) to (4, 1)
        // stamps (0, 0), (1, 0), (2, 1), (3, 1), (4, 1).
        int e = -ax;
        for (int i = 0; i <= ax; ++i) {
            stampFootprint(stroke, x, y, color, footprint);
            x += sign(dx);
            e += 2 * ay;
            if (e >= 0) {
                y += sign(dy);
                e -= 2 * ax;
            }
        }
    } else {
        // Two equal end points also come here; ay is then 0 and the loop runs once, stamping a
        // single footprint.
        int e = -ay;
        for (int i = 0; i <= ay; ++i) {
            stampFootprint(stroke, x, y, color, footprint);
            e += 2 * ax;
            if (e >= 0) {
                x += sign(dx);
                e -= 2 * ay;
            }
            y += sign(dy);
        }
    }
}

void ApplyStroke(Surface& view, EditorBuffers& buffers, const Ink& ink, int x1, int y1, int x2, int y2,
                 const PaintKind& kind)
{
    const Footprint& footprint = kind.footprint();
    const ColorRule rule = kind.colorRule;
    Surface& stroke = buffers.StrokeBuffer;
    const Surface& mask = buffers.MaskBuffer;
    const Surface& prev = buffers.PrevStrokeBuffer;

    // Only the part of the widened rectangle inside the picture is scanned.
    const int left = std::max(std::min(x1, x2) - footprint.reachLow, 0);
    const int right = std::min(std::max(x1, x2) + footprint.reachHigh, view.width() - 1);
    const int top = std::max(std::min(y1, y2) - footprint.reachLow, 0);
    const int bottom = std::min(std::max(y1, y2) + footprint.reachHigh, view.height() - 1);

    // A stamped pixel stays white only where the mask is white.
    stroke.bitBlt(0, 0, stroke.width(), stroke.height(), &mask, 0, 0, Rop::SrcAnd);

    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y) {
            // Without the test of prev, overlapping stamps of successive applications would blend
            // the same pixel twice and leave darker or lighter joints.
            if (prev.pixel(x, y) != kBlack || stroke.pixel(x, y) != kWhite)
                continue;
            view.setPixel(x, y, rule(view.pixel(x, y), ink));
        }

    // The whole masked stamp is copied, including pixels just skipped, so those stay protected
    // next time too. It replaces the old marks, so a pixel outside this stamp can be painted
    // again.
    buffers.PrevStrokeBuffer.bitBlt(0, 0, stroke.width(), stroke.height(), &stroke, 0, 0, Rop::SrcCopy);
}

void SortFour(std::array<int, 4>& a)
{
    std::sort(a.begin(), a.end());
}

PixelRect RefreshRect(const std::array<int, 4>& X, const std::array<int, 4>& Y, const Footprint& footprint)
{
    const int left = X[0] - footprint.reachLow;
    const int top = Y[0] - footprint.reachLow;
    const int right = X[3] + footprint.reachHigh;
    const int bottom = Y[3] + footprint.reachHigh;
    // For X from 5 to 12 and a reach of 1 on both sides, left is 4 and right 14. A span wholly
    // outside the picture comes out empty.
    return {std::max(left, 0), std::max(top, 0), std::min(right + 1, kPictureWidth),
            std::min(bottom + 1, kPictureHeight)};
}
