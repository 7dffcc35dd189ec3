#include "imaging/BestPalette.h"

#include "imaging/PaletteMapping.h"

#include <algorithm>
#include <array>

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
    double spread = 0;
};

int ChannelOf(const HistEntry& e, int k)
{
    return k == 0 ? e.R : k == 1 ? e.G : e.B;
}

// Sorts a box's colours along channel k, equal values by the whole colour, so that the order
// depends on the colours alone.
void SortAlong(std::vector<HistEntry>& colors, const Box& box, int k)
{
    std::sort(colors.begin() + std::ptrdiff_t(box.first), colors.begin() + std::ptrdiff_t(box.end),
              [k](const HistEntry& a, const HistEntry& b) {
                  const auto key = [k](const HistEntry& e) {
                      return std::array<int, 4>{ChannelOf(e, k), e.R, e.G, e.B};
                  };
                  return key(a) < key(b);
              });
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
    size_t at = 0;
    double spread = 0; // of the two halves together
};

// Where along channel k the box's colours (sorted along it) are best cut.
Cut BestCutAlong(const std::vector<HistEntry>& colors, const Box& box, int k, const Sums& whole)
{
    Cut best;
    Sums low;
    for (size_t e = box.first; e + 1 < box.end; ++e) {
        low.add(colors[e]);
        if (ChannelOf(colors[e], k) == ChannelOf(colors[e + 1], k))
            continue;
        const double spread = low.spread() + whole.minus(low).spread();
        if (best.channel < 0 || spread < best.spread)
            best = Cut{k, e + 1, spread};
    }
    return best;
}

// Splits the box of the widest spread into two; false when no box holds two colours.
bool SplitWidest(std::vector<HistEntry>& colors, std::vector<Box>& boxes)
{
    size_t widest = boxes.size();
    for (size_t b = 0; b < boxes.size(); ++b)
        if (boxes[b].end - boxes[b].first > 1 && (widest == boxes.size() || boxes[b].spread > boxes[widest].spread))
            widest = b;
    if (widest == boxes.size())
        return false;
    const Box box = boxes[widest];
    const Sums whole = SumsOf(colors, box.first, box.end);
    Cut best;
    for (int k = 0; k < 3; ++k) {
        SortAlong(colors, box, k);
        if (const Cut cut = BestCutAlong(colors, box, k, whole); cut.channel >= 0 && (best.channel < 0 || cut.spread < best.spread))
            best = cut;
    }
    SortAlong(colors, box, best.channel);
    boxes[widest] = Box{box.first, best.at, SumsOf(colors, box.first, best.at).spread()};
    boxes.push_back(Box{best.at, box.end, SumsOf(colors, best.at, box.end).spread()});
    return true;
}

// The colours are sorted in place: their order is of no further use.
std::vector<PaletteColor> VarianceCut(std::vector<HistEntry>& colors, int N)
{
    std::vector<Box> boxes{Box{0, colors.size(), SumsOf(colors, 0, colors.size()).spread()}};
    while (int(boxes.size()) < N && SplitWidest(colors, boxes)) {
    }
    std::vector<PaletteColor> palette;
    for (const Box& box : boxes)
        palette.push_back(SumsOf(colors, box.first, box.end).mean());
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
