#pragma once
#include "platform/Color.h"

#include <QRect>
#include <optional>
#include <cstdint>
#include <vector>

// Raster operations of block copies: dst := f(src, dst).
enum class Rop {
    SrcCopy,    // src
    Whiteness,  // white (src unused)
    Blackness,  // black (src unused)
    NotSrcCopy, // ~src
    SrcErase,   // src & ~dst
    SrcInvert,  // src ^ dst
    SrcAnd,     // src & dst
};

// A width x height pixel surface: the drawing surface of a picture box or of a memory buffer.
// Pixels are read and written as exact 0x00BBGGRR values; writes outside the surface are dropped
// and reads outside give std::nullopt from pixelAt / kBlack from pixel. Every drawing call below
// clips to the surface. The pixels are rows of 32-bit values 0xFFRRGGBB, top row first (the layout
// of Qt's RGB32 images, so that the window code shows them as they are: platform/ui/SurfaceImage.h).
class Surface {
public:
    Surface() = default;
    // A width or height below 1 makes a null surface, of no pixels.
    Surface(int width, int height, ColorRef fill = kWhite);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isNull() const { return m_pixels.empty(); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
    QRect rect() const { return QRect(0, 0, m_width, m_height); }

    // Resizes to width x height, every pixel set to fill (as sizing a picture box clears it).
    void reset(int width, int height, ColorRef fill = kWhite);

    ColorRef pixel(int x, int y) const;
    std::optional<ColorRef> pixelAt(int x, int y) const;
    void setPixel(int x, int y, ColorRef c);

    // Fills the whole surface: a new content, with a new content stamp.
    void fill(ColorRef c);
    void fillRect(const QRect& r, ColorRef c);

    // BitBlt: the w x h block of src at (sx, sy) combined into this surface at (dx, dy) by rop.
    // src may be this surface; the source block is read before anything is written.
    // Whiteness and Blackness ignore src (it may be null). Only pixels whose destination lies in
    // this surface and (for the other operations) whose source lies in src change. A block that
    // covers the whole surface replaces its content, which gets a new content stamp.
    void bitBlt(int dx, int dy, int w, int h, const Surface* src, int sx, int sy, Rop rop);

    // Draws each pixel (x, y) of `area` of src (limited to src) as the m x m block at (x·m, y·m)
    // here; blocks are cut at this surface's edges and the rest of it is kept. src is another
    // surface; m below 1 draws nothing.
    void drawMagnified(const Surface& src, const QRect& area, int m);

    // ExtFloodFill in surface mode: every pixel 4-connected to (x, y) through pixels of exactly
    // `surfaceColor` becomes `fill`. Nothing happens when (x, y) is outside or not of that colour.
    void floodFillSurface(int x, int y, ColorRef surfaceColor, ColorRef fill);

    // Arc with all radial points equal: the one-pixel outline of the ellipse inscribed in the box
    // left..right-1 x top..bottom-1 (right and bottom exclusive), in `pen`. The outline is closed,
    // symmetric about both middle lines of the box, and touches each side of it without leaving
    // it; a box one pixel wide or high gives a line. Inverted edges are put in order first; an
    // empty box, or one over 65536 pixels across, draws nothing.
    void ellipseOutline(int left, int top, int right, int bottom, ColorRef pen);
    // Chord with all radial points equal: the same outline in `pen`, every pixel it encloses in `brush`.
    void ellipseFilled(int left, int top, int right, int bottom, ColorRef pen, ColorRef brush);

    // Row y of the pixels (0 <= y < height), width() values 0xFFRRGGBB: for display and for file
    // writers. Writing through it changes no content stamp.
    const uint32_t* scanLine(int y) const { return m_pixels.data() + size_t(y) * size_t(m_width); }
    uint32_t* scanLine(int y) { return m_pixels.data() + size_t(y) * size_t(m_width); }
    // The width x height block at the top left, black where it reaches beyond this surface.
    Surface topLeft(int width, int height) const;

    // A number for the surface's content, shared by its copies and by no other content: it changes
    // whenever the whole content is replaced (reset, fill, a block copy over the whole
    // surface, markNewContent) and stays through drawing on part of it. What another library
    // notes about a picture's pixels holds while the number stays the same.
    uint64_t contentStamp() const { return m_stamp; }
    // The surface now holds a new picture though not every pixel was written (a smaller picture
    // drawn into it): notes kept about its old content no longer hold.
    void markNewContent();

    friend bool operator==(const Surface& a, const Surface& b)
    {
        return a.m_width == b.m_width && a.m_height == b.m_height && a.m_pixels == b.m_pixels;
    }

private:
    void setPixelClipped(int64_t x, int64_t y, ColorRef c);

    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
    uint64_t m_stamp = newStamp();
    static uint64_t newStamp();
};
