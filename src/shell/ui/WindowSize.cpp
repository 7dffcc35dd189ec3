/*
 * Sets the fixed inner size only when the limits differ, so repeated calls settle instead of
 * resizing again.
 */
#include "shell/ui/WindowSize.h"

#include <QWidget>

void FixOuterSize(QWidget& window, QSize outer)
{
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QSize inner = outer - frame;
    if (window.minimumSize() != inner || window.maximumSize() != inner)
        window.setFixedSize(inner);
}
