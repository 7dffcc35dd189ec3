/*
 * Builds test pictures by painting shapes and gradients, adding grain or reducing colours, and
 * returns them as surfaces grouped by kind. One generator with a fixed seed is handed by reference
 * through every drawing step, so each picture depends on the draws made before it. Adding,
 * removing or reordering a kind or a random draw therefore changes the pictures that follow.
 */
#include "PictureKinds.h"
#include "platform/ui/SurfaceImage.h"

#include "imaging/BitmapOp.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <functional>
#include <utility>

namespace {

// A ground of a three-colour gradient at a random slant, with six outlined shapes over it when
// `shapes`: some hundreds of colours, smoothed at the edges.
QImage Drawing(QRandomGenerator& random, bool shapes)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const auto colour = [&] { return QColor::fromRgb(random.generate() | 0xFF000000u); };
    QLinearGradient ground(random.bounded(kWidth), 0, random.bounded(kWidth), kHeight);
    for (const double at : {0.0, 0.5, 1.0})
        ground.setColorAt(at, colour());
    p.fillRect(image.rect(), ground);
    for (int shape = 0; shapes && shape < 6; ++shape) {
        p.setPen(QPen(QColor(40, 36, 44), 1));
        p.setBrush(colour());
        // The corner is at most (53, 73) and the smallest box is 10 by 10, so that much always
        // fits; larger boxes may cross the edge, where the painter clips them.
        const QRectF box(random.bounded(kWidth - 20), random.bounded(kHeight - 20), 10 + random.bounded(40), 10 + random.bounded(50));
        shape % 2 ? p.drawEllipse(box) : p.drawRoundedRect(box, 4, 4);
    }
    return image;
}

// Grain of up to `amount` added to every pixel: the same to its three channels (film grain), or
// apart to each (sensor noise).
QImage WithGrain(QImage image, QRandomGenerator& random, int amount, bool eachChannel)
{
    // With an amount of 3, bounded(7) gives 0 to 6, so the grain runs from -3 to 3.
    const auto grain = [&] { return int(random.bounded(2 * amount + 1)) - amount; };
    for (int y = 0; y < kHeight; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int r = grain(), g = eachChannel ? grain() : r, b = eachChannel ? grain() : r;
            // Without the clamp a sum such as 254 + 3 would wrap to 1, because qRgb keeps only the
            // low eight bits of each channel.
            line[x] = qRgb(qBound(0, qRed(line[x]) + r, 255), qBound(0, qGreen(line[x]) + g, 255),
                           qBound(0, qBlue(line[x]) + b, 255));
        }
    }
    return image;
}

// Flat shapes without smoothing in `colours` colours, as pixel art is drawn.
QImage FlatDrawing(QRandomGenerator& random, int colours)
{
    std::vector<QColor> palette;
    for (int i = 0; i < colours; ++i)
        palette.push_back(QColor::fromRgb(random.generate() | 0xFF000000u));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(palette[0]);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    for (int shape = 0; shape < 12; ++shape) {
        // Slot 0 is the ground, so shapes cycle through the rest: 1, 2, 3, 1 with 4 colours.
        // `colours` must be at least 2, as 1 would make the divisor zero.
        p.setBrush(palette[size_t(1 + shape % (colours - 1))]);
        const QRectF box(random.bounded(kWidth - 10), random.bounded(kHeight - 10), 5 + random.bounded(40), 5 + random.bounded(50));
        shape % 2 ? p.drawEllipse(box) : p.drawRect(box);
    }
    return image;
}

QImage Reduced(const QImage& image, int16_t colours)
{
    Surface picture = SurfaceOf(image);
    ReduceColors(picture, picture, kWidth, kHeight, colours);
    return ImageOf(picture);
}

} // namespace

std::vector<PictureKind> PictureKinds()
{
    QRandomGenerator random(24);
    // Grows by two with each flat picture and wraps after 16 (16 % 16 + 2 is 2), so the ten
    // pictures ask for 2, 4 and so on to 16, then 2 and 4.
    int flatColours = 2;
    // The full-colour kinds must stay the first five entries, because kFullColourKinds counts them
    // from the front.
    const std::vector<std::pair<std::string, std::function<QImage()>>> makers = {
        {"smooth", [&] { return Drawing(random, true); }},
        {"grain", [&] { return WithGrain(Drawing(random, true), random, 3, false); }},
        {"noise", [&] { return WithGrain(Drawing(random, true), random, 8, true); }},
        {"gradient", [&] { return Drawing(random, false); }},
        {"noisy_gradient", [&] { return WithGrain(Drawing(random, false), random, 6, false); }},
        {"colours_256", [&] { return Reduced(WithGrain(Drawing(random, true), random, 3, false), 256); }},
        {"colours_64", [&] { return Reduced(Drawing(random, true), 64); }},
        {"colours_16", [&] { return Reduced(Drawing(random, true), 16); }},
        {"colours_2_16", [&] { return FlatDrawing(random, std::exchange(flatColours, flatColours % 16 + 2)); }},
    };
    std::vector<PictureKind> kinds;
    for (const auto& [name, make] : makers) {
        kinds.push_back({name, {}});
        for (int i = 0; i < 10; ++i)
            kinds.back().pictures.push_back(SurfaceOf(make()));
    }
    return kinds;
}

