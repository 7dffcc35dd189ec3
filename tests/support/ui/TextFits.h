#pragma once
#include "platform/ui/FitLabel.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

// Success when the label's text, in the font it is drawn in, keeps its glyphs inside the label:
// the font's ink rectangle for the text, placed where the label draws it, within its contents.
inline ::testing::AssertionResult TextFitsBox(const FitLabel& label)
{
    const QFont font = label.drawnFont();
    const QRect box = label.contentsRect();
    const QRect ink = TextInk(font, label.text(), box, label.alignment());
    const QFontMetrics metrics(font);
    if (box.contains(ink) && metrics.tightBoundingRect(label.text()).width() <= box.width())
        return ::testing::AssertionSuccess();
    const auto rect = [](const QRect& r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    return ::testing::AssertionFailure() << '"' << label.text().toStdString() << "\" at " << font.pointSizeF()
                                         << " pt in " << font.family().toStdString() << ": ink " << rect(ink)
                                         << " outside the box " << rect(box);
}
