// Draws the sample pictures (74 x 94, little figures on a white ground) into the folder given on
// the command line, in every form the browser reads: BMP of 1, 4 and 8 bits, 4- and 8-bit RLE,
// 24 and 32 bits, and PNG. The figures keep off pure white so that the browser's background
// colour repaints only the ground around them.
#include "PictureFiles.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cstdio>
#include <functional>
#include <optional>

using PictureFiles::BmpForm;

namespace {

constexpr int kWidth = 74;
constexpr int kHeight = 94;

const QColor kInk(40, 36, 44);
const QColor kPaper(250, 248, 240); // the figures' own white, apart from the ground

// A painter over a fresh white picture; `smooth` for the full-colour forms only, since the
// palette forms must keep to their few colours.
struct Drawing {
    // Declared before the painter that draws on it: members are destroyed in reverse order, so the
    // image outlives the painter.
    QImage image{kWidth, kHeight, QImage::Format_RGB32};
    QPainter p;

    explicit Drawing(bool smooth)
    {
        image.fill(Qt::white);
        p.begin(&image);
        p.setRenderHint(QPainter::Antialiasing, smooth);
    }
    // Sets the fill and outline for whatever is drawn next, and they stay set until changed. An
    // invalid colour, QColor(), means no outline.
    void shape(const QColor& fill, const QColor& line = kInk, qreal width = 1)
    {
        p.setBrush(fill);
        if (line.isValid())
            p.setPen(QPen(line, width));
        else
            p.setPen(Qt::NoPen);
    }
    // The position is the top left corner of the box around the ellipse, not its centre.
    void ellipse(qreal x, qreal y, qreal w, qreal h, const QColor& fill, const QColor& line = kInk)
    {
        shape(fill, line);
        p.drawEllipse(QRectF(x, y, w, h));
    }
    void rect(qreal x, qreal y, qreal w, qreal h, const QColor& fill, const QColor& line = kInk)
    {
        shape(fill, line);
        p.drawRect(QRectF(x, y, w, h));
    }
    void polygon(std::initializer_list<QPointF> points, const QColor& fill, const QColor& line = kInk)
    {
        shape(fill, line);
        p.drawPolygon(QPolygonF(QList<QPointF>(points)));
    }
    // Changes the pen and leaves the brush alone. The round caps reach half the width beyond both
    // ends.
    void line(qreal x1, qreal y1, qreal x2, qreal y2, const QColor& c = kInk, qreal width = 1)
    {
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    // Reaches past the left, right and bottom edges, where the picture cuts it off, so no white
    // rim is left. With top at 80 it covers x from -1 to 75 and y from 80 to 95.
    void ground(const QColor& c, qreal top = 80) { rect(-1, top, kWidth + 2, kHeight - top + 1, c, QColor()); }
    QImage done()
    {
        // Painting is ended before the image is handed out, so no painter is still active on it.
        p.end();
        return image;
    }
};

// As in the other figures, later shapes cover earlier ones: the head hides the feet of the ears
// and the top of the body. Without smoothing the cat has six colours with the white ground, well
// within the 16 of its 4-bit form.
QImage Cat(bool smooth)
{
    Drawing d(smooth);
    const QColor fur(236, 150, 60);
    d.ground(QColor(120, 190, 90));
    d.ellipse(14, 44, 46, 40, fur);                                  // body
    d.polygon({{17, 22}, {22, 6}, {32, 18}}, fur);                   // ears
    d.polygon({{57, 22}, {52, 6}, {42, 18}}, fur);
    d.ellipse(15, 12, 44, 36, fur);                                  // head
    d.ellipse(24, 24, 8, 9, kPaper);
    d.ellipse(42, 24, 8, 9, kPaper);
    d.ellipse(27, 27, 4, 5, kInk);
    d.ellipse(45, 27, 4, 5, kInk);
    d.polygon({{34, 35}, {40, 35}, {37, 39}}, QColor(230, 90, 120));
    d.line(22, 38, 8, 35);
    d.line(22, 40, 8, 42);
    d.line(52, 38, 66, 35);
    d.line(52, 40, 66, 42);
    d.line(58, 72, 68, 54, kInk, 3);                                 // tail
    return d.done();
}

QImage House(bool smooth)
{
    Drawing d(smooth);
    d.ground(QColor(110, 180, 80), 78);
    d.rect(14, 42, 46, 38, QColor(240, 220, 170));
    // The eaves reach y = 44, two below the top of the walls, so no white shows between them.
    d.polygon({{8, 44}, {37, 14}, {66, 44}}, QColor(190, 60, 50));
    // Drawn after the roof and down to y = 34, just below the slope at its right side (about 33),
    // so it stands on the roof without a gap.
    d.rect(48, 18, 7, 16, QColor(150, 110, 90));                    // chimney
    d.rect(31, 58, 12, 22, QColor(130, 80, 40));                    // door
    d.rect(19, 50, 9, 9, QColor(140, 200, 240));
    d.rect(46, 50, 9, 9, QColor(140, 200, 240));
    d.ellipse(50, 8, 6, 6, QColor(200, 200, 210), QColor());        // smoke
    d.ellipse(55, 2, 8, 7, QColor(200, 200, 210), QColor());
    return d.done();
}

QImage Tree(bool smooth)
{
    Drawing d(smooth);
    d.ground(QColor(150, 200, 100), 82);
    d.rect(32, 56, 10, 28, QColor(120, 80, 40));
    d.ellipse(10, 20, 30, 30, QColor(50, 150, 60));
    d.ellipse(34, 20, 30, 30, QColor(50, 150, 60));
    // The crown is drawn over the trunk and reaches down to y = 62, hiding the trunk's top at 56.
    d.ellipse(20, 4, 34, 34, QColor(70, 170, 70));
    d.ellipse(16, 34, 42, 28, QColor(60, 160, 65));
    for (const QPointF& a : {QPointF(24, 18), QPointF(44, 30), QPointF(30, 44), QPointF(50, 46)})
        d.ellipse(a.x(), a.y(), 6, 6, QColor(220, 40, 40));
    return d.done();
}

QImage Sun(bool smooth)
{
    Drawing d(smooth);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(255, 255, 255));
    sky.setColorAt(1, QColor(180, 220, 255));
    // The gradient is measured from the top of the picture but painted from row 8 only, where it
    // has already left pure white (red is about 249). The rows above stay plain ground; what runs
    // past the bottom is cut off.
    d.p.fillRect(0, 8, kWidth, kHeight, sky);
    // Twelve rays, 30 degrees apart. Each one moves the origin to the sun's centre, turns, and
    // draws the same line from 22 to 32 away, clear of the disc's radius of 19. Restoring the
    // painter keeps the turns from adding up.
    for (int i = 0; i < 12; ++i) {
        d.p.save();
        d.p.translate(37, 44);
        d.p.rotate(i * 30);
        d.line(0, 22, 0, 32, QColor(250, 160, 30), 3);
        d.p.restore();
    }
    QRadialGradient glow(37, 44, 20);
    glow.setColorAt(0, QColor(255, 240, 120));
    glow.setColorAt(1, QColor(250, 190, 40));
    // Set directly on the painter, since shape() takes plain colours and not gradients.
    d.p.setBrush(glow);
    d.p.setPen(QPen(QColor(230, 140, 20), 1.5));
    d.p.drawEllipse(QPointF(37, 44), 19, 19);
    d.ellipse(29, 38, 4, 5, kInk, QColor());
    d.ellipse(41, 38, 4, 5, kInk, QColor());
    d.p.setBrush(Qt::NoBrush);
    d.p.setPen(QPen(kInk, 1.5));
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. From 200
    // over 140 degrees the arc passes through the bottom at 270, which makes a smile.
    d.p.drawArc(QRectF(29, 40, 16, 12), 200 * 16, 140 * 16);
    return d.done();
}

QImage Flower(bool smooth)
{
    Drawing d(smooth);
    d.line(37, 46, 37, 90, QColor(60, 140, 50), 3);
    d.ellipse(38, 62, 18, 8, QColor(80, 170, 70));
    d.ellipse(18, 70, 18, 8, QColor(80, 170, 70));
    // Eight petals, 45 degrees apart round (37, 30). Each spans 4 to 26 from that centre, so the
    // yellow middle of radius 9, drawn afterwards, covers their inner ends.
    for (int i = 0; i < 8; ++i) {
        d.p.save();
        d.p.translate(37, 30);
        d.p.rotate(i * 45);
        d.ellipse(-7, -26, 14, 22, QColor(240, 110, 170));
        d.p.restore();
    }
    d.ellipse(28, 21, 18, 18, QColor(250, 210, 50));
    return d.done();
}

QImage Fish(bool smooth)
{
    Drawing d(smooth);
    QLinearGradient sea(0, 0, 0, kHeight);
    sea.setColorAt(0, QColor(200, 235, 250));
    sea.setColorAt(1, QColor(60, 130, 200));
    d.p.fillRect(0, 10, kWidth, kHeight, sea);
    // The tail's tip at x = 12 lies inside the body, which starts at x = 8 and is drawn over it.
    d.polygon({{12, 47}, {1, 34}, {1, 60}}, QColor(250, 140, 60));
    d.ellipse(8, 32, 56, 30, QColor(250, 160, 60));
    d.polygon({{30, 34}, {38, 22}, {46, 35}}, QColor(250, 140, 60));
    d.ellipse(48, 40, 8, 8, kPaper);
    d.ellipse(51, 43, 4, 4, kInk);
    d.line(40, 36, 40, 58, QColor(220, 110, 40), 2);
    for (const QPointF& b : {QPointF(62, 24), QPointF(66, 14), QPointF(60, 6)})
        d.ellipse(b.x(), b.y(), 5, 5, QColor(230, 245, 255), QColor(120, 170, 210));
    // Comes last here, to cover the sea that was filled down to the bottom edge.
    d.ground(QColor(220, 200, 140), 84);
    return d.done();
}

// Ignores the choice of smoothing: blended edges would add greys, and the 1-bit form holds two
// colours only.
QImage Star(bool)
{
    Drawing d(false);
    QPolygonF star;
    // Ten corners, 36 degrees apart, alternate between radius 32 for the points and 13 for the
    // notches. The first is straight up at (37, 16); the sine is subtracted because y grows
    // downwards.
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? 32 : 13;
        const qreal a = M_PI / 2 + i * M_PI / 5;
        star << QPointF(37 + r * std::cos(a), 48 - r * std::sin(a));
    }
    d.shape(Qt::black, Qt::black);
    d.p.drawPolygon(star);
    d.rect(6, 86, 62, 3, Qt::black, QColor());
    return d.done();
}

QImage Robot(bool smooth)
{
    Drawing d(smooth);
    const QColor metal(160, 170, 190);
    d.line(37, 6, 37, 14);
    // Covers the upper end of the antenna, whose lower end meets the head at y = 14.
    d.ellipse(33, 2, 8, 8, QColor(230, 60, 60));
    d.rect(18, 14, 38, 28, metal);
    d.ellipse(25, 21, 9, 9, QColor(250, 220, 60));
    d.ellipse(40, 21, 9, 9, QColor(250, 220, 60));
    d.rect(28, 34, 18, 4, kInk);
    d.rect(14, 46, 46, 30, QColor(100, 140, 200));
    d.rect(26, 52, 22, 14, metal);
    d.rect(4, 48, 9, 24, metal);
    d.rect(61, 48, 9, 24, metal);
    d.rect(20, 77, 12, 14, metal);
    d.rect(42, 77, 12, 14, metal);
    return d.done();
}

QImage Mushroom(bool smooth)
{
    Drawing d(smooth);
    d.ground(QColor(120, 180, 90), 84);
    d.rect(27, 46, 20, 40, QColor(245, 230, 200));
    d.p.setBrush(QColor(220, 50, 50));
    d.p.setPen(kInk);
    // The upper half of the ellipse, closed by a straight line at its middle, y = 14 + 30 = 44.
    d.p.drawChord(QRectF(5, 14, 64, 60), 0, 180 * 16);
    d.ellipse(18, 24, 10, 9, kPaper);
    d.ellipse(40, 20, 12, 10, kPaper);
    d.ellipse(52, 34, 8, 7, kPaper);
    d.ellipse(28, 36, 8, 7, kPaper);
    d.ellipse(31, 58, 4, 5, kInk);
    d.ellipse(40, 58, 4, 5, kInk);
    return d.done();
}

QImage Boat(bool smooth)
{
    Drawing d(smooth);
    QLinearGradient sea(0, 62, 0, kHeight);
    sea.setColorAt(0, QColor(90, 170, 230));
    sea.setColorAt(1, QColor(30, 80, 160));
    d.p.fillRect(0, 66, kWidth, kHeight, sea);
    d.line(36, 8, 36, 62, QColor(110, 70, 40), 2);
    d.polygon({{38, 10}, {38, 56}, {64, 56}}, QColor(250, 250, 235));
    d.polygon({{34, 16}, {34, 56}, {12, 56}}, QColor(240, 90, 80));
    // The hull reaches down to y = 74 and is drawn over the sea, which starts at 66, so the boat
    // sits in the water.
    d.polygon({{6, 60}, {68, 60}, {58, 74}, {16, 74}}, QColor(140, 80, 40));
    d.p.setPen(QPen(QColor(220, 240, 255), 1.5));
    // Five wave crests, at x = 4, 18, 32, 46 and 60, each the upper half of an ellipse 10 wide
    // with 4 between them.
    for (int x = 4; x < kWidth; x += 14)
        d.p.drawArc(QRectF(x, 80, 10, 6), 0, 180 * 16);
    return d.done();
}

QImage Snowman(bool smooth)
{
    Drawing d(smooth);
    d.ground(QColor(215, 230, 245), 82);
    // Paper-coloured snow would hardly show on the white ground, so the balls get a bluish outline
    // in place of the ink.
    d.ellipse(14, 46, 46, 42, kPaper, QColor(150, 170, 200));
    d.ellipse(21, 18, 32, 32, kPaper, QColor(150, 170, 200));
    d.rect(24, 4, 26, 16, kInk);
    d.rect(18, 18, 38, 4, kInk);
    d.ellipse(29, 28, 4, 4, kInk);
    d.ellipse(41, 28, 4, 4, kInk);
    d.polygon({{36, 33}, {36, 38}, {48, 36}}, QColor(250, 130, 30), QColor());
    // The scarf hides the join, where the head (down to y = 50) overlaps the body (from y = 46).
    d.rect(22, 46, 30, 5, QColor(210, 40, 50));
    for (int y : {58, 67, 76})
        d.ellipse(35, y, 4, 4, kInk);
    d.line(14, 60, 2, 48, QColor(120, 80, 40), 2);
    d.line(60, 60, 72, 48, QColor(120, 80, 40), 2);
    return d.done();
}

QImage Balloon(bool smooth)
{
    Drawing d(smooth);
    QPainterPath heart;
    // Starts at the lower tip, curves up the left side to the notch at (37, 22) and back down the
    // right. The control points mirror each other about x = 37, so both halves match, and ending
    // at the start closes the outline.
    heart.moveTo(37, 60);
    heart.cubicTo(4, 36, 14, 6, 37, 22);
    heart.cubicTo(60, 6, 70, 36, 37, 60);
    d.shape(QColor(230, 50, 80));
    d.p.drawPath(heart);
    d.ellipse(22, 20, 7, 10, QColor(250, 170, 190), QColor());
    d.line(37, 60, 33, 72);
    d.line(33, 72, 40, 82);
    d.line(40, 82, 36, 92);
    return d.done();
}

QImage Apple(bool smooth)
{
    Drawing d(smooth);
    // Two overlapping halves under one outline.
    d.ellipse(8, 26, 36, 54, QColor(210, 40, 40));
    d.ellipse(30, 26, 36, 54, QColor(210, 40, 40));
    // The same halves again, one pixel smaller on each side and without an outline. They paint
    // over the part of each outline that runs through the other half and leave the outer edge.
    d.ellipse(9, 27, 34, 52, QColor(210, 40, 40), QColor());
    d.ellipse(31, 27, 34, 52, QColor(210, 40, 40), QColor());
    d.ellipse(18, 36, 8, 14, QColor(240, 130, 120), QColor());
    d.line(37, 28, 40, 10, QColor(100, 60, 30), 3);
    d.polygon({{40, 16}, {56, 6}, {62, 14}, {46, 20}}, QColor(70, 160, 60));
    return d.done();
}

// Like the star, never smoothed, to stay within black and white.
QImage Moon(bool)
{
    Drawing d(false);
    d.rect(0, 0, kWidth, kHeight, Qt::black, QColor());
    d.ellipse(12, 16, 44, 44, Qt::white, QColor());
    // A black disc set up and to the right over the white one leaves a crescent at the lower left.
    // The stars come after it so that it cannot cover them.
    d.ellipse(26, 10, 42, 42, Qt::black, QColor());
    for (const QPointF& s : {QPointF(60, 60), QPointF(14, 74), QPointF(46, 80), QPointF(64, 12), QPointF(8, 8)}) {
        d.line(s.x() - 3, s.y(), s.x() + 3, s.y(), Qt::white);
        d.line(s.x(), s.y() - 3, s.x(), s.y() + 3, Qt::white);
    }
    return d.done();
}

QImage Rocket(bool smooth)
{
    Drawing d(smooth);
    QLinearGradient night(0, 0, 0, kHeight);
    night.setColorAt(0, QColor(20, 24, 60));
    night.setColorAt(1, QColor(70, 60, 130));
    d.p.fillRect(0, 6, kWidth, kHeight, night);
    for (const QPointF& s : {QPointF(8, 12), QPointF(62, 20), QPointF(14, 60), QPointF(60, 70), QPointF(30, 6)})
        d.ellipse(s.x(), s.y(), 2.5, 2.5, QColor(255, 250, 200), QColor());
    // Flame and fins come before the body, which covers their inner edges; the flame starts at y =
    // 74 and the body ends at 76.
    d.polygon({{30, 74}, {37, 92}, {44, 74}}, QColor(250, 170, 40), QColor());
    d.polygon({{24, 58}, {14, 78}, {28, 72}}, QColor(220, 60, 60));
    d.polygon({{50, 58}, {60, 78}, {46, 72}}, QColor(220, 60, 60));
    QPainterPath body;
    body.moveTo(37, 6);
    // Down the right side, across the base and up the left side back to the nose, with control
    // points mirrored about x = 37.
    body.cubicTo(52, 20, 50, 50, 46, 76);
    body.lineTo(28, 76);
    body.cubicTo(24, 50, 22, 20, 37, 6);
    d.shape(QColor(235, 235, 245));
    d.p.drawPath(body);
    d.ellipse(30, 30, 14, 14, QColor(90, 170, 230));
    return d.done();
}

QImage Cactus(bool smooth)
{
    Drawing d(smooth);
    const QColor green(70, 160, 90);
    d.p.setBrush(green);
    d.p.setPen(kInk);
    d.p.drawRoundedRect(QRectF(28, 10, 18, 62), 9, 9);
    d.p.drawRoundedRect(QRectF(10, 28, 12, 26), 6, 6);
    d.p.drawRoundedRect(QRectF(52, 22, 12, 26), 6, 6);
    // These bars have no outline and overlap both arm and trunk, wiping out the lines between them
    // so that the parts read as one plant.
    d.rect(16, 46, 14, 8, green, QColor());
    d.rect(44, 40, 14, 8, green, QColor());
    d.ellipse(33, 4, 8, 8, QColor(240, 100, 150));
    d.polygon({{18, 70}, {56, 70}, {52, 92}, {22, 92}}, QColor(200, 110, 60));
    return d.done();
}

QImage Umbrella(bool smooth)
{
    Drawing d(smooth);
    for (const QPointF& r : {QPointF(8, 62), QPointF(60, 50), QPointF(16, 84), QPointF(56, 80)})
        d.line(r.x(), r.y(), r.x() - 2, r.y() + 6, QColor(90, 150, 220), 1.5);
    d.p.setBrush(QColor(250, 200, 50));
    d.p.setPen(kInk);
    d.p.drawChord(QRectF(4, 10, 66, 56), 0, 180 * 16);
    d.p.setBrush(QColor(60, 120, 210));
    // The middle third of the canopy, from 60 to 120 degrees, painted over the yellow half in the
    // same box.
    d.p.drawPie(QRectF(4, 10, 66, 56), 60 * 16, 60 * 16);
    d.line(37, 14, 37, 80, kInk, 2);
    d.p.setBrush(Qt::NoBrush);
    d.p.setPen(QPen(kInk, 2));
    // The lower half of the ellipse, starting at its left end (37, 80), just where the shaft
    // stops, so the two join into a hook.
    d.p.drawArc(QRectF(37, 74, 10, 12), 180 * 16, 180 * 16);
    return d.done();
}

QImage Owl(bool smooth)
{
    Drawing d(smooth);
    const QColor brown(150, 100, 60);
    d.rect(4, 78, 66, 6, QColor(110, 70, 40));
    d.polygon({{16, 14}, {22, 26}, {28, 18}}, brown);
    d.polygon({{58, 14}, {52, 26}, {46, 18}}, brown);
    // Drawn over the ears and the branch, hiding the ears' lower corners and the part of the
    // branch behind the body.
    d.ellipse(12, 16, 50, 66, brown);
    d.ellipse(22, 44, 30, 34, QColor(230, 200, 150));
    d.ellipse(17, 22, 20, 20, kPaper);
    d.ellipse(37, 22, 20, 20, kPaper);
    d.ellipse(23, 28, 8, 8, kInk);
    d.ellipse(43, 28, 8, 8, kInk);
    d.polygon({{34, 40}, {40, 40}, {37, 47}}, QColor(240, 160, 40));
    return d.done();
}

QImage Cup(bool smooth)
{
    Drawing d(smooth);
    d.p.setPen(QPen(QColor(190, 190, 200), 2));
    d.p.setBrush(Qt::NoBrush);
    // Half ellipses for steam: from 90 degrees over 180 is the left half, from 270 over 180 the
    // right half, so the two wisps bend apart.
    d.p.drawArc(QRectF(24, 6, 10, 20), 90 * 16, 180 * 16);
    d.p.drawArc(QRectF(38, 8, 10, 20), 270 * 16, 180 * 16);
    d.ellipse(6, 76, 62, 12, QColor(235, 235, 240));
    d.p.setBrush(Qt::NoBrush);
    d.p.setPen(QPen(kInk, 5));
    d.p.drawEllipse(QRectF(46, 42, 20, 20));
    d.p.setPen(QPen(QColor(80, 140, 210), 3));
    d.p.drawEllipse(QRectF(46, 42, 20, 20));
    d.rect(12, 32, 40, 46, QColor(80, 140, 210));
    d.ellipse(12, 27, 40, 10, QColor(120, 80, 50));
    d.ellipse(24, 50, 14, 12, kPaper, QColor());
    return d.done();
}

QImage Duck(bool smooth)
{
    Drawing d(smooth);
    // The pond is wider than the picture, from x = -6 to 80, so its sides are cut off at the
    // edges.
    d.ellipse(-6, 70, 86, 30, QColor(120, 190, 240), QColor());
    d.ellipse(8, 44, 52, 34, QColor(250, 220, 60));
    d.ellipse(34, 14, 30, 30, QColor(250, 220, 60));
    d.polygon({{60, 28}, {72, 32}, {60, 36}}, QColor(240, 130, 30));
    d.ellipse(48, 22, 5, 5, kInk);
    d.polygon({{14, 56}, {30, 52}, {24, 66}}, QColor(235, 195, 40));
    return d.done();
}

struct Sample {
    const char* name;
    std::optional<BmpForm> form; // nothing: PNG
    QImage (*draw)(bool smooth);
};

// Names sort into a first page that shows every form and a second page of two pictures.
const Sample kSamples[] = {
    {"apple.bmp", BmpForm::Bits4, Apple},      {"balloon.bmp", BmpForm::Rle8, Balloon},
    {"boat.bmp", BmpForm::Bits24, Boat},       {"cactus.png", std::nullopt, Cactus},
    {"cat.bmp", BmpForm::Bits4, Cat},          {"cup.png", std::nullopt, Cup},
    {"duck.bmp", BmpForm::Rle8, Duck},         {"fish.png", std::nullopt, Fish},
    {"flower.bmp", BmpForm::Bits32, Flower},   {"house.bmp", BmpForm::Rle8, House},
    {"moon.bmp", BmpForm::Bits1, Moon},        {"mushroom.bmp", BmpForm::Bits8, Mushroom},
    {"owl.bmp", BmpForm::Bits8, Owl},          {"robot.bmp", BmpForm::Rle4, Robot},
    {"rocket.bmp", BmpForm::Bits32, Rocket},   {"snowman.png", std::nullopt, Snowman},
    {"star.bmp", BmpForm::Bits1, Star},        {"sun.bmp", BmpForm::Bits24, Sun},
    {"tree.bmp", BmpForm::Bits8, Tree},        {"umbrella.bmp", BmpForm::Bits24, Umbrella},
};

// Decides whether a figure may be smoothed. Blended edges bring many in-between colours, which
// could exceed what a palette holds, so only PNG and the 24- and 32-bit forms get them.
bool IsFullColor(const std::optional<BmpForm>& form)
{
    return !form || *form == BmpForm::Bits24 || *form == BmpForm::Bits32;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_samples FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath also makes missing parent folders; a folder already there is used as it is, and files
    // of the same names are replaced.
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "make_samples: cannot make %s\n", argv[1]);
        return 1;
    }
    for (const Sample& s : kSamples) {
        const QImage picture = s.draw(IsFullColor(s.form));
        const QByteArray bytes = s.form ? PictureFiles::BmpBytes(picture, *s.form) : PictureFiles::PngBytes(picture);
        // Empty bytes mean that the picture had more colours than its form holds. The first
        // failure ends the run, and the samples written before it stay in the folder.
        if (bytes.isEmpty() || !PictureFiles::WriteFile(folder.filePath(QString::fromLatin1(s.name)), bytes)) {
            std::fprintf(stderr, "make_samples: %s was not written (too many colours for its form?)\n", s.name);
            return 1;
        }
    }
    return 0;
}
