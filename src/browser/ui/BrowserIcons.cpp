/*
 * Paints the toolbar icons with QPainter instead of loading image files. browserIcon() hands the
 * requested kind to picture(), which sets up a transparent antialiased canvas and passes its
 * painter to one of the draw functions. Those share no state but the painter, whose pen and brush
 * they leave changed, so a new one has to set its own before drawing shapes.
 */
#include "browser/ui/BrowserIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 16;

// A small picture card: a frame in `edge` around a sky (plain or checkered) with a green hill.
void drawCard(QPainter& p, QRectF r, QColor edge, bool checker)
{
    p.setPen(Qt::NoPen);
    if (checker) {
        // Squares of 2 x 2 pixels alternate by the parity of column plus row: x = 2, y = 0 gives 1
        // and grey, x = 2, y = 2 gives 2 and white.
        for (int y = 0; y < int(r.height()); y += 2)
            for (int x = 0; x < int(r.width()); x += 2)
                p.fillRect(QRectF(r.left() + x, r.top() + y, 2, 2),
                           ((x + y) / 2) % 2 ? QColor(0xC8, 0xC8, 0xC8) : QColor(Qt::white));
    } else {
        p.fillRect(r, QColor(0xA8, 0xD8, 0xFF));
    }
    // The corners are fractions of the card, so the hill scales with it: on the 10 x 10 card at
    // (0.5, 0.5) the first peak lies at (4.5, 5).
    QPainterPath hill;
    hill.moveTo(r.left(), r.bottom());
    hill.lineTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.45);
    hill.lineTo(r.left() + r.width() * 0.65, r.top() + r.height() * 0.7);
    hill.lineTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.55);
    hill.lineTo(r.right(), r.bottom());
    hill.closeSubpath();
    p.fillPath(hill, QColor(0x3C, 0xA0, 0x3C));
    // The frame comes last to cover the edges of sky and hill, and without a brush, or drawRect
    // would fill the card over.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(edge, 1.2));
    p.drawRect(r);
}

void drawSave(QPainter& p)
{
    p.setPen(QPen(QColor(0x10, 0x20, 0x50), 1));
    p.setBrush(QColor(0x30, 0x50, 0xA0));
    // Outlines sit on half pixels because a pen 1 wide is centred on its line: at 1.5 it covers 1
    // to 2, one whole pixel, which antialiasing leaves sharp.
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.fillRect(QRectF(4, 2, 8, 5), QColor(0xF0, 0xF0, 0xF0));
    p.fillRect(QRectF(9, 3, 2, 3), QColor(0x30, 0x50, 0xA0));
    p.fillRect(QRectF(4, 9, 8, 5), QColor(0xC0, 0xC0, 0xC8));
}

void drawFolder(QPainter& p, QRectF r)
{
    QPainterPath folder;
    folder.moveTo(r.left(), r.top() + 2);
    folder.lineTo(r.left() + r.width() * 0.4, r.top() + 2);
    folder.lineTo(r.left() + r.width() * 0.5, r.top() + 4);
    folder.lineTo(r.right(), r.top() + 4);
    folder.lineTo(r.right(), r.bottom());
    folder.lineTo(r.left(), r.bottom());
    folder.closeSubpath();
    p.setPen(QPen(QColor(0x90, 0x68, 0x10), 1));
    p.setBrush(QColor(0xF8, 0xD0, 0x50));
    p.drawPath(folder);
}

void drawPathPanel(QPainter& p)
{
    drawFolder(p, QRectF(1.5, 0.5, 13, 9));
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    p.drawRect(QRectF(0.5, 11.5, 15, 4));
    p.fillRect(QRectF(2, 13, 4, 2), QColor(0x30, 0x60, 0xC0));
    p.fillRect(QRectF(7, 13, 7, 2), QColor(0xFF, 0xFF, 0xFF));
}

void drawDesktop(QPainter& p)
{
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(QColor(0xB0, 0xB0, 0xB0));
    p.drawRect(QRectF(0.5, 1.5, 15, 10));
    // Fills take whole coordinates to meet the outline exactly: the frame's bottom line at 11.5
    // covers 11 to 12, and the stand starts at 12.
    p.fillRect(QRectF(2, 3, 12, 7), QColor(0x20, 0x80, 0x90));
    p.fillRect(QRectF(3, 4, 2, 2), QColor(0xF8, 0xD0, 0x50));
    p.fillRect(QRectF(3, 7, 2, 2), QColor(0xFF, 0xFF, 0xFF));
    p.fillRect(QRectF(6, 12, 4, 2), QColor(0x70, 0x70, 0x70));
    p.fillRect(QRectF(3, 14, 10, 2), QColor(0x50, 0x50, 0x50));
}

void drawBackground(QPainter& p)
{
    p.setPen(QPen(QColor(0x20, 0x40, 0x40), 1));
    p.setBrush(QColor(0x00, 0x82, 0x84));
    p.drawRect(QRectF(0.5, 0.5, 15, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xF0, 0xD8));
    p.drawEllipse(QRectF(5.5, 2.5, 5, 5));
    p.drawRoundedRect(QRectF(4, 8, 8, 7), 2.5, 2.5);
}

QPixmap picture(BrowserIcon which)
{
    QPixmap pixmap(kSize, kSize);
    // A new pixmap's contents are undefined, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case BrowserIcon::AllTypes:
        // The cards overlap from 5.5 to 10.5 both ways; the second, drawn later, lies on top.
        drawCard(p, QRectF(0.5, 0.5, 10, 10), QColor(0x20, 0x40, 0xC0), false);
        drawCard(p, QRectF(5.5, 5.5, 10, 10), QColor(0x20, 0x90, 0x30), true);
        break;
    case BrowserIcon::Bmp: drawCard(p, QRectF(1.5, 2.5, 13, 11), QColor(0x20, 0x40, 0xC0), false); break;
    case BrowserIcon::Png: drawCard(p, QRectF(1.5, 2.5, 13, 11), QColor(0x20, 0x90, 0x30), true); break;
    case BrowserIcon::Save: drawSave(p); break;
    case BrowserIcon::PathPanel: drawPathPanel(p); break;
    case BrowserIcon::Desktop: drawDesktop(p); break;
    case BrowserIcon::Background: drawBackground(p); break;
    }
    return pixmap;
}

} // namespace

QIcon browserIcon(BrowserIcon which)
{
    return QIcon(picture(which));
}
