/*
 * Reads the palette's Base role anew on each call, so a changed application palette shows.
 */
#include "shell/ui/Layout.h"

#include <QApplication>
#include <QPalette>

ColorRef systemWindowColor()
{
    return ColorRef::fromQRgb(QApplication::palette().color(QPalette::Base).rgb());
}
