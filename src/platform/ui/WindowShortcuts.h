#pragma once
class QWidget;

// Lets the keys of the window's own actions (QWidget::addAction) win over the keys a control would
// take for itself, whichever control has the focus: a text box, even a read-only one, otherwise
// keeps Ctrl+C (copy its text), Ctrl+A (select it) or Ctrl+U (clear the line). Covers the controls
// the window holds when it is called.
void GiveWindowShortcutsPrecedence(QWidget& window);
