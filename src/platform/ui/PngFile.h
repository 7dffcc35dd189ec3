#pragma once
#include <QImage>
#include <QString>

// A PNG file of the program's or Qt's resources, read as PNG: a reader that may guess the format
// first asks every picture plug-in, loading them all (and the SVG and JPEG libraries with them).
QImage ReadPngFile(const QString& path);
