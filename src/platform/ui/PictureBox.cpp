/*
 * Shows a Surface as a widget and turns Qt's mouse and key events into signals with numeric button
 * and shift codes. Drawing on the surface does not repaint by itself: the caller follows it with
 * refresh, while setPictureSize, setBackColor and cls request the repaint themselves. paintEvent
 * copies the requested part of the surface to the screen.
 */
#include "platform/ui/PictureBox.h"

#include "platform/ui/Accessible.h"
#include "platform/ui/SurfaceImage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

int vbButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int vbButtons(Qt::MouseButtons buttons)
{
    // The codes are separate bits, so buttons held together add up: left and middle give 1 + 4 =
    // 5.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
         | (buttons & Qt::MiddleButton ? 4 : 0);
}

int vbShift(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
         | (modifiers & Qt::AltModifier ? 4 : 0);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // requested part itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are reported with no button held as well; mouseMove then carries button 0.
    setMouseTracking(true);
}

void PictureBox::setPictureSize(int width, int height)
{
    m_surface.reset(width, height, m_backColor);
    setFixedSize(width, height);
    update();
}

void PictureBox::setBackColor(ColorRef color)
{
    m_backColor = color;
    cls();
}

void PictureBox::cls()
{
    m_surface.fill(m_backColor);
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    // Only the part asked for is drawn, pixel for pixel: a drag step repaints a few blocks.
    const QRect part = event->rect();
    QPainter painter(this);
    // Fills what the surface does not reach, such as a box shown before setPictureSize gave it a
    // matching size.
    if (!m_surface.rect().contains(part))
        painter.fillRect(part, QColor(m_backColor.toQRgb()));
    painter.drawImage(part.topLeft(), ImageView(m_surface), part);
    if (hasFocus())
        DrawFocusFrame(painter, *this, rect());
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    emit mouseDown(vbButton(e->button()), vbShift(e->modifiers()), float(p.x()), float(p.y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    // A move event has no button of its own, so the held buttons are reported, unlike in press and
    // release.
    emit mouseMove(vbButtons(e->buttons()), vbShift(e->modifiers()), float(p.x()), float(p.y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    emit mouseUp(vbButton(e->button()), vbShift(e->modifiers()), float(p.x()), float(p.y()));
    // mouseUp comes first and wherever the release happens; clicked follows for any button, but
    // only when the release lies inside the box.
    if (rect().contains(p.toPoint()))
        emit clicked();
}

// The second press of a double click is a press like the first.
void PictureBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    mousePressEvent(e);
}

void PictureBox::keyPressEvent(QKeyEvent* e)
{
    if (IsPressKey(*e))
        emit clicked();
    else
        QWidget::keyPressEvent(e);
}

