/*
 * Turns a left-button release or a press key into clicked(), and paints the focus frame over the
 * finished label.
 */
#include "browser/ui/ClickLabel.h"

#include "platform/ui/Accessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release point is tested, so dragging off the label before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickLabel::keyPressEvent(QKeyEvent* event)
{
    if (IsPressKey(*event))
        emit clicked();
    else
        QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    DrawFocusFrame(painter, *this, contentsRect().adjusted(1, 1, -1, -1));
}
