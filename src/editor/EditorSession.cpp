/*
 * Connects the editor's windows to the painting code. Pointer positions in canvas pixels are
 * mapped to picture pixels and handed to the painter, whose calls to its host go out again as
 * signals or as a magnified copy of the changed rectangle. Open has to come before the first mouse
 * event, because it makes the buffers the painter stamps into.
 */
#include "editor/EditorSession.h"

#include "platform/PictureSize.h"

EditorSession::EditorSession(Surface& view, EditorMemory& memory) : m_view(view), m_memory(memory) {}

void EditorSession::AttachCanvas(Surface* canvas)
{
    m_canvas = canvas;
}

void EditorSession::Open()
{
    CreateBuffers(m_buffers, m_view, kPictureWidth, kPictureHeight);
    m_memory.library.E_INITMASK(m_view, kPictureWidth, kPictureHeight);
}

void EditorSession::Close()
{
    FreeBuffers(m_buffers);
    m_memory.library.E_DSTMASK();
    m_saved.reset();
}

void EditorSession::MarkSaved()
{
    m_saved = m_view;
}

bool EditorSession::HasUnsavedChanges() const
{
    // Before the first MarkSaved and after Close there is no picture to compare with, and the
    // answer is false.
    return m_saved && !(*m_saved == m_view);
}

void EditorSession::RefreshCanvas(int left, int top, int right, int bottom)
{
    if (m_canvas)
        APIravlo::E_COPYVIEW(m_view, *m_canvas, int16_t(Magnification(m_canvas->width())), int16_t(left),
                             int16_t(top), int16_t(right), int16_t(bottom));
    // A QRect made from two points includes the second one, hence the - 1: left 10 and right 20
    // give a width of 10.
    emit canvasChanged(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

PicturePoint EditorSession::PictureAt(float x, float y) const
{
    // With no canvas attached the picture's own width gives a magnification of 1, so positions are
    // only rounded.
    return CanvasToPicture(x, y, m_canvas ? m_canvas->width() : kPictureWidth);
}

void EditorSession::MouseDown(int button, float x, float y)
{
    m_painter.MouseDown(button, PictureAt(x, y));
}

void EditorSession::MouseMove(int buttons, float x, float y)
{
    m_painter.MouseMove(buttons, PictureAt(x, y));
}

void EditorSession::MouseUp(int button, float x, float y)
{
    m_painter.MouseUp(button, PictureAt(x, y));
}

void EditorSession::RefreshCanvas(const PixelRect& rect)
{
    RefreshCanvas(rect.left, rect.top, rect.right, rect.bottom);
}

void EditorSession::ShowCurrentPoint(PicturePoint p)
{
    emit currentPointChanged(p.x, p.y);
}

void EditorSession::ShowStartPoint(PicturePoint p)
{
    emit startPointChanged(p.x, p.y);
}

void EditorSession::PickColor(ColorRef color)
{
    emit colorPicked(color);
}
