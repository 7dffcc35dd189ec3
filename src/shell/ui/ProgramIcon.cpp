/*
 * Paints the icon with QPainter calls on a 32-unit grid and wraps the result as a pixmap or as an
 * icon of five sizes.
 */
#include "shell/ui/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>

QPixmap programIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawProgramIcon(painter, size);
    return pixmap;
}

void drawProgramIcon(QPainter& p, qreal size)
{
    p.save();
    // At size 64 the factor is 2, so the 19 x 25 card covers 38 x 50 pixels. The enclosing save
    // and restore keep this scale from the caller's painter.
    p.scale(size / 32.0, size / 32.0);
    // A portrait-shaped card (the pictures are 74 x 94) ...
    p.setPen(QPen(QColor(40, 40, 70), 1.5));
    p.setBrush(QColor(250, 248, 240));
    p.drawRoundedRect(QRectF(6.5, 2.5, 19, 25), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 190, 240));
    p.drawRect(QRectF(9, 5, 14, 12));
    p.setBrush(QColor(80, 160, 80));
    QPainterPath hill;
    hill.moveTo(9, 17);
    hill.quadTo(15, 9, 23, 17);
    p.drawPath(hill);
    p.setBrush(QColor(250, 200, 60));
    p.drawEllipse(QPointF(19, 8.5), 2, 2);
    // ... and a brush laid across it.
    p.setPen(QPen(QColor(150, 90, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(27, 13), QPointF(16, 27));
    p.setPen(QPen(QColor(200, 30, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 28.5), QPointF(13, 30));
    p.restore();
}

QIcon programIcon()
{
    QIcon icon;
    // Each size is painted from the shapes rather than scaled from one bitmap, which keeps small
    // icons sharp.
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(programIconPixmap(size));
    return icon;
}
