#include "editor/EditorSession.h"

#include "companion/APIravlo.h"

EditorSession::EditorSession(Surface& view) : m_view(view) {}

void EditorSession::AttachCanvas(Surface* canvas)
{
    m_canvas = canvas;
}

void EditorSession::Open()
{
    CreateBuffers(m_buffers, m_view, 74, 94);
    APIravlo::E_INITMASK(m_view, 74, 94);
}

void EditorSession::Close()
{
    FreeBuffers(m_buffers);
    APIravlo::E_DSTMASK();
}

void EditorSession::RefreshCanvas(int left, int top, int right, int bottom)
{
    if (m_canvas)
        CopyViewToCanvas(m_view, *m_canvas, left, top, right, bottom);
    emit canvasChanged(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

PicturePoint EditorSession::PictureAt(float x, float y) const
{
    return CanvasToPicture(x, y, m_canvas ? m_canvas->width() : 74);
}

PicturePoint EditorSession::MapMousePoint(float x, float y)
{
    const PicturePoint p = PictureAt(x, y);
    emit currentPointChanged(p.x, p.y);
    if (m_state.shape != Shape::Freehand)
        ClearPrevStroke(m_buffers);
    ClearStroke(m_buffers);
    return p;
}

void EditorSession::PressAt(PicturePoint p)
{
    emit currentPointChanged(p.x, p.y);
    m_state.StartX = p.x;
    m_state.StartY = p.y;
    emit startPointChanged(p.x, p.y);
}

void EditorSession::HoverAt(PicturePoint p)
{
    emit startPointChanged(p.x, p.y);
}
