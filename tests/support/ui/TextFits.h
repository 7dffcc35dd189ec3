#pragma once
#include "platform/ui/FitLabel.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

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

// The font a label draws in: a FitLabel's smaller one where its own would not fit.
inline QFont DrawnFont(const QLabel& label)
{
    const auto* fit = qobject_cast<const FitLabel*>(&label);
    return fit ? fit->drawnFont() : label.font();
}

// Where a label's text is drawn, in its parent's coordinates.
inline QRect LabelInk(const QLabel& label)
{
    return TextInk(DrawnFont(label), label.text(), label.geometry(), label.alignment());
}

// Success when every label and push button of the window shows its whole text: none is wider
// than its control (a button keeps room for its frame), and no label's text runs into a control
// beside it that is not a label (a button, a box, a picture).
inline ::testing::AssertionResult TextsFitTheirControls(const QWidget& window)
{
    QStringList faults;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty()) {
            const QString text = label->text();
            if (QFontMetrics(DrawnFont(*label)).horizontalAdvance(text) > label->contentsRect().width())
                faults << QStringLiteral("\"%1\" is wider than its label").arg(text);
            const QRect ink = LabelInk(*label);
            for (const QObject* o : w->parent()->children()) {
                const auto* s = qobject_cast<const QWidget*>(o);
                if (!s || s == w || !s->isVisibleTo(&window) || s->geometry().contains(w->geometry()))
                    continue;
                const auto* other = qobject_cast<const QLabel*>(s);
                // Beside another label, the two texts keep a pixel between them.
                if (other ? !other->text().isEmpty() && ink.adjusted(-1, 0, 1, 0).intersects(LabelInk(*other))
                          : ink.intersects(s->geometry()))
                    faults << QStringLiteral("\"%1\" runs into %2").arg(text, other ? other->text() : s->metaObject()->className());
            }
        } else if (const auto* button = qobject_cast<const QPushButton*>(w); button && !button->text().isEmpty()) {
            const QString text = QString(button->text()).remove(QLatin1Char('&'));
            if (QFontMetrics(button->font()).tightBoundingRect(text).width() > button->width() - 4)
                faults << QStringLiteral("\"%1\" is wider than its button").arg(text);
        }
    }
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.join(QStringLiteral("; ")).toStdString();
}
