/*
 * Turns values into readable text for GoogleTest's failure messages. GoogleTest finds the PrintTo
 * overloads by argument type, and the text and byte overloads hand over to its own string printer.
 * For two surfaces, the comparison message starts from the plain surface text and adds the first
 * differing pixel, whose colour goes through the colour overload again.
 */
#include "Printers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The first place, reading like text, where the two surfaces' pixels differ; none when they
// differ only in size or not at all.
std::optional<QPoint> FirstDifference(const Surface& a, const Surface& b)
{
    // Only the area both surfaces share is scanned, so no pixel is read outside the smaller one:
    // 3x2 against 2x4 compares 2x2.
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QPoint(x, y);
    return std::nullopt;
}

} // namespace

// Each channel is padded to two hex digits, so red 10, green 0, blue 255 prints as #0A00FF.
void PrintTo(ColorRef color, std::ostream* os)
{
    *os << QStringLiteral("#%1%2%3")
               .arg(color.red(), 2, 16, QLatin1Char('0'))
               .arg(color.green(), 2, 16, QLatin1Char('0'))
               .arg(color.blue(), 2, 16, QLatin1Char('0'))
               .toUpper()
               .toStdString();
}

void PrintTo(const QString& text, std::ostream* os)
{
    *os << ::testing::PrintToString(text.toStdString());
}

// The std::string keeps the array's full length, so bytes after a zero byte are shown too.
void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << ::testing::PrintToString(bytes.toStdString());
}

void PrintTo(const QSize& size, std::ostream* os)
{
    *os << size.width() << "x" << size.height();
}

void PrintTo(const QPoint& point, std::ostream* os)
{
    *os << "(" << point.x() << ", " << point.y() << ")";
}

void PrintTo(const QRect& rect, std::ostream* os)
{
    *os << rect.width() << "x" << rect.height() << " at (" << rect.x() << ", " << rect.y() << ")";
}

void PrintTo(const Surface& surface, std::ostream* os)
{
    *os << surface.width() << "x" << surface.height() << " surface";
}

std::string FormatForComparisonFailureMessage(const Surface& value, const Surface& other)
{
    std::string shown = ::testing::PrintToString(value);
    // Surfaces that differ only in size get no pixel note; their sizes already tell them apart.
    if (const std::optional<QPoint> at = FirstDifference(value, other))
        shown += ", first differing pixel (" + std::to_string(at->x()) + ", " + std::to_string(at->y()) + "): "
            + ::testing::PrintToString(value.pixel(at->x(), at->y()));
    return shown;
}
