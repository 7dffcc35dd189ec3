/*
 * Turns presses, moves and releases over the picture into dabs, freehand segments, redrawn shapes,
 * fills and colour picks. A press records the start point and the undo picture; a painting move
 * stamps white into the StrokeBuffer, lets ApplyStroke paint the view and has the host refresh the
 * changed rectangle. The current point and the previous extent carry over from one event to the
 * next, so a press has to come before the moves and the release that belong to it.
 */
#include "editor/CanvasPainter.h"

#include "platform/PictureSize.h"

#include <algorithm>

namespace {

constexpr int kLeftButton = 1, kRightButton = 2;

bool insidePicture(PicturePoint p)
{
    return p.x >= 0 && p.y >= 0 && p.x < kPictureWidth && p.y < kPictureHeight;
}

std::array<int, 4> sorted(std::array<int, 4> a)
{
    SortFour(a);
    return a;
}

} // namespace

CanvasPainter::CanvasPainter(Surface& view, EditorBuffers& buffers, EditorState& state, APIravlo& library,
                             PaintHost& host)
    : m_view(view), m_buffers(buffers), m_state(state), m_library(library), m_host(host)
{
}

void CanvasPainter::showCurrentPoint(PicturePoint p)
{
    m_current = p;
    m_host.ShowCurrentPoint(p);
}

PicturePoint CanvasPainter::MapMousePoint(PicturePoint p)
{
    // This overwrites m_current, so a caller that needs the previous point has to copy it before
    // calling, as paintFreehandSegment does.
    showCurrentPoint(p);
    if (!ShapeOf(m_state.shape).freehand)
        ClearPrevStroke(m_buffers);
    ClearStroke(m_buffers);
    return p;
}

void CanvasPainter::MouseDown(int button, PicturePoint p)
{
    showCurrentPoint(p);
    m_state.StartX = p.x;
    m_state.StartY = p.y;
    m_host.ShowStartPoint(p);
    // The previous extent shrinks to the press point, so the first CommitStroke of this drag
    // neither restores nor refreshes the box left by the last one.
    m_state.PrevLeft = m_state.PrevRight = m_state.StartX;
    m_state.PrevTop = m_state.PrevBottom = m_state.StartY;
    // CommitStroke puts pixels back from this picture, so it has to be taken before the drag
    // paints anything.
    m_library.E_SETUNDO(m_view, kPictureWidth, kPictureHeight);
    const PaintKind kind = PaintKindOf(m_state);

    if (button == kLeftButton) {
        const ToolRow& tool = ToolOf(m_state.tool);
        // The straight line and the shapes begin with the first move.
        const bool dabs = tool.dabsOnPress && ShapeOf(m_state.shape).freehand;
        if (dabs || tool.clearsOnPress)
            ClearPrevStroke(m_buffers);
        if (dabs)
            firstDab(p, kind);
    } else if (button == kRightButton) {
        eyedropper(p);
    }
}

void CanvasPainter::firstDab(PicturePoint p, const PaintKind& kind)
{
    const PicturePoint q = MapMousePoint(p);
    // The start point and q are both the press point here, so the line has no length and the dab
    // is a single footprint.
    StampLine(m_buffers.StrokeBuffer, m_state.StartX, m_state.StartY, q.x, q.y, kWhite, kind.footprint());
    ApplyStroke(m_view, m_buffers, InkOf(m_state), m_state.StartX, m_state.StartY, q.x, q.y, kind);
    const PixelRect r = RefreshRect(sorted({m_state.StartX, q.x, m_state.PrevLeft, m_state.PrevRight}),
                                    sorted({m_state.StartY, q.y, m_state.PrevTop, m_state.PrevBottom}),
                                    kind.footprint());
    m_host.RefreshCanvas(r);
    // The whole refreshed rectangle becomes the previous extent, so the refresh of the first
    // segment covers the dab again. CommitStroke stores the bare box instead.
    m_state.PrevLeft = r.left;
    m_state.PrevTop = r.top;
    m_state.PrevRight = r.right;
    m_state.PrevBottom = r.bottom;
}

void CanvasPainter::MouseMove(int buttons, PicturePoint p)
{
    const PaintKind kind = PaintKindOf(m_state);
    m_host.ShowStartPoint(p);
    // `buttons` is a set, so the comparison is for the left button alone: left and right together
    // give 3 and paint nothing.
    if (buttons != kLeftButton || !ToolOf(m_state.tool).paints())
        return;
    const ShapeRow& shape = ShapeOf(m_state.shape);
    if (shape.freehand)
        paintFreehandSegment(p, kind);
    else
        paintShape(shape, p, kind);
}

void CanvasPainter::paintFreehandSegment(PicturePoint p, const PaintKind& kind)
{
    // The segment starts where the previous application ended.
    m_state.StartX = m_current.x;
    m_state.StartY = m_current.y;
    const PicturePoint c = MapMousePoint(p);
    StampLine(m_buffers.StrokeBuffer, m_state.StartX, m_state.StartY, c.x, c.y, kWhite, kind.footprint());
    // The segment's ends are passed as they come, so left may be greater than right; CommitStroke
    // sorts them for the refresh.
    CommitStroke(m_state.StartX, m_state.StartY, c.x, c.y, c.x, c.y, kind);
}

void CanvasPainter::paintShape(const ShapeRow& shape, PicturePoint p, const PaintKind& kind)
{
    // MouseMove has already shown the pointer as the start point; shapes that hold theirs put the
    // press point back on the label.
    if (shape.holdsStartPoint)
        m_host.ShowStartPoint({m_state.StartX, m_state.StartY});
    if (!shape.stamp)
        return;
    // Not the freehand line: both stroke buffers are cleared, so each preview is painted whole.
    const PicturePoint c = MapMousePoint(p);
    const ShapeBox box =
        shape.stamp(m_buffers.StrokeBuffer, Drag{m_state.StartX, m_state.StartY, c.x, c.y}, kind.footprint());
    CommitStroke(box.left, box.top, box.right, box.bottom, c.x, c.y, kind);
}

void CanvasPainter::CommitStroke(int left, int top, int right, int bottom, int cx, int cy, const PaintKind& kind)
{
    // After sorting, element 0 is the lowest and element 3 the highest: a start of 10, a current x
    // of 30 and a previous box of 5 to 40 give 5, 10, 30, 40, so X[0] and X[3] span all of them.
    const std::array<int, 4> X = sorted({m_state.StartX, cx, m_state.PrevLeft, m_state.PrevRight});
    const std::array<int, 4> Y = sorted({m_state.StartY, cy, m_state.PrevTop, m_state.PrevBottom});
    const Footprint& footprint = kind.footprint();
    if (!ShapeOf(m_state.shape).freehand) {
        // The previous preview goes back to the picture of the press, including what a wide
        // footprint painted beyond the line's ends.
        const auto limitX = [](int x) { return std::clamp(x, 0, kPictureWidth - 1); };
        const auto limitY = [](int y) { return std::clamp(y, 0, kPictureHeight - 1); };
        // This has to come before ApplyStroke, or it would wipe the new preview. The clamp brings
        // a drag outside the picture back to its edge: X[0] of 1 with a low reach of 2 gives -1,
        // which becomes 0.
        m_library.E_READUNDO(m_view, int16_t(limitX(X[0] - footprint.reachLow)),
                             int16_t(limitY(Y[0] - footprint.reachLow)), int16_t(limitX(X[3] + footprint.reachHigh)),
                             int16_t(limitY(Y[3] + footprint.reachHigh)));
    }
    ApplyStroke(m_view, m_buffers, InkOf(m_state), left, top, right, bottom, kind);
    // The new box is refreshed too: a circle grown by several pixels in one move reaches beyond
    // the start point, the current point and the previous box.
    const PixelRect box =
        RefreshRect(sorted({left, right, left, right}), sorted({top, bottom, top, bottom}), footprint);
    m_host.RefreshCanvas(RefreshRect(X, Y, footprint).united(box));
    // The box is stored without the footprint's reach, because the next CommitStroke adds the
    // reach itself when it restores and refreshes.
    m_state.PrevLeft = left;
    m_state.PrevTop = top;
    m_state.PrevRight = right;
    m_state.PrevBottom = bottom;
}

void CanvasPainter::MouseUp(int button, PicturePoint)
{
    if (button != kLeftButton)
        return;
    const ToolRow& tool = ToolOf(m_state.tool);
    if (tool.clearsOnRelease)
        ClearPrevStroke(m_buffers);
    if (tool.fillsOnRelease)
        fill();
}

void CanvasPainter::fill()
{
    // The seed is the press point: nothing moves the current point while the fill is chosen.
    const PicturePoint seed = m_current;
    // A press outside the picture leaves a current point that has no pixel to start from.
    if (!insidePicture(seed))
        return;
    const ColorRef p = m_view.pixel(seed.x, seed.y);
    const ColorRef f = BlendColor(m_state.paintColor, p, m_state.transparency);
    // When the blend gives back the seed's own colour, no pixel would change, so the
    // PrevStrokeBuffer and the canvas are left as they are.
    if (f == p)
        return;
    m_view.floodFillSurface(seed.x, seed.y, p, f);
    ClearPrevStroke(m_buffers);
    // The fill can spread to any part of the picture, so the whole of it is refreshed.
    m_host.RefreshCanvas({0, 0, kPictureWidth, kPictureHeight});
}

void CanvasPainter::eyedropper(PicturePoint p)
{
    if (insidePicture(p))
        m_host.PickColor(m_view.pixel(p.x, p.y));
}
