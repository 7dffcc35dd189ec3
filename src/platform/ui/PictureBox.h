#pragma once
#include "platform/Surface.h"

#include <QWidget>

// A picture box: shows its Surface (the persistent image) at one unit per pixel and reports mouse
// events in those units. Mouse buttons: 1 left, 2 right, 4 middle; shift state: 1 Shift, 2 Ctrl, 4 Alt.
// A box that takes the focus (a swatch) shows it by a dotted frame, and Space or Enter clicks it.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    Surface& surface() { return m_surface; }
    const Surface& surface() const { return m_surface; }

    // Sizes the box and its surface to width x height pixels, cleared to the back colour.
    void setPictureSize(int width, int height);
    ColorRef backColor() const { return m_backColor; }
    // Sets the back colour and clears the surface to it, as assigning a box's BackColor does.
    void setBackColor(ColorRef color);
    // Clears the surface to the back colour.
    void cls();
    // Shows the surface's current pixels.
    void refresh() { update(); }
    // Shows the current pixels of that part of the surface only.
    void refresh(const QRect& part) { update(part); }

signals:
    void mouseDown(int button, int shift, float x, float y);
    void mouseMove(int button, int shift, float x, float y);
    void mouseUp(int button, int shift, float x, float y);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    Surface m_surface;
    ColorRef m_backColor = kWhite;
};

int vbButton(Qt::MouseButton button);
int vbButtons(Qt::MouseButtons buttons);
int vbShift(Qt::KeyboardModifiers modifiers);
