#pragma once
#include "platform/Color.h"

#include <QImage>
#include <QRect>
#include <optional>
#include <vector>

// Raster operations of block copies: dst := f(src, dst).
enum class Rop {
    SrcCopy,    // src
    Whiteness,  // white (src unused)
    Blackness,  // black (src unused)
    NotSrcCopy, // ~src
    SrcErase,   // src & ~dst
    SrcInvert,  // src ^ dst
};

// A width x height pixel surface: the drawing surface of a picture box or of a memory buffer.
// Pixels are read and written as exact 0x00BBGGRR values; writes outside the surface are dropped
// and reads outside give std::nullopt from pixelAt / kBlack from pixel.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height, ColorRef fill = kWhite);
    static Surface fromImage(const QImage& image);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    bool isNull() const { return m_image.isNull(); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
    QRect rect() const { return m_image.rect(); }

    // Resizes to width x height, every pixel set to fill (as sizing a picture box clears it).
    void reset(int width, int height, ColorRef fill = kWhite);

    ColorRef pixel(int x, int y) const;
    std::optional<ColorRef> pixelAt(int x, int y) const;
    void setPixel(int x, int y, ColorRef c);

    void fill(ColorRef c);
    void fillRect(const QRect& r, ColorRef c);

    // BitBlt: the w x h block of src at (sx, sy) combined into this surface at (dx, dy) by rop.
    // src may be this surface; the source block is read before anything is written.
    // Whiteness and Blackness ignore src (it may be null).
    void bitBlt(int dx, int dy, int w, int h, const Surface* src, int sx, int sy, Rop rop);

    // ExtFloodFill in surface mode: every pixel 4-connected to (x, y) through pixels of exactly
    // `surfaceColor` becomes `fill`. Nothing happens when (x, y) is outside or not of that colour.
    void floodFillSurface(int x, int y, ColorRef surfaceColor, ColorRef fill);

    // Arc with all radial points equal: the one-pixel outline of the ellipse inscribed in the box
    // left..right-1 x top..bottom-1 (right and bottom exclusive), in `pen`.
    void ellipseOutline(int left, int top, int right, int bottom, ColorRef pen);
    // Chord with all radial points equal: the same outline in `pen`, its interior in `brush`.
    void ellipseFilled(int left, int top, int right, int bottom, ColorRef pen, ColorRef brush);

    // The pixels for display and for file writers (RGB32).
    const QImage& image() const { return m_image; }
    // Replaces the whole content with `image` (converted to RGB32), taking its size.
    void assign(const QImage& image);

    // Bookkeeping of the companion library's background repaint (see APIravlo.h).
    struct BackgroundMap {
        std::vector<bool> isBackground; // width*height, row-major
        ColorRef lastColor;
    };
    std::optional<BackgroundMap>& backgroundMap() { return m_background; }

    friend bool operator==(const Surface& a, const Surface& b) { return a.m_image == b.m_image; }

private:
    QImage m_image;
    std::optional<BackgroundMap> m_background;
};
