#pragma once
#include <QAccessible>
#include <QList>

#include <functional>

class QKeyEvent;
class QPainter;
class QRect;
class QWidget;

// What a screen reader is told a control is, for the controls Qt has no kind for: a picture box
// that acts as a button (a colour swatch, a thumbnail), a label that turns a page, a picture that
// only shows. A control given the button role can also be pressed by the screen reader; it is
// pressed as the Space key presses it.
void SetAccessibleRole(QWidget& control, QAccessible::Role role);

// The order in which Tab moves the focus through these controls, first to last.
void SetTabOrder(const QList<QWidget*>& controls);

// Whether the key presses a control that has the focus, as a click does: Space or Enter.
bool IsPressKey(const QKeyEvent& key);

// The dotted frame of a control drawn by hand that has the focus, around `area`.
void DrawFocusFrame(QPainter& painter, const QWidget& control, const QRect& area);

// Makes `control` one that Tab reaches and whose arrow keys each call `step` with the arrow's
// direction (-1, 0 or 1 across, and down): a picture the user otherwise picks from with the mouse.
void StepByArrowKeys(QWidget& control, std::function<void(int dx, int dy)> step);
