#pragma once
#include <QSize>

class QWidget;

// Fixes the window's size so that its outer size, window frame included, is `outer`. The frame is
// known only once the window manager has framed the window, so callers run this again from their
// show and move events.
void FixOuterSize(QWidget& window, QSize outer);
