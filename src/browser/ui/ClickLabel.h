#pragma once
#include <QLabel>

// A label that reports a left click (the page arrows). One that takes the focus shows it by a
// dotted frame, and Space or Enter clicks it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
