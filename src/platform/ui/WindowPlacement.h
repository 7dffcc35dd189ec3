#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner of a window of outer size `outer` centred over `owner` (a window's frame),
// moved just as far as it takes to lie wholly inside `available` (a screen's free area); a window
// larger than `available` keeps its top-left corner there.
QPoint CentredInside(const QRect& owner, const QSize& outer, const QRect& available);

// Places the top-level `window` so that it opens centred over `owner`'s window and wholly on that
// window's screen, made smaller where the screen is. Its frame, unknown before the window manager
// frames it, is taken to be as wide as the owner's.
void PlaceCentredOver(QWidget& window, const QWidget& owner);
