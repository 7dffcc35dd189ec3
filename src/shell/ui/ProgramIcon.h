#pragma once
#include <QIcon>
#include <QPixmap>

// The program's own icon: a small framed picture with a brush stroke, drawn in code.
QPixmap programIconPixmap(int size = 32);
QIcon programIcon();
