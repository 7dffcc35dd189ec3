#include "imaging/PaletteMapping.h"

#include "imaging/PixelArray.h"

#include <algorithm>
#include <bit>
#include <climits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

PaletteColor ColorOf(const HistEntry& e)
{
    return PaletteColor{e.R, e.G, e.B};
}

uint32_t ElementOf(const PaletteColor& c)
{
    return uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | uint32_t(c.blue);
}

PaletteColor ColorOfElement(uint32_t element)
{
    return PaletteColor{int(element >> 16 & 0xFF), int(element >> 8 & 0xFF), int(element & 0xFF)};
}

namespace {

constexpr int kFar = 1000; // a channel value this far outside the cube is never nearest

// Two 16-bit channel values in one 32-bit lane, the first in the low half.
int32_t Pair(int low, int high)
{
    return int32_t(uint32_t(uint16_t(low)) | uint32_t(uint16_t(high)) << 16);
}

// A list of palette slots laid out for four squared distances at once: red and green of a slot as
// one lane of two halves, blue beside a zero half, so each pair is one multiply-add. Padded to whole
// groups of four with a colour far outside the cube.
struct SlotGroups {
    std::vector<int32_t> redGreen, blueZero, slot;

    void clear()
    {
        redGreen.clear();
        blueZero.clear();
        slot.clear();
    }
    void add(const PaletteColor& c, int number)
    {
        redGreen.push_back(Pair(c.red, c.green));
        blueZero.push_back(Pair(c.blue, 0));
        slot.push_back(number);
    }
    void pad()
    {
        while (slot.size() % 4 != 0)
            add(PaletteColor{kFar, kFar, kFar}, INT32_MAX);
    }
};

struct Nearest {
    int distance;
    int slot;
};

// The nearer of two choices: the smaller distance, the lower slot on equal distances.
Nearest Nearer(Nearest a, Nearest b)
{
    return b.distance < a.distance || (b.distance == a.distance && b.slot < a.slot) ? b : a;
}

// The slot of `groups` nearest to a colour, the lowest slot among equal distances: the slot that
// trying every slot in turn, keeping only a strictly smaller distance, ends with.
#if defined(__SSE2__)
__m128i Select(__m128i mask, __m128i a, __m128i b)
{
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

__m128i Load(const int32_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

int NearestOf(const SlotGroups& groups, const PaletteColor& c)
{
    const __m128i redGreen = _mm_set1_epi32(Pair(c.red, c.green)), blueZero = _mm_set1_epi32(Pair(c.blue, 0));
    __m128i best = _mm_set1_epi32(INT32_MAX), bestSlot = _mm_set1_epi32(INT32_MAX);
    for (size_t n = 0; n < groups.slot.size(); n += 4) {
        const __m128i drg = _mm_sub_epi16(redGreen, Load(&groups.redGreen[n]));
        const __m128i db = _mm_sub_epi16(blueZero, Load(&groups.blueZero[n]));
        const __m128i d = _mm_add_epi32(_mm_madd_epi16(drg, drg), _mm_madd_epi16(db, db));
        // Each lane sees its slots in rising order, so a strictly smaller distance decides.
        const __m128i nearer = _mm_cmplt_epi32(d, best);
        best = Select(nearer, d, best);
        bestSlot = Select(nearer, Load(&groups.slot[n]), bestSlot);
    }
    alignas(16) int32_t laneDistances[4], laneSlots[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(laneDistances), best);
    _mm_store_si128(reinterpret_cast<__m128i*>(laneSlots), bestSlot);
    Nearest nearest{laneDistances[0], laneSlots[0]};
    for (int lane = 1; lane < 4; ++lane)
        nearest = Nearer(nearest, Nearest{laneDistances[lane], laneSlots[lane]});
    return nearest.slot;
}
#else
int NearestOf(const SlotGroups& groups, const PaletteColor& c)
{
    Nearest nearest{INT32_MAX, INT32_MAX};
    for (size_t n = 0; n < groups.slot.size(); ++n) {
        const int dr = c.red - int16_t(groups.redGreen[n] & 0xFFFF), dg = c.green - int16_t(groups.redGreen[n] >> 16),
                  db = c.blue - int16_t(groups.blueZero[n] & 0xFFFF);
        nearest = Nearer(nearest, Nearest{dr * dr + dg * dg + db * db, groups.slot[n]});
    }
    return nearest.slot;
}
#endif

int Square(int v)
{
    return v * v;
}

// The farthest any colour within the bounds lies from `c`, squared.
int FarthestWithin(const BoxBounds& bounds, const PaletteColor& c)
{
    const int channels[3] = {c.red, c.green, c.blue};
    int distance = 0;
    for (int k = 0; k < 3; ++k)
        distance += Square(std::max(channels[k] - bounds.low[k], bounds.high[k] - channels[k]));
    return distance;
}

// The nearest slot of a colour is searched only among the slots that can be nearest to some colour
// of its box: those no farther from the box's bounds than the box's own slot (one of its colours)
// can be from any colour in them. The candidates keep their slot order.
class BoxCandidates {
public:
    explicit BoxCandidates(const std::vector<PaletteColor>& palette) : m_palette(palette)
    {
        const size_t padded = (palette.size() + 7) / 8 * 8;
        for (int k = 0; k < 3; ++k)
            m_channel[k].assign(padded, int16_t(kFar));
        for (size_t n = 0; n < palette.size(); ++n) {
            m_channel[0][n] = int16_t(palette[n].red);
            m_channel[1][n] = int16_t(palette[n].green);
            m_channel[2][n] = int16_t(palette[n].blue);
        }
    }

    const SlotGroups& of(const BoxBounds& bounds, int ownSlot)
    {
        const int limit = FarthestWithin(bounds, m_palette[size_t(ownSlot)]);
        m_groups.clear();
        for (size_t n = 0; n < m_channel[0].size(); n += 8) {
            for (unsigned near = nearMask(bounds, n, limit); near != 0; near &= near - 1) {
                const size_t slot = n + size_t(std::countr_zero(near));
                m_groups.add(m_palette[slot], int(slot));
            }
        }
        m_groups.pad();
        return m_groups;
    }

private:
    // Bit i set when slot n + i lies within `limit` (squared) of the bounds.
#if defined(__SSE2__)
    unsigned nearMask(const BoxBounds& bounds, size_t n, int limit) const
    {
        __m128i outside[3];
        for (int k = 0; k < 3; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&m_channel[k][n]));
            const __m128i below = _mm_sub_epi16(_mm_set1_epi16(int16_t(bounds.low[k])), v);
            const __m128i above = _mm_sub_epi16(v, _mm_set1_epi16(int16_t(bounds.high[k])));
            outside[k] = _mm_max_epi16(_mm_max_epi16(below, above), _mm_setzero_si128());
        }
        const __m128i zero = _mm_setzero_si128(), limits = _mm_set1_epi32(limit);
        const auto distances = [&](__m128i rg, __m128i b0) {
            return _mm_add_epi32(_mm_madd_epi16(rg, rg), _mm_madd_epi16(b0, b0));
        };
        const __m128i low = distances(_mm_unpacklo_epi16(outside[0], outside[1]), _mm_unpacklo_epi16(outside[2], zero));
        const __m128i high = distances(_mm_unpackhi_epi16(outside[0], outside[1]), _mm_unpackhi_epi16(outside[2], zero));
        const __m128i far = _mm_packs_epi32(_mm_cmpgt_epi32(low, limits), _mm_cmpgt_epi32(high, limits));
        return ~unsigned(_mm_movemask_epi8(_mm_packs_epi16(far, zero))) & 0xFF;
    }
#else
    unsigned nearMask(const BoxBounds& bounds, size_t n, int limit) const
    {
        unsigned near = 0;
        for (size_t i = 0; i < 8; ++i) {
            int distance = 0;
            for (int k = 0; k < 3; ++k) {
                const int v = m_channel[k][n + i];
                distance += Square(std::max({bounds.low[k] - v, v - bounds.high[k], 0}));
            }
            near |= unsigned(distance <= limit) << i;
        }
        return near;
    }
#endif

    const std::vector<PaletteColor>& m_palette;
    std::vector<int16_t> m_channel[3]; // red, green, blue of each slot, padded to whole eights
    SlotGroups m_groups;
};

} // namespace

struct NearestSlot::Slots {
    SlotGroups groups;
};

NearestSlot::NearestSlot(const std::vector<PaletteColor>& palette) : m_slots(std::make_unique<Slots>())
{
    for (size_t n = 0; n < palette.size(); ++n)
        m_slots->groups.add(palette[n], int(n));
    m_slots->groups.pad();
}

NearestSlot::~NearestSlot() = default;

int NearestSlot::of(const PaletteColor& c) const
{
    return NearestOf(m_slots->groups, c);
}

std::vector<uint32_t> MappedColors(const Histogram& histogram, const std::vector<ColorBox>& boxes,
                                    const std::vector<PaletteColor>& palette, int N)
{
    std::vector<uint32_t> mapped(histogram.entries.size(), 0);
    if (N <= 0)
        return mapped;
    BoxCandidates candidates(palette);
    for (size_t j = 0; j < boxes.size(); ++j) {
        const ColorBox& box = boxes[j];
        const SlotGroups& groups = candidates.of(BoundsOf(histogram.entries, box), int(j));
        for (int32_t e = box.First; e < box.First + box.Entries; ++e) {
            const PaletteColor color = ColorOf(histogram.entries[size_t(e)]);
            mapped[size_t(histogram.index.find(ElementOf(color)))] = ElementOf(palette[size_t(NearestOf(groups, color))]);
        }
    }
    return mapped;
}

CountedPicture::CountedPicture(const Surface& picture) : width(picture.width()), height(picture.height())
{
    PixelArray pixels;
    if (ReadPixels(picture, pixels) < 0)
        return;
    histogram = Histogram(int(pixels.size()));
    entryOfPixel = CountPixels(pixels, histogram);
}

Surface MapOntoPalette(const Surface& picture, const std::vector<uint32_t>& palette)
{
    if (palette.empty())
        return picture;
    const CountedPicture counted(picture);
    return counted.entryOfPixel.empty() ? picture : MapOntoPalette(counted, palette);
}

Surface MapOntoPalette(const CountedPicture& picture, const std::vector<uint32_t>& palette)
{
    std::vector<PaletteColor> colors;
    for (const uint32_t element : palette)
        colors.push_back(ColorOfElement(element));
    const NearestSlot nearestSlot(colors);
    std::vector<uint32_t> nearest; // by first-appearance number
    for (const HistEntry& entry : picture.histogram.entries)
        nearest.push_back(palette[size_t(nearestSlot.of(ColorOf(entry)))]);
    PixelArray pixels(picture.entryOfPixel.size());
    for (size_t p = 0; p < pixels.size(); ++p)
        pixels[p] = nearest[size_t(picture.entryOfPixel[p])];
    Surface mapped(picture.width, picture.height);
    WritePixels(mapped, pixels);
    return mapped;
}
