/*
 * Checks that FitLabel shrinks its drawn font when the text does not fit the box, while the font
 * set on it stays as it was. The first test compares drawnFont() with font() over a table of
 * boxes. The second grabs the painted label and compares its pixels with the ink box computed from
 * drawnFont().
 */
#include "TextFits.h"
#include "platform/ui/FitLabel.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

QFont BoldFont(double points)
{
    QFont font;
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// The box of the label's pixels that differ from its background.
QRect DrawnInk(FitLabel& label)
{
    const QImage image = label.grab().toImage();
    const QRgb background = label.palette().color(label.backgroundRole()).rgb();
    // A null rectangle united with a pixel gives that pixel, so no seed is needed; a label that
    // drew nothing returns an empty rectangle.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

TEST(FitLabel, DrawsInItsOwnFontWhereTheTextFitsAndSmallerWhereItWouldNot)
{
    const struct {
        const char* text;
        QSize box;
        bool designSize;
    } cases[] = {
        {"1", {60, 30}, true},
        {"1112", {60, 30}, true},
        {"1112", {18, 30}, false},    // too narrow
        {"Pictana", {200, 8}, false}, // too low
        {"74×94 ピクチャ", {200, 30}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FitLabel label(QString::fromUtf8(c.text));
        label.setFont(BoldFont(14));
        label.setAlignment(Qt::AlignCenter);
        label.resize(c.box);
        EXPECT_TRUE(TextFitsBox(label));
        // Compares two truths: a row marked false must be drawn at some size other than 14,
        // whichever that is.
        EXPECT_EQ(label.drawnFont().pointSizeF() == 14.0, c.designSize) << label.drawnFont().pointSizeF();
        EXPECT_EQ(label.font().pointSizeF(), 14.0);
        EXPECT_TRUE(label.drawnFont().bold());
    }
}

TEST(FitLabel, PaintsItsTextInItsColourWhereTheFontSaysItsInkGoes)
{
    FitLabel label(QStringLiteral("NOW LOADING..."));
    label.setFont(BoldFont(20));
    label.setStyleSheet(QStringLiteral("color: #FF0000;"));
    label.resize(120, 20); // narrower and lower than the text at 20 pt
    // Style sheet and font are settled before drawnFont() is read, as the label is never shown.
    label.ensurePolished();
    const QRect expected = TextInk(label.drawnFont(), label.text(), label.contentsRect(), label.alignment());
    const QRect drawn = DrawnInk(label);
    ASSERT_FALSE(drawn.isEmpty());
    // Antialiasing may touch a pixel beside the font's ink box.
    EXPECT_TRUE(expected.adjusted(-1, -1, 1, 1).contains(drawn));
    // With an expected width of 100, the drawn ink must be 98 to 102 wide.
    EXPECT_GE(drawn.width(), expected.width() - 2);
    const QImage image = label.grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0);
    // Antialiased edges blend with the background, so only fully covered pixels count as red.
    EXPECT_GT(red, 20);
}
