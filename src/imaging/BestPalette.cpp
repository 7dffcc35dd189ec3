#include "imaging/BestPalette.h"

#include "imaging/PaletteMapping.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// The pixel sums of a run of colours: their number, the sum of each channel and the sum of the
// squared channels, from which the run's squared distance to its mean follows.
struct Sums {
    double pixels = 0;
    std::array<double, 3> sum{};
    double squares = 0;

    void add(const HistEntry& e)
    {
        const double n = e.Count;
        const int channels[3] = {e.R, e.G, e.B};
        pixels += n;
        for (int k = 0; k < 3; ++k) {
            sum[size_t(k)] += n * channels[k];
            squares += n * channels[k] * channels[k];
        }
    }
    Sums plus(const Sums& other) const
    {
        Sums both{pixels + other.pixels, {}, squares + other.squares};
        for (size_t k = 0; k < 3; ++k)
            both.sum[k] = sum[k] + other.sum[k];
        return both;
    }
    Sums minus(const Sums& part) const
    {
        Sums rest{pixels - part.pixels, {}, squares - part.squares};
        for (size_t k = 0; k < 3; ++k)
            rest.sum[k] = sum[k] - part.sum[k];
        return rest;
    }
    // The pixels' summed squared distance to their mean.
    double spread() const
    {
        return pixels > 0 ? squares - (sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]) / pixels : 0;
    }
    PaletteColor mean() const
    {
        const auto channel = [&](size_t k) { return int(sum[k] / pixels + 0.5); };
        return PaletteColor{channel(0), channel(1), channel(2)};
    }
};

struct Box {
    size_t first = 0;
    size_t end = 0;
    Sums sums;
};

int ChannelOf(const HistEntry& e, int k)
{
    return k == 0 ? e.R : k == 1 ? e.G : e.B;
}

Sums SumsOf(const std::vector<HistEntry>& colors, size_t first, size_t end)
{
    Sums sums;
    for (size_t e = first; e < end; ++e)
        sums.add(colors[e]);
    return sums;
}

struct Cut {
    int channel = -1;
    int value = 0; // the colours below it along the channel go to the first half
    double spread = 0; // of the two halves together
    Sums low; // the first half's sums
};

// A box's pixel sums by the value of each channel, so that every cut along a channel is tried in
// one pass over the values, without sorting the colours.
struct ChannelProfiles {
    std::array<std::array<Sums, 256>, 3> byValue{};
    std::array<int, 3> low{255, 255, 255};
    std::array<int, 3> high{0, 0, 0};

    ChannelProfiles(const std::vector<HistEntry>& colors, const Box& box)
    {
        for (size_t e = box.first; e < box.end; ++e)
            for (int k = 0; k < 3; ++k) {
                const int v = ChannelOf(colors[e], k);
                byValue[size_t(k)][size_t(v)].add(colors[e]);
                low[size_t(k)] = std::min(low[size_t(k)], v);
                high[size_t(k)] = std::max(high[size_t(k)], v);
            }
    }

    // Where along channel k the box is best cut, between two values its colours take; the lowest
    // such value among equal spreads.
    Cut bestCutAlong(int k, const Sums& whole) const
    {
        Cut best;
        Sums low;
        for (int v = this->low[size_t(k)]; v < high[size_t(k)]; ++v) {
            const Sums& here = byValue[size_t(k)][size_t(v)];
            if (here.pixels == 0)
                continue;
            low = low.plus(here);
            const double spread = low.spread() + whole.minus(low).spread();
            if (best.channel < 0 || spread < best.spread)
                best = Cut{k, v + 1, spread, low};
        }
        return best;
    }
};

// Splits the box of the widest spread into two; false when no box holds two colours. The sums
// are of whole numbers well within a double's exact range, so they do not depend on the order
// the colours are added in, nor does the cut.
bool SplitWidest(std::vector<HistEntry>& colors, std::vector<Box>& boxes)
{
    size_t widest = boxes.size();
    for (size_t b = 0; b < boxes.size(); ++b)
        if (boxes[b].end - boxes[b].first > 1
            && (widest == boxes.size() || boxes[b].sums.spread() > boxes[widest].sums.spread()))
            widest = b;
    if (widest == boxes.size())
        return false;
    const Box box = boxes[widest];
    const auto profiles = std::make_unique<ChannelProfiles>(colors, box);
    Cut best;
    for (int k = 0; k < 3; ++k)
        if (const Cut cut = profiles->bestCutAlong(k, box.sums); cut.channel >= 0 && (best.channel < 0 || cut.spread < best.spread))
            best = cut;
    const auto first = colors.begin() + std::ptrdiff_t(box.first);
    const auto at = std::partition(first, colors.begin() + std::ptrdiff_t(box.end),
                                   [&best](const HistEntry& e) { return ChannelOf(e, best.channel) < best.value; });
    const size_t middle = size_t(at - colors.begin());
    boxes[widest] = Box{box.first, middle, best.low};
    boxes.push_back(Box{middle, box.end, box.sums.minus(best.low)});
    return true;
}

// The colours are reordered in place: their order is of no further use.
std::vector<PaletteColor> VarianceCut(std::vector<HistEntry>& colors, int N)
{
    std::vector<Box> boxes{Box{0, colors.size(), SumsOf(colors, 0, colors.size())}};
    while (int(boxes.size()) < N && SplitWidest(colors, boxes)) {
    }
    std::vector<PaletteColor> palette;
    for (const Box& box : boxes)
        palette.push_back(box.sums.mean());
    return palette;
}

// One of Lloyd's iterations: each colour goes to its nearest palette colour, which then moves to
// the mean of the colours it took (a colour that took none stays). False when none moved.
bool MoveToMeans(const std::vector<HistEntry>& colors, std::vector<PaletteColor>& palette)
{
    const NearestSlot nearest(palette);
    std::vector<Sums> taken(palette.size());
    for (const HistEntry& e : colors)
        taken[size_t(nearest.of(ColorOf(e)))].add(e);
    bool moved = false;
    for (size_t slot = 0; slot < palette.size(); ++slot) {
        if (taken[slot].pixels == 0)
            continue;
        const PaletteColor mean = taken[slot].mean();
        moved = moved || mean.red != palette[slot].red || mean.green != palette[slot].green || mean.blue != palette[slot].blue;
        palette[slot] = mean;
    }
    return moved;
}

// Lloyd's iterations settle within a few dozen rounds on pictures; the limit only bounds a
// palette that alternates between two roundings.
constexpr int kMostIterations = 64;

} // namespace

std::vector<uint32_t> BestPalette(std::vector<HistEntry> colors, int N)
{
    if (colors.empty() || N < 1)
        return {};
    std::vector<PaletteColor> palette = VarianceCut(colors, N);
    for (int round = 0; round < kMostIterations && MoveToMeans(colors, palette); ++round) {
    }
    std::vector<uint32_t> elements;
    for (const PaletteColor& color : palette)
        elements.push_back(ElementOf(color));
    return elements;
}
