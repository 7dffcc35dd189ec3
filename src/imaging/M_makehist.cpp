/*
 * Counts a picture's pixels into one histogram entry per distinct colour, then divides those
 * entries into boxes by median cut. CountPixels fills the entries and the colour index side by
 * side; SplitBox then picks a box, sorts its entries along the widest channel and hands it to
 * CutSortedBox. Boxes are ranges of the one entries vector, so a sort within lo..hi leaves the
 * other boxes' ranges intact. Counting has to be finished before the first split, because sorting
 * moves entries while the index keeps their first-appearance numbers.
 */
#include "imaging/M_makehist.h"

#include "imaging/KeyQuickSort.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Buffers kept from one box sort to the next, so the splits of a reduction allocate nothing.
struct SortBuffers {
    KeyQuickSorter sorter;
    std::vector<uint8_t> keys;
    std::vector<HistEntry> run;
};

// Sorts entries lo..hi by one channel, moving whole entries as the sort moves their keys.
template <int16_t HistEntry::*Key>
void SortEntries(std::vector<HistEntry>& histogram, int lo, int hi)
{
    if (lo >= hi)
        return;
    // One set per thread and per channel, since each instantiation of the template has its own;
    // the order returned by the sorter lives in here and is overwritten by its next sort.
    thread_local SortBuffers buffers;
    const auto first = histogram.begin() + lo, last = histogram.begin() + hi + 1;
    buffers.keys.clear();
    // The narrowing loses nothing for entries made by AppendColor, whose channels are 0 to 255.
    for (auto e = first; e != last; ++e)
        buffers.keys.push_back(uint8_t((*e).*Key));
    const std::vector<int32_t>& order = buffers.sorter.sort(buffers.keys.data(), int(buffers.keys.size()));
    // The order names the source of each position, so the entries are read from a copy: with order
    // 2, 0, 1, writing position 0 in place would destroy the entry that position 1 still needs.
    buffers.run.assign(first, last);
    for (size_t n = 0; n < order.size(); ++n)
        histogram[size_t(lo) + n] = buffers.run[size_t(order[n])];
}

int ChooseBoxNumber(const std::vector<ColorBox>& boxes)
{
    int chosen = -1;
    int64_t most = 0;
    for (size_t b = 0; b < boxes.size(); ++b) {
        // The test on chosen lets the first splittable box in whatever its Pixels; with Pixels 10,
        // 30, 30 the >= ends on box 2.
        if (boxes[b].Entries > 1 && (chosen < 0 || boxes[b].Pixels >= most)) {
            chosen = int(b);
            most = boxes[b].Pixels;
        }
    }
    return chosen;
}

#if defined(__SSE2__)
// Red, green and blue of an entry as the low three 16-bit lanes (the fourth is the entry's padding,
// never read back), so one min and one max cover all three channels.
__m128i ChannelLanes(const HistEntry& entry)
{
    static_assert(offsetof(HistEntry, R) == 0 && offsetof(HistEntry, G) == 2 && offsetof(HistEntry, B) == 4);
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&entry));
}
#endif

Channel WidestChannel(const std::vector<HistEntry>& histogram, const ColorBox& box)
{
    const BoxBounds bounds = BoundsOf(histogram, box);
    const int red = bounds.high[0] - bounds.low[0], green = bounds.high[1] - bounds.low[1],
              blue = bounds.high[2] - bounds.low[2];
    // Green is left only when strictly wider than both others: ranges red 10, green 20, blue 20
    // give blue.
    if (red >= blue && red >= green)
        return Channel::Red;
    if (blue > red && blue >= green)
        return Channel::Blue;
    return Channel::Green;
}

} // namespace

#if defined(__SSE2__)
BoxBounds BoundsOf(const std::vector<HistEntry>& histogram, const ColorBox& box)
{
    // The first entry seeds both bounds, so the box must hold at least one.
    __m128i low = ChannelLanes(histogram[size_t(box.First)]), high = low;
    for (int32_t e = box.First + 1; e < box.First + box.Entries; ++e) {
        const __m128i lanes = ChannelLanes(histogram[size_t(e)]);
        low = _mm_min_epi16(low, lanes);
        high = _mm_max_epi16(high, lanes);
    }
    alignas(16) int16_t lows[8], highs[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lows), low);
    _mm_store_si128(reinterpret_cast<__m128i*>(highs), high);
    return BoxBounds{{lows[0], lows[1], lows[2]}, {highs[0], highs[1], highs[2]}};
}
#else
BoxBounds BoundsOf(const std::vector<HistEntry>& histogram, const ColorBox& box)
{
    const HistEntry& first = histogram[size_t(box.First)];
    BoxBounds bounds{{first.R, first.G, first.B}, {first.R, first.G, first.B}};
    for (int32_t e = box.First + 1; e < box.First + box.Entries; ++e) {
        const HistEntry& entry = histogram[size_t(e)];
        const int channels[3] = {entry.R, entry.G, entry.B};
        for (int c = 0; c < 3; ++c) {
            bounds.low[c] = std::min(bounds.low[c], channels[c]);
            bounds.high[c] = std::max(bounds.high[c], channels[c]);
        }
    }
    return bounds;
}
#endif

int CountColor(uint32_t color, Histogram& histogram)
{
    // The top byte is masked off here and in AppendColor, so pixels differing only there share an
    // entry.
    const int entry = histogram.index.find(color & 0xFFFFFF);
    if (entry >= 0)
        ++histogram.entries[size_t(entry)].Count;
    return entry;
}

int AppendColor(uint32_t color, Histogram& histogram)
{
    color &= 0xFFFFFF;
    // The count starts at 1 for the pixel that brought the colour, so CountPixels must not count
    // it again. Calling this for a colour already present would add a second entry.
    histogram.entries.push_back(
        HistEntry{int16_t(color >> 16 & 0xFF), int16_t(color >> 8 & 0xFF), int16_t(color & 0xFF), 1});
    // CountColor uses the index's number as a subscript into entries, so the two must grow
    // together.
    return histogram.index.insert(color);
}

std::vector<int32_t> CountPixels(const std::vector<uint32_t>& pixels, Histogram& histogram)
{
    std::vector<int32_t> entryOfPixel(pixels.size());
    for (size_t p = 0; p < pixels.size(); ++p) {
        // Pixels A, B, A give entry numbers 0, 1, 0 and counts 2 and 1.
        const int entry = CountColor(pixels[p], histogram);
        entryOfPixel[p] = entry >= 0 ? entry : AppendColor(pixels[p], histogram);
    }
    return entryOfPixel;
}

BoxChoice ChooseBox(const std::vector<HistEntry>& histogram, const std::vector<ColorBox>& boxes)
{
    BoxChoice choice;
    choice.box = ChooseBoxNumber(boxes);
    // Without a box the channel keeps its default and means nothing.
    if (choice.box >= 0)
        choice.channel = WidestChannel(histogram, boxes[size_t(choice.box)]);
    return choice;
}

void SortByRed(std::vector<HistEntry>& histogram, int lo, int hi)
{
    SortEntries<&HistEntry::R>(histogram, lo, hi);
}

void SortByGreen(std::vector<HistEntry>& histogram, int lo, int hi)
{
    SortEntries<&HistEntry::G>(histogram, lo, hi);
}

void SortByBlue(std::vector<HistEntry>& histogram, int lo, int hi)
{
    SortEntries<&HistEntry::B>(histogram, lo, hi);
}

bool SplitBox(std::vector<HistEntry>& histogram, std::vector<ColorBox>& boxes)
{
    const BoxChoice choice = ChooseBox(histogram, boxes);
    if (choice.box < 0)
        return false;
    const ColorBox& box = boxes[size_t(choice.box)];
    const int lo = box.First, hi = box.First + box.Entries - 1;
    switch (choice.channel) {
    case Channel::Red: SortByRed(histogram, lo, hi); break;
    case Channel::Green: SortByGreen(histogram, lo, hi); break;
    case Channel::Blue: SortByBlue(histogram, lo, hi); break;
    }
    CutSortedBox(histogram, boxes, choice.box);
    return true;
}

void CutSortedBox(const std::vector<HistEntry>& histogram, std::vector<ColorBox>& boxes, int b)
{
    ColorBox& box = boxes[size_t(b)];
    // The cut comes after the first entry where the pixels reach half the box; never after its
    // last entry, so both parts keep at least one colour.
    const int64_t half = box.Pixels / 2;
    // Counts 5, 3, 2 have half 5: the sum reaches it at once, split stays 0, and the box keeps one
    // entry of 5 pixels.
    int32_t split = 0;
    int64_t sum = histogram[size_t(box.First)].Count;
    while (sum < half && split < box.Entries - 1) {
        ++split;
        sum += histogram[size_t(box.First + split)].Count;
    }
    // Counts 1, 1, 8 reach half only at the last entry, so it is given back: split 1, sum 2, and
    // the upper box gets the 8. This needs a box of two or more entries, which ChooseBox ensures.
    if (split == box.Entries - 1) {
        sum -= histogram[size_t(box.First + split)].Count;
        --split;
    }

    // Built before the box shrinks, as it needs the old Entries and Pixels.
    const ColorBox upper{box.First + split + 1, box.Entries - split - 1, box.Pixels - sum};
    box.Entries = split + 1;
    box.Pixels = sum;
    boxes.push_back(upper); // after the last use of `box`: the push may move the table
}
