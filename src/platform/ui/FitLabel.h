#pragma once
#include <QLabel>

// A label of one line that draws its text in its own font when the glyphs fit inside the label, and
// otherwise at the largest smaller size at which they do: a count or a caption is never cut off or
// elided, whichever fonts are installed (the Japanese fallback fonts are taller and wider than the
// ones the layout was drawn for). font() stays the designed font; drawnFont() is the one drawn.
class FitLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QFont drawnFont() const;
    // QLabel's, with word of the change for a layout that follows the text.
    void setText(const QString& text);

signals:
    void textChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The start of the baseline of `text` in `font`, laid out on one line in `box` with `alignment`.
QPoint TextBaseline(const QFont& font, const QString& text, const QRect& box, Qt::Alignment alignment);
// Where that text puts ink.
QRect TextInk(const QFont& font, const QString& text, const QRect& box, Qt::Alignment alignment);
