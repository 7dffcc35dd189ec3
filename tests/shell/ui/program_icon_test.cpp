#include "shell/ui/ProgramIcon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>

namespace {

// The icon theme's files, as the build draws them for the install.
QString IconFile(const QString& size, const QString& extension)
{
    return QStringLiteral(RAVLO_ICON_FOLDER "/hicolor/%1/apps/ravlo.%2").arg(size, extension);
}

QImage RenderedSvg(int size)
{
    QSvgRenderer renderer(IconFile(QStringLiteral("scalable"), QStringLiteral("svg")));
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    return image;
}

// Pixels whose colour or opacity differ by more than a tenth between the two pictures.
int DifferingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            differing += most > 25;
        }
    return differing;
}

} // namespace

TEST(ProgramIcon, ScalableIconDrawsWhatThePngSizesShow)
{
    ASSERT_TRUE(QSvgRenderer(IconFile(QStringLiteral("scalable"), QStringLiteral("svg"))).isValid());
    for (int size : {48, 256}) {
        SCOPED_TRACE(size);
        const QImage png(IconFile(QStringLiteral("%1x%1").arg(size), QStringLiteral("png")));
        ASSERT_EQ(png.size(), QSize(size, size));
        const QImage svg = RenderedSvg(size);
        // Only the edges' smoothing may differ: under one pixel in two hundred.
        EXPECT_LT(DifferingPixels(png.convertToFormat(QImage::Format_ARGB32), svg), size * size / 200);
        // And the drawing is there at all: the card's frame colour at its left edge.
        EXPECT_EQ(svg.pixelColor(size * 13 / 64, size / 2).rgb(), QColor(40, 40, 70).rgb());
    }
}
