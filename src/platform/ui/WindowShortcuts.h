#pragma once
#include <QKeySequence>
#include <QList>

class QWidget;

// Lets the keys of the window's own actions (QWidget::addAction) win over the keys a control would
// take for itself, whichever control has the focus: a text box, even a read-only one, otherwise
// keeps Ctrl+C (copy its text), Ctrl+A (select it) or Ctrl+U (clear the line). Covers the controls
// the window holds when it is called.
void GiveWindowShortcutsPrecedence(QWidget& window);

// Lets `control` keep these keys for itself while it has the focus, over the window's shortcuts
// for them (a text box its Ctrl+Home, a list its Page Down).
void KeepKeysInControl(QWidget& control, const QList<QKeySequence>& keys);
