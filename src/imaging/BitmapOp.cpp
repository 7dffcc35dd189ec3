#include "imaging/BitmapOp.h"

#include "imaging/M_makehist.h"

#include <algorithm>
#include <cmath>

namespace {

struct PaletteColor {
    int red = 0;
    int green = 0;
    int blue = 0;
};

PaletteColor ColorOf(const HistEntry& e)
{
    return PaletteColor{e.R, e.G, e.B};
}

uint32_t ElementOf(const PaletteColor& c)
{
    return uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | uint32_t(c.blue);
}

int Distance(const PaletteColor& a, const PaletteColor& b)
{
    const int dg = a.green - b.green, dr = a.red - b.red, db = a.blue - b.blue;
    return dg * dg + dr * dr + db * db;
}

// Slot j: the most frequent colour of box j, the later entry on equal counts.
std::vector<PaletteColor> ChoosePalette(const std::vector<HistEntry>& histogram, const std::vector<ColorBox>& boxes,
                                        int slotCount)
{
    // With no slot to search (N <= 0) every pixel keeps the first choice, slot 0, which stays black.
    std::vector<PaletteColor> palette(static_cast<size_t>(std::max(slotCount, 1)));
    for (int j = 0; j < slotCount && j < int(boxes.size()); ++j) {
        const ColorBox& box = boxes[size_t(j)];
        const HistEntry* kept = nullptr;
        for (int32_t e = box.First; e < box.First + box.Entries; ++e) {
            if (kept == nullptr || histogram[size_t(e)].Count >= kept->Count)
                kept = &histogram[size_t(e)];
        }
        if (kept != nullptr)
            palette[size_t(j)] = ColorOf(*kept);
    }
    return palette;
}

constexpr size_t kSmallPalette = 32;

// The palette slot nearest to a colour by squared distance, the lowest slot among equal distances:
// the answer of trying every slot in turn. Slots are filed in a grid of cubes of the colour space;
// from a first guess, only the cubes within the guess's distance can hold a nearer or equal slot.
class NearestSlot {
public:
    explicit NearestSlot(const std::vector<PaletteColor>& palette) : m_palette(palette)
    {
        // About two slots to a cube; a small palette is simply tried slot by slot (one cube).
        const int bits = palette.size() <= kSmallPalette
                             ? 0
                             : std::clamp(int(std::lround(std::log2(double(palette.size())) / 3)), 1, 5);
        m_shift = 8 - bits;
        m_side = 1 << bits;
        m_start.assign(size_t(m_side * m_side * m_side) + 1, 0);
        for (const PaletteColor& c : palette)
            ++m_start[size_t(cubeOf(c.red, c.green, c.blue)) + 1];
        for (size_t cube = 1; cube < m_start.size(); ++cube)
            m_start[cube] += m_start[cube - 1];
        m_slots.resize(palette.size());
        std::vector<int> filled(m_start.begin(), m_start.end() - 1);
        for (size_t k = 0; k < palette.size(); ++k) // rising slot numbers within each cube
            m_slots[size_t(filled[size_t(cubeOf(palette[k].red, palette[k].green, palette[k].blue))]++)] = int(k);
    }

    int find(const PaletteColor& c, int guess) const
    {
        if (m_side == 1)
            return firstNearest(c);
        Best best{Distance(c, m_palette[size_t(guess)]), guess};
        const int ownCube = cubeOf(c.red, c.green, c.blue);
        consider(ownCube, c, best);
        int reach = int(std::sqrt(double(best.distance)));
        while ((reach + 1) * (reach + 1) <= best.distance)
            ++reach;
        const Span red = span(c.red, reach), green = span(c.green, reach), blue = span(c.blue, reach);
        for (int r = red.first; r <= red.last; ++r) {
            const int dr = gap(c.red, r);
            for (int g = green.first; g <= green.last; ++g) {
                const int drg = dr + gap(c.green, g);
                if (drg > best.distance)
                    continue;
                for (int b = blue.first; b <= blue.last; ++b) {
                    const int cube = (r * m_side + g) * m_side + b;
                    if (drg + gap(c.blue, b) <= best.distance && cube != ownCube)
                        consider(cube, c, best);
                }
            }
        }
        return best.slot;
    }

private:
    struct Best {
        int distance;
        int slot;
    };

    // Every slot in turn, as the mapping is written: a slot wins only by being strictly nearer.
    int firstNearest(const PaletteColor& c) const
    {
        int best = Distance(c, m_palette[0]), chosen = 0;
        for (size_t k = 1; k < m_palette.size() && best != 0; ++k) {
            const int d = Distance(c, m_palette[k]);
            if (d < best) {
                best = d;
                chosen = int(k);
            }
        }
        return chosen;
    }

    void consider(int cube, const PaletteColor& c, Best& best) const
    {
        for (int n = m_start[size_t(cube)]; n < m_start[size_t(cube) + 1]; ++n) {
            const int k = m_slots[size_t(n)];
            const int d = Distance(c, m_palette[size_t(k)]);
            if (d < best.distance || (d == best.distance && k < best.slot))
                best = Best{d, k};
        }
    }

    struct Span {
        int first, last;
    };

    // The cube numbers along one channel within `reach` of the value v.
    Span span(int v, int reach) const
    {
        return {std::max(v - reach, 0) >> m_shift, std::min(v + reach, 255) >> m_shift};
    }

    // The square of how far a channel value lies outside cube number `index` along that channel.
    int gap(int v, int index) const
    {
        const int first = index << m_shift, last = first + (1 << m_shift) - 1;
        const int d = v < first ? first - v : v > last ? v - last : 0;
        return d * d;
    }

    int cubeOf(int red, int green, int blue) const
    {
        return ((red >> m_shift) * m_side + (green >> m_shift)) * m_side + (blue >> m_shift);
    }

    const std::vector<PaletteColor>& m_palette;
    int m_shift = 8;
    int m_side = 1;
    std::vector<int> m_start; // cube -> index of its first slot in m_slots
    std::vector<int> m_slots;
};

// The colour each distinct colour (by first-appearance number) becomes: its nearest palette slot,
// searched from its own box's slot.
std::vector<uint32_t> MappedColours(const Histogram& histogram, const std::vector<ColorBox>& boxes,
                                    const std::vector<PaletteColor>& palette)
{
    std::vector<uint32_t> mapped(histogram.entries.size(), 0); // N <= 0: every colour black
    if (boxes.size() != palette.size())
        return mapped;
    const NearestSlot nearest(palette);
    for (size_t j = 0; j < boxes.size(); ++j) {
        for (int32_t e = boxes[j].First; e < boxes[j].First + boxes[j].Entries; ++e) {
            const PaletteColor c = ColorOf(histogram.entries[size_t(e)]);
            const int slot = nearest.find(c, int(j));
            mapped[size_t(histogram.index.find(ElementOf(c)))] = ElementOf(palette[size_t(slot)]);
        }
    }
    return mapped;
}

} // namespace

int ReadPixels(const Surface& picture, PixelArray& pixels)
{
    if (picture.isNull())
        return -1;
    const int width = picture.width(), height = picture.height();
    pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(picture.image().constScanLine(height - 1 - y));
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = row[x] & 0xFFFFFF;
    }
    return int(pixels.size());
}

bool WritePixels(Surface& picture, const PixelArray& pixels)
{
    const int width = picture.width(), height = picture.height();
    if (pixels.size() != size_t(width) * size_t(height))
        return false;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(height - 1 - y));
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000 | (pixels[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF);
    }
    picture.assign(image);
    return true;
}

void ReduceColors(const Surface& source, Surface& destination, int width, int height, int16_t N,
                  const ReduceProgress& progress)
{
    const auto report = [&progress](int stage) {
        if (progress)
            progress(stage);
    };

    PixelArray pixels;
    if (source.width() != width || source.height() != height || ReadPixels(source, pixels) < 0)
        pixels.clear(); // unreadable: an empty histogram

    Histogram histogram(int(pixels.size()));
    std::vector<int32_t> entryOfPixel(pixels.size());
    for (size_t p = 0; p < pixels.size(); ++p) {
        const int entry = CountColor(pixels[p], histogram);
        entryOfPixel[p] = entry >= 0 ? entry : AppendColor(pixels[p], histogram);
    }
    report(2);
    if (int(histogram.entries.size()) <= N)
        return;

    std::vector<ColorBox> boxes{ColorBox{0, int32_t(histogram.entries.size()), width * height}};
    while (int(boxes.size()) < N && SplitBox(histogram.entries, boxes)) {
    }
    const std::vector<PaletteColor> palette = ChoosePalette(histogram.entries, boxes, N);
    report(3);

    const std::vector<uint32_t> mapped = MappedColours(histogram, boxes, palette);
    for (size_t p = 0; p < pixels.size(); ++p) // the fourth byte stays
        pixels[p] = (pixels[p] & 0xFF000000) | mapped[size_t(entryOfPixel[p])];
    report(4);
    WritePixels(destination, pixels);
}
