#pragma once
// How a failing test shows the program's values: a colour as "#RRGGBB", a name as its text, a
// size, point or rectangle by its numbers, a surface by its size and, beside another surface, by
// the first pixel where the two differ. Every
// test is compiled with this header, so no test prints them as raw bytes.
#include "platform/Color.h"
#include "platform/Surface.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>
#include <string>

void PrintTo(ColorRef color, std::ostream* os);
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);
void PrintTo(const QSize& size, std::ostream* os);
void PrintTo(const QPoint& point, std::ostream* os);
void PrintTo(const QRect& rect, std::ostream* os);
void PrintTo(const Surface& surface, std::ostream* os);

// GoogleTest shows each side of a failed comparison through this, found beside the operands'
// type: a surface compared with another is shown with the first pixel (reading like text) where
// they differ.
std::string FormatForComparisonFailureMessage(const Surface& value, const Surface& other);
