#include "imaging/BitmapOp.h"

#include "imaging/BestPalette.h"
#include "imaging/M_makehist.h"
#include "imaging/PaletteMapping.h"

#include <algorithm>

namespace {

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

// The median cut of a histogram of `pixels` pixels into at most N boxes, and each box's colour.
struct MedianCut {
    std::vector<ColorBox> boxes;
    std::vector<PaletteColor> palette;
};

MedianCut CutHistogram(Histogram& histogram, int64_t pixels, int N)
{
    MedianCut cut{{ColorBox{0, int32_t(histogram.entries.size()), pixels}}, {}};
    while (int(cut.boxes.size()) < N && SplitBox(histogram.entries, cut.boxes)) {
    }
    cut.palette = ChoosePalette(histogram.entries, cut.boxes, N);
    return cut;
}

} // namespace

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
    const std::vector<int32_t> entryOfPixel = CountPixels(pixels, histogram);
    report(2);
    if (int(histogram.entries.size()) <= N)
        return;

    const MedianCut cut = CutHistogram(histogram, width * height, N);
    report(3);

    const std::vector<uint32_t> mapped = MappedColors(histogram, cut.boxes, cut.palette, N);
    for (size_t p = 0; p < pixels.size(); ++p) // the fourth byte stays
        pixels[p] = (pixels[p] & 0xFF000000) | mapped[size_t(entryOfPixel[p])];
    report(4);
    WritePixels(destination, pixels);
}

Surface ReduceColorsBest(const Surface& source, int16_t N)
{
    const CountedPicture counted(source);
    // A palette of no colour (N < 1) leaves the picture as it is.
    if (counted.entryOfPixel.empty() || N < 1 || int(counted.histogram.entries.size()) <= N)
        return source;
    return MapOntoPalette(counted, BestPalette(counted.histogram.entries, N));
}

SharedColors::SharedColors() : m_histogram(1 << 16) // room to start with; it grows with the colours
{
}

// Counted first into the picture's own histogram (small, so the counting stays in the cache),
// which is then added colour by colour in order of first appearance, so that the shared histogram
// is the one a count of every picture's pixels in turn gives.
void SharedColors::add(const Surface& picture)
{
    PixelArray pixels;
    ReadPixels(picture, pixels);
    Histogram own(int(pixels.size()));
    CountPixels(pixels, own);
    for (const HistEntry& entry : own.entries) {
        const uint32_t color = ElementOf(ColorOf(entry));
        int number = m_histogram.index.find(color);
        if (number < 0) {
            number = AppendColor(color, m_histogram);
            m_histogram.entries[size_t(number)].Count = 0;
        }
        m_histogram.entries[size_t(number)].Count += entry.Count;
    }
    m_pixels += int64_t(pixels.size());
}

int SharedColors::colorCount() const
{
    return int(m_histogram.entries.size());
}

std::vector<uint32_t> SharedColors::palette(int16_t N, PaletteQuality quality)
{
    std::vector<uint32_t> palette;
    if (colorCount() <= N) {
        for (const HistEntry& entry : m_histogram.entries) // in order of first appearance
            palette.push_back(ElementOf(ColorOf(entry)));
        return palette;
    }
    m_histogram.index = ColorIndex(0); // the cut reorders the entries, which the index then misses
    if (quality == PaletteQuality::Best)
        return BestPalette(std::move(m_histogram.entries), N);
    for (const PaletteColor& color : CutHistogram(m_histogram, m_pixels, N).palette)
        palette.push_back(ElementOf(color));
    return palette;
}
