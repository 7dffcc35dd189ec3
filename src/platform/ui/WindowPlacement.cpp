#include "platform/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// A window cut shorter than this to fit under (or above) another window would show too little of
// what it holds: it then covers that window instead.
constexpr int kLeastRoom = 120;

// The start of a span `length` long moved just as far as it takes to lie within first..end (end
// excluded); a span longer than that starts at first.
int Inside(int start, int length, int first, int end)
{
    return std::max(first, std::min(start, end - length));
}

} // namespace

QPoint CentredInside(const QRect& owner, const QSize& outer, const QRect& available)
{
    QRect placed(QPoint(), outer);
    placed.moveCenter(owner.center());
    return {Inside(placed.left(), outer.width(), available.left(), available.left() + available.width()),
            Inside(placed.top(), outer.height(), available.top(), available.top() + available.height())};
}

QRect PlacedNextTo(const QRect& upper, QSize outer, const QRect& available)
{
    const QSize size = outer.boundedTo(available.size());
    const int areaEnd = available.left() + available.width();
    const int areaBottom = available.top() + available.height();
    const int underTop = upper.top() + upper.height();
    const int left = Inside(upper.left(), size.width(), available.left(), areaEnd);
    if (underTop + size.height() <= areaBottom)
        return {QPoint(left, underTop), size};
    const int besideTop = Inside(upper.top(), size.height(), available.top(), areaBottom);
    const int rightOf = upper.left() + upper.width();
    if (rightOf + size.width() <= areaEnd)
        return {QPoint(rightOf, besideTop), size};
    if (upper.left() - size.width() >= available.left())
        return {QPoint(upper.left() - size.width(), besideTop), size};
    const int roomUnder = areaBottom - underTop;
    const int roomAbove = upper.top() - available.top();
    if (std::max(roomUnder, roomAbove) < std::min(size.height(), kLeastRoom))
        return {QPoint(left, Inside(underTop, size.height(), available.top(), areaBottom)), size};
    if (roomUnder >= roomAbove)
        return {QPoint(left, underTop), QSize(size.width(), roomUnder)};
    const int height = std::min(size.height(), roomAbove);
    return {QPoint(left, upper.top() - height), QSize(size.width(), height)};
}

QRect AvailableAreaOf(const QWidget& window)
{
    const QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
    if (!screen)
        screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

void PlaceCentredOver(QWidget& window, const QWidget& owner)
{
    const QWidget& ownerWindow = *owner.window();
    const QScreen* screen = ownerWindow.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect ownerFrame = ownerWindow.frameGeometry();
    const QRect ownerInner = ownerWindow.geometry();
    const QMargins frame(ownerInner.left() - ownerFrame.left(), ownerInner.top() - ownerFrame.top(),
                         ownerFrame.right() - ownerInner.right(), ownerFrame.bottom() - ownerInner.bottom());
    const QSize room = available.size().shrunkBy(frame);
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room));
    // A window's position is its frame's.
    window.move(CentredInside(ownerFrame, window.size().grownBy(frame), available));
}
