#pragma once
#include <QIcon>
#include <QPixmap>

class QPainter;

// The program's own icon: a small framed picture with a brush stroke, drawn in code.
QPixmap programIconPixmap(int size = 32);
// The same drawing onto any paint device (a pixmap, an SVG file), SIZE units wide and high.
void drawProgramIcon(QPainter& painter, qreal size);
QIcon programIcon();
