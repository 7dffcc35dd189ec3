/*
 * Draws an outline around the parts of a picture that would blend into the faces it may stand on.
 * OutlinedForFaces first marks the drawing pixels whose colour, blended over at least one face,
 * stays below kReadableContrast, then paints the pixels around them. Marks and tests read the
 * source while only the copy is written, so outline pixels never cause further outline.
 */
#include "platform/ui/IconContrast.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double Channel(int value)
{
    const double c = value / 255.0;
    // The sRGB curve undone: a straight line for very dark values, a power above them, so 0 gives
    // 0 and 255 gives 1.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& c)
{
    return 0.2126 * Channel(c.red()) + 0.7152 * Channel(c.green()) + 0.0722 * Channel(c.blue());
}

bool Inside(const QImage& picture, int x, int y)
{
    return x >= 0 && y >= 0 && x < picture.width() && y < picture.height();
}

// A drawing pixel whose colour, over some face, does not stand out.
bool Faint(const QImage& picture, int x, int y, std::initializer_list<QColor> faces)
{
    if (!InDrawing(picture, x, y))
        return false;
    // One face with too little contrast is enough. With no faces nothing is faint and the picture
    // keeps its pixels.
    return !std::all_of(faces.begin(), faces.end(), [&](const QColor& face) {
        return ContrastRatio(ShownOver(picture, x, y, face), face) >= kReadableContrast;
    });
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The larger luminance goes on top, so the order of the colours does not matter. White with
    // black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ShownOver(const QImage& picture, int x, int y, const QColor& face)
{
    const QColor c = picture.pixelColor(x, y);
    const double a = c.alphaF();
    // Black at alpha 128 over a channel of 200 gives 200 * 0.498, rounded to 100.
    const auto mix = [a](int over, int under) { return int(std::lround(over * a + under * (1 - a))); };
    return QColor(mix(c.red(), face.red()), mix(c.green(), face.green()), mix(c.blue(), face.blue()));
}

bool InDrawing(const QImage& picture, int x, int y)
{
    return picture.pixelColor(x, y).alpha() >= 128;
}

QImage OutlinedForFaces(const QImage& picture, std::initializer_list<QColor> faces, const QColor& outline)
{
    // This format lets setPixelColor store any colour, which a palette image could not.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = source.width();
    const int height = source.height();
    // Each pixel is judged once, however many of the face's pixels lie around it.
    std::vector<bool> faint(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            faint[size_t(y) * size_t(width) + size_t(x)] = Faint(source, x, y, faces);
    // The bounds test must come first: the search around a border pixel asks for x = -1 or x =
    // width, which would index a wrong row or leave the vector.
    const auto isFaint = [&](int x, int y) { return Inside(source, x, y) && faint[size_t(y) * size_t(width) + size_t(x)]; };
    QImage result = source;
    const QColor solid(outline.red(), outline.green(), outline.blue());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (InDrawing(source, x, y)) {
                // An edge pixel where the picture ends: the outline has no room outside it.
                const bool atBorder = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                if (atBorder && isFaint(x, y))
                    result.setPixelColor(x, y, solid);
                continue;
            }
            bool besideFaint = false;
            for (int dy = -1; dy <= 1 && !besideFaint; ++dy)
                for (int dx = -1; dx <= 1 && !besideFaint; ++dx)
                    besideFaint = isFaint(x + dx, y + dy);
            if (besideFaint)
                result.setPixelColor(x, y, solid);
        }
    }
    return result;
}
