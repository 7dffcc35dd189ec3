#include "platform/ui/FitLabel.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

constexpr double kSizeStep = 0.25;
constexpr double kSmallestSize = 4.0;

// How far to move the span lo..hi (inclusive) to bring it inside first..last, the start kept inside
// first when the span is the longer.
int ShiftInto(int lo, int hi, int first, int last)
{
    if (lo < first)
        return first - lo;
    if (hi > last)
        return std::max(last - hi, first - lo);
    return 0;
}

} // namespace

QPoint TextBaseline(const QFont& font, const QString& text, const QRect& box, Qt::Alignment alignment)
{
    const QFontMetrics metrics(font);
    const QRect line = QStyle::alignedRect(Qt::LeftToRight, alignment,
                                           QSize(metrics.horizontalAdvance(text), metrics.height()), box);
    const QPoint baseline(line.left(), line.top() + metrics.ascent());
    // A glyph's bearing or the font's tall line can put ink past an edge of the aligned line: the
    // text moves back inside by that much.
    const QRect ink = metrics.tightBoundingRect(text).translated(baseline);
    return baseline + QPoint(ShiftInto(ink.left(), ink.right(), box.left(), box.right()),
                             ShiftInto(ink.top(), ink.bottom(), box.top(), box.bottom()));
}

QRect TextInk(const QFont& font, const QString& text, const QRect& box, Qt::Alignment alignment)
{
    return QFontMetrics(font).tightBoundingRect(text).translated(TextBaseline(font, text, box, alignment));
}

QFont FitLabel::drawnFont() const
{
    QFont font = this->font();
    const QRect box = contentsRect();
    while (font.pointSizeF() > kSmallestSize && !box.contains(TextInk(font, text(), box, alignment())))
        font.setPointSizeF(font.pointSizeF() - kSizeStep);
    return font;
}

void FitLabel::setText(const QString& text)
{
    if (text == this->text())
        return;
    QLabel::setText(text);
    emit textChanged();
}

void FitLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QFont font = drawnFont();
    painter.setFont(font);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(TextBaseline(font, text(), contentsRect(), alignment()), text());
}
