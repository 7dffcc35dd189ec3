#include "imaging/BitmapOp.h"

#include "imaging/M_makehist.h"

#include <algorithm>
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

#if !defined(__SSE2__)
int Distance(const PaletteColor& a, const PaletteColor& b)
{
    const int dg = a.green - b.green, dr = a.red - b.red, db = a.blue - b.blue;
    return dg * dg + dr * dr + db * db;
}
#endif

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

// The palette slot nearest to a colour by squared distance, the lowest slot among equal distances,
// as trying every slot in turn gives it. Four slots are tried at once: each lane keeps the nearest
// of its own slots (the first on a tie), and the lanes are compared at the end.
class NearestSlot {
public:
    explicit NearestSlot(const std::vector<PaletteColor>& palette) : m_palette(palette)
    {
        // Slots padded to a multiple of four with a colour far outside the cube, which never wins.
        const size_t padded = (palette.size() + 3) / 4 * 4;
        m_redGreen.assign(padded, Pair(kFar, kFar));
        m_blue.assign(padded, Pair(kFar, 0));
        for (size_t k = 0; k < palette.size(); ++k) {
            m_redGreen[k] = Pair(palette[k].red, palette[k].green);
            m_blue[k] = Pair(palette[k].blue, 0);
        }
    }

    int find(const PaletteColor& c) const
    {
#if defined(__SSE2__)
        const __m128i redGreen = _mm_set1_epi32(Pair(c.red, c.green)), blue = _mm_set1_epi32(Pair(c.blue, 0));
        __m128i best = _mm_set1_epi32(INT32_MAX), bestSlot = _mm_setzero_si128();
        __m128i slot = _mm_setr_epi32(0, 1, 2, 3);
        const __m128i four = _mm_set1_epi32(4);
        for (size_t k = 0; k < m_redGreen.size(); k += 4) {
            const __m128i drg = _mm_sub_epi16(redGreen, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&m_redGreen[k])));
            const __m128i db = _mm_sub_epi16(blue, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&m_blue[k])));
            const __m128i d = _mm_add_epi32(_mm_madd_epi16(drg, drg), _mm_madd_epi16(db, db));
            const __m128i nearer = _mm_cmplt_epi32(d, best);
            best = _mm_or_si128(_mm_and_si128(nearer, d), _mm_andnot_si128(nearer, best));
            bestSlot = _mm_or_si128(_mm_and_si128(nearer, slot), _mm_andnot_si128(nearer, bestSlot));
            slot = _mm_add_epi32(slot, four);
        }
        alignas(16) int32_t laneDistances[4], laneSlots[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(laneDistances), best);
        _mm_store_si128(reinterpret_cast<__m128i*>(laneSlots), bestSlot);
        int chosen = laneSlots[0], nearest = laneDistances[0];
        for (int lane = 1; lane < 4; ++lane) {
            if (laneDistances[lane] < nearest || (laneDistances[lane] == nearest && laneSlots[lane] < chosen)) {
                nearest = laneDistances[lane];
                chosen = laneSlots[lane];
            }
        }
        return chosen;
#else
        int nearest = Distance(c, m_palette[0]), chosen = 0;
        for (size_t k = 1; k < m_palette.size() && nearest != 0; ++k) {
            const int d = Distance(c, m_palette[k]);
            if (d < nearest) {
                nearest = d;
                chosen = int(k);
            }
        }
        return chosen;
#endif
    }

private:
    static constexpr int kFar = 1000; // squared distance over 1.6 million: farther than any colour

    // Two 16-bit channel values in one 32-bit lane, the first in the low half.
    static int32_t Pair(int low, int high) { return int32_t(uint32_t(uint16_t(low)) | uint32_t(uint16_t(high)) << 16); }

    const std::vector<PaletteColor>& m_palette;
    std::vector<int32_t> m_redGreen;
    std::vector<int32_t> m_blue;
};

// The colour each distinct colour (by first-appearance number) becomes: its nearest palette slot;
// black for all when there is no slot to search (N <= 0).
std::vector<uint32_t> MappedColours(const Histogram& histogram, const std::vector<PaletteColor>& palette, int N)
{
    std::vector<uint32_t> mapped(histogram.entries.size(), 0);
    if (N <= 0)
        return mapped;
    const NearestSlot nearest(palette);
    for (const HistEntry& e : histogram.entries) {
        const PaletteColor c = ColorOf(e);
        mapped[size_t(histogram.index.find(ElementOf(c)))] = ElementOf(palette[size_t(nearest.find(c))]);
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
