#include "imaging/BitmapOp.h"

#include "imaging/M_makehist.h"

#include <algorithm>

namespace {

struct PaletteColor {
    int red = 0;
    int green = 0;
    int blue = 0;
};

uint32_t ElementOf(const PaletteColor& c)
{
    return uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | uint32_t(c.blue);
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
            palette[size_t(j)] = PaletteColor{kept->R, kept->G, kept->B};
    }
    return palette;
}

// The palette slot nearest to a colour by squared distance, the lowest slot among equal distances.
// Slots are searched outward from the colour's green value and a side stops once its green
// distance alone exceeds the best distance, so the answer is that of trying every slot in turn.
class NearestSlot {
public:
    explicit NearestSlot(const std::vector<PaletteColor>& palette)
    {
        m_byGreen.reserve(palette.size());
        for (size_t k = 0; k < palette.size(); ++k)
            m_byGreen.push_back(Slot{palette[k], int(k)});
        std::sort(m_byGreen.begin(), m_byGreen.end(),
                  [](const Slot& a, const Slot& b) { return a.color.green < b.color.green; });
    }

    int find(const PaletteColor& c) const
    {
        const auto start = std::lower_bound(m_byGreen.begin(), m_byGreen.end(), c.green,
                                            [](const Slot& s, int green) { return s.color.green < green; });
        Best best;
        for (auto s = start; s != m_byGreen.end() && consider(*s, c, best); ++s) {
        }
        for (auto s = start; s != m_byGreen.begin() && consider(*(s - 1), c, best); --s) {
        }
        return best.slot;
    }

private:
    struct Slot {
        PaletteColor color;
        int number;
    };
    struct Best {
        int distance = 9999999;
        int slot = 0;
    };

    // False once this side of the green order can hold nothing nearer.
    static bool consider(const Slot& s, const PaletteColor& c, Best& best)
    {
        const int dg = c.green - s.color.green;
        if (dg * dg > best.distance)
            return false;
        const int dr = c.red - s.color.red, db = c.blue - s.color.blue;
        const int distance = dg * dg + dr * dr + db * db;
        if (distance < best.distance || (distance == best.distance && s.number < best.slot))
            best = Best{distance, s.number};
        return true;
    }

    std::vector<Slot> m_byGreen;
};

PaletteColor ColorOf(const HistEntry& e)
{
    return PaletteColor{e.R, e.G, e.B};
}

// Every pixel takes its nearest palette colour, found once per distinct colour; the fourth byte stays.
void MapPixels(PixelArray& pixels, Histogram& histogram, const std::vector<PaletteColor>& palette)
{
    const NearestSlot nearest(palette);
    std::vector<uint32_t> mapped(histogram.entries.size());
    for (const HistEntry& e : histogram.entries) {
        const uint32_t colour = ElementOf(ColorOf(e));
        mapped[size_t(histogram.index.find(colour))] = ElementOf(palette[size_t(nearest.find(ColorOf(e)))]);
    }
    for (uint32_t& p : pixels)
        p = (p & 0xFF000000) | mapped[size_t(histogram.index.find(p & 0xFFFFFF))];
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
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
            picture.setPixel(x, height - 1 - y, ColorRef::rgb(int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)));
        }
    }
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
    for (const uint32_t p : pixels) {
        if (!CountColor(p, histogram))
            AppendColor(p, histogram);
    }
    report(2);
    if (int(histogram.entries.size()) <= N)
        return;

    std::vector<ColorBox> boxes{ColorBox{0, int32_t(histogram.entries.size()), width * height}};
    while (int(boxes.size()) < N && SplitBox(histogram.entries, boxes)) {
    }
    const std::vector<PaletteColor> palette = ChoosePalette(histogram.entries, boxes, N);
    report(3);

    MapPixels(pixels, histogram, palette);
    report(4);
    WritePixels(destination, pixels);
}
