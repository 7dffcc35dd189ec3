/*
 * Supplies the palette's base colour as a ColorRef and builds the translated spoken names of the
 * swatches.
 */
#include "shell/ui/Layout.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>

ColorRef systemWindowColor()
{
    return ColorRef::fromQRgb(QApplication::palette().color(QPalette::Base).rgb());
}

QString SwatchName(size_t index)
{
    // In the order of kSwatchColors, whose size `index` must stay below: 2 gives "背景を赤にする".
    static constexpr const char* kColorNames[kSwatchColors.size()] = {
        QT_TRANSLATE_NOOP("Swatch", "灰色"), QT_TRANSLATE_NOOP("Swatch", "青緑"), QT_TRANSLATE_NOOP("Swatch", "赤"),
        QT_TRANSLATE_NOOP("Swatch", "紺"),   QT_TRANSLATE_NOOP("Swatch", "オリーブ色"), QT_TRANSLATE_NOOP("Swatch", "紫"),
        QT_TRANSLATE_NOOP("Swatch", "緑")};
    return QCoreApplication::translate("Swatch", "背景を%1にする")
        .arg(QCoreApplication::translate("Swatch", kColorNames[index]));
}
