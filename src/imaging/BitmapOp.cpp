#include "imaging/BitmapOp.h"

#include "imaging/M_makehist.h"

#include <algorithm>
#include <array>
#include <climits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Slot j: the most frequent colour of box j, the later entry on equal counts.
std::vector<PaletteColor> ChoosePalette(const std::vector<HistEntry>& histogram, const std::vector<ColorBox>& boxes,
                                        int slotCount)
{
    std::vector<PaletteColor> palette(static_cast<size_t>(std::max(slotCount, 0)));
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

// The palette slot nearest to a colour by squared distance, the lowest slot among equal distances,
// as trying every slot in turn gives it. The slots are kept in order of green, four to a group;
// groups are tried outward from the colour's green, four slots at once, and a direction stops
// once its next group is farther away in green alone than the nearest slot found.
class NearestSlot {
public:
    explicit NearestSlot(const std::vector<PaletteColor>& palette)
    {
        std::vector<int> order(palette.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = int(k);
        std::stable_sort(order.begin(), order.end(),
                         [&palette](int a, int b) { return palette[size_t(a)].green < palette[size_t(b)].green; });
        // Padded to whole groups with a colour far outside the cube, which never wins.
        const size_t padded = (order.size() + 3) / 4 * 4;
        m_redGreen.assign(padded, Pair(kFar, kFar));
        m_blue.assign(padded, Pair(kFar, 0));
        m_slot.assign(padded, INT32_MAX);
        m_green.assign(padded, kFar);
        for (size_t n = 0; n < order.size(); ++n) {
            const PaletteColor& c = palette[size_t(order[n])];
            m_redGreen[n] = Pair(c.red, c.green);
            m_blue[n] = Pair(c.blue, 0);
            m_slot[n] = order[n];
            m_green[n] = c.green;
        }
        for (int green = 0; green < 256; ++green)
            m_firstAtGreen[size_t(green)] =
                int(std::lower_bound(m_green.begin(), m_green.end(), green) - m_green.begin());
    }

    int find(const PaletteColor& c) const
    {
        const int groups = int(m_slot.size() / 4);
        const int start = std::min(m_firstAtGreen[size_t(c.green)] / 4, groups - 1);
        Lanes lanes(c);
        lanes.tryGroup(*this, start);
        int up = start + 1, down = start - 1;
        for (;;) {
            const int nearest = lanes.nearestDistance();
            const bool tryUp = up < groups && Square(m_green[size_t(up) * 4] - c.green) <= nearest;
            const bool tryDown = down >= 0 && Square(c.green - m_green[size_t(down) * 4 + 3]) <= nearest;
            if (!tryUp && !tryDown)
                return lanes.nearest().slot;
            if (tryUp)
                lanes.tryGroup(*this, up++);
            if (tryDown)
                lanes.tryGroup(*this, down--);
            if (!tryUp)
                up = groups;
            if (!tryDown)
                down = -1;
        }
    }

private:
    static constexpr int kFar = 1000; // squared distance over 1.6 million: farther than any colour

    static int Square(int v) { return v * v; }

    // Two 16-bit channel values in one 32-bit lane, the first in the low half.
    static int32_t Pair(int low, int high) { return int32_t(uint32_t(uint16_t(low)) | uint32_t(uint16_t(high)) << 16); }

    struct Nearest {
        int distance;
        int slot;
    };

    // Four lanes, each the nearest slot of those it was given (the lowest slot on equal distances).
    class Lanes {
    public:
        explicit Lanes(const PaletteColor& c)
        {
            m_colour = c;
#if defined(__SSE2__)
            m_redGreen = _mm_set1_epi32(Pair(c.red, c.green));
            m_blueZero = _mm_set1_epi32(Pair(c.blue, 0));
#endif
        }

        void tryGroup(const NearestSlot& grouped, int group)
        {
            const size_t n = size_t(group) * 4;
#if defined(__SSE2__)
            const __m128i drg = _mm_sub_epi16(m_redGreen, Load(&grouped.m_redGreen[n]));
            const __m128i db = _mm_sub_epi16(m_blueZero, Load(&grouped.m_blue[n]));
            const __m128i d = _mm_add_epi32(_mm_madd_epi16(drg, drg), _mm_madd_epi16(db, db));
            const __m128i slot = Load(&grouped.m_slot[n]);
            const __m128i nearer = _mm_or_si128(_mm_cmplt_epi32(d, m_distance),
                                                _mm_and_si128(_mm_cmpeq_epi32(d, m_distance), _mm_cmplt_epi32(slot, m_slot)));
            m_distance = Select(nearer, d, m_distance);
            m_slot = Select(nearer, slot, m_slot);
#else
            for (size_t lane = 0; lane < 4; ++lane) {
                const int dr = m_colour.red - int(int16_t(grouped.m_redGreen[n + lane] & 0xFFFF));
                const int dg = m_colour.green - grouped.m_green[n + lane];
                const int dbl = m_colour.blue - int(int16_t(grouped.m_blue[n + lane] & 0xFFFF));
                const int d = dr * dr + dg * dg + dbl * dbl, slot = grouped.m_slot[n + lane];
                if (d < m_best[lane].distance || (d == m_best[lane].distance && slot < m_best[lane].slot))
                    m_best[lane] = Nearest{d, slot};
            }
#endif
        }

        // The smallest distance of the four lanes.
        int nearestDistance() const
        {
#if defined(__SSE2__)
            __m128i d = m_distance;
            d = Min(d, _mm_shuffle_epi32(d, _MM_SHUFFLE(1, 0, 3, 2)));
            d = Min(d, _mm_shuffle_epi32(d, _MM_SHUFFLE(2, 3, 0, 1)));
            return _mm_cvtsi128_si32(d);
#else
            return std::min({m_best[0].distance, m_best[1].distance, m_best[2].distance, m_best[3].distance});
#endif
        }

        Nearest nearest() const
        {
#if defined(__SSE2__)
            alignas(16) int32_t laneDistances[4], laneSlots[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(laneDistances), m_distance);
            _mm_store_si128(reinterpret_cast<__m128i*>(laneSlots), m_slot);
            Nearest best{laneDistances[0], laneSlots[0]};
            for (int lane = 1; lane < 4; ++lane) {
                if (laneDistances[lane] < best.distance || (laneDistances[lane] == best.distance && laneSlots[lane] < best.slot))
                    best = Nearest{laneDistances[lane], laneSlots[lane]};
            }
            return best;
#else
            Nearest best = m_best[0];
            for (int lane = 1; lane < 4; ++lane) {
                if (m_best[lane].distance < best.distance || (m_best[lane].distance == best.distance && m_best[lane].slot < best.slot))
                    best = m_best[lane];
            }
            return best;
#endif
        }

    private:
#if defined(__SSE2__)
        static __m128i Load(const int32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
        static __m128i Select(__m128i mask, __m128i a, __m128i b)
        {
            return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
        }
        static __m128i Min(__m128i a, __m128i b) { return Select(_mm_cmplt_epi32(a, b), a, b); }

        __m128i m_redGreen, m_blueZero;
        __m128i m_distance = _mm_set1_epi32(INT32_MAX);
        __m128i m_slot = _mm_set1_epi32(INT32_MAX);
#else
        Nearest m_best[4] = {{INT32_MAX, INT32_MAX}, {INT32_MAX, INT32_MAX}, {INT32_MAX, INT32_MAX}, {INT32_MAX, INT32_MAX}};
#endif
        PaletteColor m_colour;
    };

    std::vector<int32_t> m_redGreen; // in order of green
    std::vector<int32_t> m_blue;
    std::vector<int32_t> m_slot;
    std::vector<int> m_green;
    std::array<int, 256> m_firstAtGreen{}; // green value -> the first slot in green order not below it
};

// The colour each distinct colour (by first-appearance number) becomes: its nearest palette slot.
// With no slot to search (N <= 0) every colour keeps the first choice, slot 0, which is black.
std::vector<uint32_t> MappedColours(const Histogram& histogram, const std::vector<PaletteColor>& palette, int N)
{
    std::vector<uint32_t> mapped(histogram.entries.size(), 0);
    if (N <= 0)
        return mapped;
    const NearestSlot nearest(palette);
    // The index still holds the colours by number, so no colour needs looking up.
    for (int number = 0; number < histogram.index.size(); ++number) {
        const uint32_t colour = histogram.index.colour(number);
        const PaletteColor c{int(colour >> 16 & 0xFF), int(colour >> 8 & 0xFF), int(colour & 0xFF)};
        mapped[size_t(number)] = ElementOf(palette[size_t(nearest.find(c))]);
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

    const std::vector<uint32_t> mapped = MappedColours(histogram, palette, N);
    for (size_t p = 0; p < pixels.size(); ++p) // the fourth byte stays
        pixels[p] = (pixels[p] & 0xFF000000) | mapped[size_t(entryOfPixel[p])];
    report(4);
    WritePixels(destination, pixels);
}
