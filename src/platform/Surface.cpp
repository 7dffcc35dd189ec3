#include "platform/Surface.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// RGB32 keeps 0xFF in the top byte; colours compare on the low 24 bits.
constexpr uint32_t kRgbBits = 0xFFFFFF;

uint32_t combine(Rop rop, uint32_t src, uint32_t dst)
{
    switch (rop) {
    case Rop::SrcCopy: return src;
    case Rop::Whiteness: return kRgbBits;
    case Rop::Blackness: return 0;
    case Rop::NotSrcCopy: return ~src;
    case Rop::SrcErase: return src & ~dst;
    case Rop::SrcInvert: return src ^ dst;
    case Rop::SrcAnd: return src & dst;
    }
    return dst;
}

// [begin, end) of `from .. from + count` that lies inside [0, limit), as an offset into the run.
std::pair<int64_t, int64_t> clipRun(int64_t from, int64_t count, int64_t limit)
{
    const int64_t begin = std::max<int64_t>(0, -from);
    const int64_t end = std::min<int64_t>(count, limit - from);
    return {begin, std::max(begin, end)};
}

// The largest box the ellipse rasteriser takes: its error terms stay well inside 64 bits.
constexpr int64_t kMaxEllipseSide = 1 << 16;

// Calls plot(x, y) for every pixel of the one-pixel outline of the ellipse inscribed in the box
// with corner pixels (x0, y0) and (x1, y1), x0 <= x1, y0 <= y1. An incremental midpoint rasteriser
// working on the box's diameters: the four quadrants are mirrored about the box's centre, so the
// outline is symmetric for even and odd sizes alike; the last loop finishes the tips of very flat
// or thin ellipses, whose main loop stops before reaching the box's ends.
template <class Plot>
void traceEllipse(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Plot plot)
{
    int64_t a = x1 - x0;
    const int64_t b = y1 - y0;
    int64_t b1 = b & 1;
    int64_t dx = 4 * (1 - a) * b * b;
    int64_t dy = 4 * (b1 + 1) * a * a;
    int64_t err = dx + dy + b1 * a * a;
    y0 += (b + 1) / 2;
    y1 = y0 - b1;
    a = 8 * a * a;
    b1 = 8 * b * b;
    do {
        plot(x1, y0);
        plot(x0, y0);
        plot(x0, y1);
        plot(x1, y1);
        const int64_t e2 = 2 * err;
        if (e2 <= dy) {
            ++y0;
            --y1;
            err += dy += a;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++x0;
            --x1;
            err += dx += b1;
        }
    } while (x0 <= x1);
    while (y0 - y1 <= b) {
        plot(x0 - 1, y0);
        plot(x1 + 1, y0++);
        plot(x0 - 1, y1);
        plot(x1 + 1, y1--);
    }
}

// traceEllipse for a box of any shape: a box taller than wide is traced across, as the flat box of
// the same sides, and mirrored about the diagonal, so that a tall ellipse is exactly the flat one
// turned on its side (the rasteriser's steps favour the flat case; traced upright, the ends of a
// tall ellipse run longer than the curve).
template <class Plot>
void traceEllipseEitherWay(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Plot plot)
{
    if (y1 - y0 > x1 - x0)
        traceEllipse(y0, x0, y1, x1, [&](int64_t y, int64_t x) { plot(x, y); });
    else
        traceEllipse(x0, y0, x1, y1, plot);
}

// The box left..right-1 x top..bottom-1 as inclusive corner pixels, inverted edges put in order.
// False for an empty box and for one too large to draw.
bool ellipseCorners(int left, int top, int right, int bottom, int64_t corners[4])
{
    const int64_t l = std::min(left, right), r = std::max(left, right);
    const int64_t t = std::min(top, bottom), b = std::max(top, bottom);
    if (l == r || t == b || r - l > kMaxEllipseSide || b - t > kMaxEllipseSide)
        return false;
    corners[0] = l;
    corners[1] = t;
    corners[2] = r - 1;
    corners[3] = b - 1;
    return true;
}

} // namespace

Surface::Surface(int width, int height, ColorRef fill)
{
    if (width <= 0 || height <= 0)
        return;
    m_width = width;
    m_height = height;
    m_pixels.assign(size_t(width) * size_t(height), fill.toQRgb());
}

Surface Surface::topLeft(int width, int height) const
{
    Surface block(width, height, kBlack);
    block.bitBlt(0, 0, width, height, this, 0, 0, Rop::SrcCopy);
    return block;
}

uint64_t Surface::newStamp()
{
    static std::atomic<uint64_t> last{0};
    return ++last;
}

void Surface::markNewContent()
{
    m_stamp = newStamp();
}

void Surface::reset(int width, int height, ColorRef fill)
{
    *this = Surface(width, height, fill);
    markNewContent();
}

ColorRef Surface::pixel(int x, int y) const
{
    return pixelAt(x, y).value_or(kBlack);
}

std::optional<ColorRef> Surface::pixelAt(int x, int y) const
{
    if (!contains(x, y))
        return std::nullopt;
    return ColorRef::fromQRgb(scanLine(y)[x]);
}

void Surface::setPixel(int x, int y, ColorRef c)
{
    if (contains(x, y))
        scanLine(y)[x] = c.toQRgb();
}

void Surface::fill(ColorRef c)
{
    std::fill(m_pixels.begin(), m_pixels.end(), c.toQRgb());
    markNewContent();
}

void Surface::fillRect(const QRect& r, ColorRef c)
{
    const QRect clipped = r.intersected(rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        uint32_t* row = scanLine(y);
        std::fill(row + clipped.left(), row + clipped.right() + 1, c.toQRgb());
    }
}

void Surface::bitBlt(int dx, int dy, int w, int h, const Surface* src, int sx, int sy, Rop rop)
{
    const bool usesSource = rop != Rop::Whiteness && rop != Rop::Blackness;
    if (usesSource && !src)
        return;
    // The part of the block inside this surface and, when it is read, inside the source.
    auto [x0, x1] = clipRun(dx, w, width());
    auto [y0, y1] = clipRun(dy, h, height());
    if (usesSource) {
        const auto [sx0, sx1] = clipRun(sx, w, src->width());
        const auto [sy0, sy1] = clipRun(sy, h, src->height());
        x0 = std::max(x0, sx0);
        x1 = std::min(x1, sx1);
        y0 = std::max(y0, sy0);
        y1 = std::min(y1, sy1);
    }
    if (x0 >= x1 || y0 >= y1)
        return;
    // A copy of a surface onto itself reads the old pixels: take the source block first.
    const int64_t blockWidth = x1 - x0;
    std::vector<uint32_t> block;
    if (usesSource)
        for (int64_t y = y0; y < y1; ++y) {
            const uint32_t* from = src->scanLine(int(sy + y)) + (sx + x0);
            block.insert(block.end(), from, from + blockWidth);
        }
    for (int64_t y = y0; y < y1; ++y) {
        uint32_t* row = scanLine(int(dy + y)) + (dx + x0);
        const uint32_t* from = usesSource ? block.data() + (y - y0) * blockWidth : nullptr;
        for (int64_t i = 0; i < x1 - x0; ++i)
            row[i] = 0xFF000000u | (combine(rop, from ? from[i] : 0, row[i]) & kRgbBits);
    }
    if (x1 - x0 == width() && y1 - y0 == height())
        markNewContent(); // the whole picture was replaced
}

void Surface::drawMagnified(const Surface& src, const QRect& area, int m)
{
    if (m < 1)
        return;
    const QRect from = area.intersected(src.rect());
    // The source columns and rows whose blocks reach into this surface.
    const int x0 = from.left(), x1 = std::min(from.right(), (width() - 1) / m);
    const int y0 = from.top(), y1 = std::min(from.bottom(), (height() - 1) / m);
    if (from.isEmpty() || x0 > x1 || y0 > y1)
        return;
    const int left = x0 * m, right = std::min((x1 + 1) * m, width()); // canvas columns, exclusive right
    for (int y = y0; y <= y1; ++y) {
        // One canvas row is built from the source row, then copied to the block's other rows.
        const uint32_t* in = src.scanLine(y);
        uint32_t* first = scanLine(y * m);
        for (int x = x0; x <= x1; ++x)
            std::fill(first + x * m, first + std::min((x + 1) * m, right), in[x]);
        const size_t bytes = size_t(right - left) * sizeof(uint32_t);
        for (int row = y * m + 1; row < std::min((y + 1) * m, height()); ++row)
            std::memcpy(scanLine(row) + left, first + left, bytes);
    }
}

void Surface::floodFillSurface(int x, int y, ColorRef surfaceColor, ColorRef fill)
{
    if (pixelAt(x, y) != surfaceColor || surfaceColor == fill)
        return;
    const uint32_t from = surfaceColor.toQRgb() & kRgbBits;
    const uint32_t to = fill.toQRgb();
    auto matches = [from](uint32_t p) { return (p & kRgbBits) == from; };
    // Scanline fill: each seed grows to its whole run of the surface colour on its row; the rows
    // above and below get one seed per run of that colour touching it.
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        uint32_t* row = scanLine(sy);
        if (!matches(row[sx]))
            continue;
        int left = sx, right = sx;
        while (left > 0 && matches(row[left - 1]))
            --left;
        while (right + 1 < width() && matches(row[right + 1]))
            ++right;
        std::fill(row + left, row + right + 1, to);
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= height())
                continue;
            const uint32_t* next = scanLine(ny);
            for (int i = left; i <= right; ++i)
                if (matches(next[i]) && (i == left || !matches(next[i - 1])))
                    seeds.push_back({i, ny});
        }
    }
}

void Surface::ellipseOutline(int left, int top, int right, int bottom, ColorRef pen)
{
    int64_t c[4];
    if (!ellipseCorners(left, top, right, bottom, c))
        return;
    traceEllipseEitherWay(c[0], c[1], c[2], c[3], [&](int64_t x, int64_t y) { setPixelClipped(x, y, pen); });
}

void Surface::ellipseFilled(int left, int top, int right, int bottom, ColorRef pen, ColorRef brush)
{
    int64_t c[4];
    if (!ellipseCorners(left, top, right, bottom, c))
        return;
    // The interior of each row lies between its leftmost and rightmost outline pixels, since the
    // ellipse is convex: fill those spans in the brush, then draw the outline over them in the pen.
    const int64_t rows = c[3] - c[1] + 1;
    std::vector<std::pair<int64_t, int64_t>> spans(size_t(rows), {c[2] + 1, c[0] - 1});
    traceEllipseEitherWay(c[0], c[1], c[2], c[3], [&](int64_t x, int64_t y) {
        auto& span = spans[size_t(y - c[1])];
        span = {std::min(span.first, x), std::max(span.second, x)};
    });
    for (int64_t i = 0; i < rows; ++i) {
        const int64_t y = c[1] + i;
        if (y < 0 || y >= height())
            continue;
        const int64_t from = std::max<int64_t>(spans[size_t(i)].first, 0);
        const int64_t to = std::min<int64_t>(spans[size_t(i)].second, width() - 1);
        if (from <= to)
            std::fill(scanLine(int(y)) + from, scanLine(int(y)) + to + 1, brush.toQRgb());
    }
    traceEllipseEitherWay(c[0], c[1], c[2], c[3], [&](int64_t x, int64_t y) { setPixelClipped(x, y, pen); });
}

void Surface::setPixelClipped(int64_t x, int64_t y, ColorRef c)
{
    if (x >= 0 && y >= 0 && x < width() && y < height())
        scanLine(int(y))[x] = c.toQRgb();
}
