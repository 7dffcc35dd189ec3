#include "platform/Surface.h"

#include <algorithm>
#include <utility>

namespace {

QImage blankImage(int width, int height, ColorRef fill)
{
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(fill.toQRgb());
    return image;
}

uint32_t combine(Rop rop, uint32_t src, uint32_t dst)
{
    switch (rop) {
    case Rop::SrcCopy: return src;
    case Rop::Whiteness: return 0xFFFFFF;
    case Rop::Blackness: return 0;
    case Rop::NotSrcCopy: return ~src & 0xFFFFFF;
    case Rop::SrcErase: return src & ~dst & 0xFFFFFF;
    case Rop::SrcInvert: return (src ^ dst) & 0xFFFFFF;
    }
    return dst;
}

} // namespace

Surface::Surface(int width, int height, ColorRef fill) : m_image(blankImage(width, height, fill)) {}

Surface Surface::fromImage(const QImage& image)
{
    Surface s;
    s.assign(image);
    return s;
}

void Surface::reset(int width, int height, ColorRef fill)
{
    m_image = blankImage(width, height, fill);
    m_background.reset();
}

void Surface::assign(const QImage& image)
{
    m_image = image.convertToFormat(QImage::Format_RGB32);
    m_background.reset();
}

ColorRef Surface::pixel(int x, int y) const
{
    return pixelAt(x, y).value_or(kBlack);
}

std::optional<ColorRef> Surface::pixelAt(int x, int y) const
{
    if (!contains(x, y))
        return std::nullopt;
    return ColorRef::fromQRgb(reinterpret_cast<const QRgb*>(m_image.constScanLine(y))[x]);
}

void Surface::setPixel(int x, int y, ColorRef c)
{
    if (contains(x, y))
        reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = c.toQRgb();
}

void Surface::fill(ColorRef c)
{
    m_image.fill(c.toQRgb());
}

void Surface::fillRect(const QRect& r, ColorRef c)
{
    const QRect clipped = r.intersected(rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        std::fill(line + clipped.left(), line + clipped.right() + 1, c.toQRgb());
    }
}

void Surface::bitBlt(int dx, int dy, int w, int h, const Surface* src, int sx, int sy, Rop rop)
{
    const bool usesSource = rop != Rop::Whiteness && rop != Rop::Blackness;
    if (usesSource && !src)
        return;
    // Read the source block first, so a copy of a surface onto itself sees the old pixels.
    std::vector<uint32_t> block;
    if (usesSource) {
        block.resize(size_t(std::max(w, 0)) * size_t(std::max(h, 0)));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                block[size_t(y) * size_t(w) + size_t(x)] = src->pixel(sx + x, sy + y).value;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!contains(dx + x, dy + y) || (usesSource && !src->contains(sx + x, sy + y)))
                continue;
            const uint32_t s = usesSource ? block[size_t(y) * size_t(w) + size_t(x)] : 0;
            setPixel(dx + x, dy + y, ColorRef(combine(rop, s, pixel(dx + x, dy + y).value)));
        }
    }
}

void Surface::floodFillSurface(int x, int y, ColorRef surfaceColor, ColorRef fill)
{
    if (pixelAt(x, y) != surfaceColor || surfaceColor == fill)
        return;
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        if (pixelAt(px, py) != surfaceColor)
            continue;
        setPixel(px, py, fill);
        stack.push_back({px + 1, py});
        stack.push_back({px - 1, py});
        stack.push_back({px, py + 1});
        stack.push_back({px, py - 1});
    }
}

void Surface::ellipseOutline(int, int, int, int, ColorRef)
{
    // TODO(platform): midpoint ellipse outline.
}

void Surface::ellipseFilled(int, int, int, int, ColorRef, ColorRef)
{
    // TODO(platform): midpoint ellipse with interior.
}
