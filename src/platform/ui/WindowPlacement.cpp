/*
 * Works out where a window opens over its owner. PlaceCentredOver gathers the owner's frame and
 * its screen's free area and shrinks the window to fit; CentredInside turns these into a top-left
 * corner.
 */
#include "platform/ui/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint CentredInside(const QRect& owner, const QSize& outer, const QRect& available)
{
    QRect placed(QPoint(), outer);
    placed.moveCenter(owner.center());
    // QRect's right() is left + width - 1, hence the + 1: on an area 0 to 1919, a window 400 wide
    // at 1700 moves to 1520. The outer max keeps the left edge inside when the window is too wide.
    const int left = std::max(available.left(), std::min(placed.left(), available.right() + 1 - outer.width()));
    const int top = std::max(available.top(), std::min(placed.top(), available.bottom() + 1 - outer.height()));
    return {left, top};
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
