#include "editor/CanvasPainter.h"

#include "editor/Shapes.h"
#include "platform/PictureSize.h"
#include "companion/APIravlo.h"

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

CanvasPainter::CanvasPainter(Surface& view, EditorBuffers& buffers, EditorState& state, PaintHost& host)
    : m_view(view), m_buffers(buffers), m_state(state), m_host(host)
{
}

void CanvasPainter::showCurrentPoint(PicturePoint p)
{
    m_current = p;
    m_host.ShowCurrentPoint(p);
}

PicturePoint CanvasPainter::MapMousePoint(PicturePoint p)
{
    showCurrentPoint(p);
    if (m_state.shape != Shape::Freehand)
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
    m_state.PrevLeft = m_state.PrevRight = m_state.StartX;
    m_state.PrevTop = m_state.PrevBottom = m_state.StartY;
    APIravlo::E_SETUNDO(m_view, kPictureWidth, kPictureHeight);
    const int kind = PaintKind(m_state);

    if (button == kLeftButton) {
        const Tool tool = m_state.tool;
        const bool freehand = m_state.shape == Shape::Freehand;
        if (tool == Tool::Pen || tool == Tool::Brighten || tool == Tool::Darken) {
            ClearPrevStroke(m_buffers);
            // The straight line and the shapes begin with the first move.
            if (freehand)
                firstDab(p, kind);
        } else if (tool == Tool::HuePen && freehand) {
            ClearPrevStroke(m_buffers);
            firstDab(p, kind);
        }
        // The fill acts on release; the hidden tools do nothing.
    } else if (button == kRightButton) {
        eyedropper(p);
    }
}

void CanvasPainter::firstDab(PicturePoint p, int kind)
{
    const PicturePoint q = MapMousePoint(p);
    StampLine(m_buffers.StrokeBuffer, m_state.StartX, m_state.StartY, q.x, q.y, kWhite, kind);
    ApplyStroke(m_view, m_buffers, InkOf(m_state), m_state.StartX, m_state.StartY, q.x, q.y, kind);
    const PixelRect r = RefreshRect(sorted({m_state.StartX, q.x, m_state.PrevLeft, m_state.PrevRight}),
                                    sorted({m_state.StartY, q.y, m_state.PrevTop, m_state.PrevBottom}), kind);
    m_host.RefreshCanvas(r);
    m_state.PrevLeft = r.left;
    m_state.PrevTop = r.top;
    m_state.PrevRight = r.right;
    m_state.PrevBottom = r.bottom;
}

void CanvasPainter::MouseMove(int buttons, PicturePoint p)
{
    const int kind = PaintKind(m_state);
    m_host.ShowStartPoint(p);
    if (buttons != kLeftButton || !TraitsOf(m_state.tool).paints)
        return;
    if (m_state.shape == Shape::Freehand)
        paintFreehandSegment(p, kind);
    else
        paintShape(p, kind);
}

void CanvasPainter::paintFreehandSegment(PicturePoint p, int kind)
{
    // The segment starts where the previous application ended.
    m_state.StartX = m_current.x;
    m_state.StartY = m_current.y;
    const PicturePoint c = MapMousePoint(p);
    StampLine(m_buffers.StrokeBuffer, m_state.StartX, m_state.StartY, c.x, c.y, kWhite, kind);
    CommitStroke(m_state.StartX, m_state.StartY, c.x, c.y, c.x, c.y, kind);
}

void CanvasPainter::paintShape(PicturePoint p, int kind)
{
    if (m_state.shape == Shape::Line)
        m_host.ShowStartPoint({m_state.StartX, m_state.StartY});
    if (m_state.shape == Shape::None)
        return;
    // Not the freehand line: both stroke buffers are cleared, so each preview is painted whole.
    const PicturePoint c = MapMousePoint(p);
    const std::optional<ShapeBox> box =
        StampShape(m_state.shape, m_buffers.StrokeBuffer, m_state.StartX, m_state.StartY, c.x, c.y, kind);
    if (box)
        CommitStroke(box->left, box->top, box->right, box->bottom, c.x, c.y, kind);
}

void CanvasPainter::CommitStroke(int left, int top, int right, int bottom, int cx, int cy, int kind)
{
    const std::array<int, 4> X = sorted({m_state.StartX, cx, m_state.PrevLeft, m_state.PrevRight});
    const std::array<int, 4> Y = sorted({m_state.StartY, cy, m_state.PrevTop, m_state.PrevBottom});
    const Footprint& footprint = FootprintOf(kind);
    if (m_state.shape != Shape::Freehand) {
        // The previous preview goes back to the picture of the press, including what a wide
        // footprint painted beyond the line's ends.
        const auto limitX = [](int x) { return std::clamp(x, 0, kPictureWidth - 1); };
        const auto limitY = [](int y) { return std::clamp(y, 0, kPictureHeight - 1); };
        APIravlo::E_READUNDO(m_view, int16_t(limitX(X[0] - footprint.reachLow)),
                             int16_t(limitY(Y[0] - footprint.reachLow)), int16_t(limitX(X[3] + footprint.reachHigh)),
                             int16_t(limitY(Y[3] + footprint.reachHigh)));
    }
    ApplyStroke(m_view, m_buffers, InkOf(m_state), left, top, right, bottom, kind);
    // The new box is refreshed too: a circle grown by several pixels in one move reaches beyond
    // the start point, the current point and the previous box.
    const PixelRect box = RefreshRect(sorted({left, right, left, right}), sorted({top, bottom, top, bottom}), kind);
    m_host.RefreshCanvas(RefreshRect(X, Y, kind).united(box));
    m_state.PrevLeft = left;
    m_state.PrevTop = top;
    m_state.PrevRight = right;
    m_state.PrevBottom = bottom;
}

void CanvasPainter::MouseUp(int button, PicturePoint)
{
    if (button != kLeftButton)
        return;
    if (m_state.tool == Tool::Pen)
        ClearPrevStroke(m_buffers);
    else if (m_state.tool == Tool::Fill)
        fill();
}

void CanvasPainter::fill()
{
    // The seed is the press point: nothing moves the current point while the fill is chosen.
    const PicturePoint seed = m_current;
    if (!insidePicture(seed))
        return;
    const ColorRef p = m_view.pixel(seed.x, seed.y);
    const ColorRef f = BlendColor(m_state.paintColor, p, m_state.transparency);
    if (f == p)
        return;
    m_view.floodFillSurface(seed.x, seed.y, p, f);
    ClearPrevStroke(m_buffers);
    m_host.RefreshCanvas({0, 0, kPictureWidth, kPictureHeight});
}

void CanvasPainter::eyedropper(PicturePoint p)
{
    if (insidePicture(p))
        m_host.PickColor(m_view.pixel(p.x, p.y));
}
