#pragma once
#include "platform/Color.h"

#include <QRect>
#include <QString>
#include <array>

// The windows are laid out in twips; 15 twips make one pixel on the design screen.
constexpr int twips(int t) { return t / 15; }
constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return {twips(left), twips(top), twips(width), twips(height)};
}
constexpr QRect twipsRect(const QRect& r) { return twipsRect(r.x(), r.y(), r.width(), r.height()); }

// The background of picture boxes that have not been drawn: the system window colour.
ColorRef systemWindowColor();

// The seven preset background colours of the swatches DeffPic(0)...DeffPic(6), in both the browser
// and the tool window; the first is the initial one.
inline constexpr std::array<ColorRef, 7> kSwatchColors{ColorRef(0xC5C3C5), ColorRef(0x848200), ColorRef(0x0000FF),
                                                       ColorRef(0x840000), ColorRef(0x007D7B), ColorRef(0x7B007B),
                                                       ColorRef(0x007D00)};
// What a screen reader says for swatch `index`: the background colour it sets ("背景を灰色にする").
QString SwatchName(size_t index);
