#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner of a window of outer size `outer` centred over `owner` (a window's frame),
// moved just as far as it takes to lie wholly inside `available` (a screen's free area); a window
// larger than `available` keeps its top-left corner there.
QPoint CentredInside(const QRect& owner, const QSize& outer, const QRect& available);

// Where a window of outer size `outer` goes beside `upper` (a window's frame), wholly inside
// `available` (a screen's free area), as its outer rectangle: right under `upper` where it fits there,
// else beside it (on its right, else on its left) as far up as `upper` or as the area needs, else
// under it (or above it, where there is more room) as tall as the room there. A window larger than
// the area is made as large as the area first. Under or above, it moves left just as far as the
// area needs.
QRect PlacedNextTo(const QRect& upper, QSize outer, const QRect& available);

// The free area of the screen that shows most of `window` (its frame's centre), or of the screen it
// was made on; empty where there is no screen.
QRect AvailableAreaOf(const QWidget& window);

// Places the top-level `window` so that it opens centred over `owner`'s window and wholly on that
// window's screen, made smaller where the screen is. Its frame, unknown before the window manager
// frames it, is taken to be as wide as the owner's.
void PlaceCentredOver(QWidget& window, const QWidget& owner);
