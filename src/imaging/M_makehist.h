#pragma once
#include "platform/ColorIndex.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// One distinct colour of a picture and the number of its pixels (at least 1). The pixels are
// counted in 64 bits: the colours of many pictures counted together (SharedColors) pass 2^31
// pixels beyond some 300,000 pictures.
struct HistEntry {
    int16_t R = 0;
    int16_t G = 0;
    int16_t B = 0;
    int64_t Count = 0;
};

// A run of consecutive histogram entries: from entry First (counted from 0), Entries of them,
// standing for Pixels picture pixels. The boxes always cover the histogram without overlapping.
struct ColorBox {
    int32_t First = 0;
    int32_t Entries = 0;
    int64_t Pixels = 0;
};

// The distinct colours of a picture in order of first appearance, with a colour-to-entry index that
// holds until the entries are reordered by the box steps.
struct Histogram {
    explicit Histogram(int pixelCount) : index(pixelCount) { entries.reserve(size_t(std::max(pixelCount, 0))); }
    std::vector<HistEntry> entries;
    ColorIndex index;
};

// Adds one pixel of `colour` (0x00RRGGBB) to its entry and gives the entry's number (from 0, in
// order of first appearance); -1, with the histogram unchanged, for a colour that has no entry yet.
int CountColor(uint32_t color, Histogram& histogram);
// Appends an entry of one pixel for a colour that has none yet and gives its number.
int AppendColor(uint32_t color, Histogram& histogram);
// Counts the pixels (0x00RRGGBB) into the histogram, a colour not yet in it added in order of first
// appearance. Each pixel's entry number.
std::vector<int32_t> CountPixels(const std::vector<uint32_t>& pixels, Histogram& histogram);

// The smallest and largest red, green and blue over a box's entries.
struct BoxBounds {
    int low[3];  // red, green, blue
    int high[3];
};
BoxBounds BoundsOf(const std::vector<HistEntry>& histogram, const ColorBox& box);

enum class Channel { Red, Green, Blue };

struct BoxChoice {
    int box = -1; // -1 when no box has more than one entry
    Channel channel = Channel::Red;
};

// The box to split next: the largest Pixels among boxes of more than one entry, the highest
// numbered on equal Pixels; cut along its widest channel (red, then blue, then green on equal ranges).
BoxChoice ChooseBox(const std::vector<HistEntry>& histogram, const std::vector<ColorBox>& boxes);

// Quicksort of entries lo..hi (inclusive) ascending by one channel. The pivot is the middle entry's
// value and equal keys are swapped across, so the order of equal keys is this sort's own.
void SortByRed(std::vector<HistEntry>& histogram, int lo, int hi);
void SortByGreen(std::vector<HistEntry>& histogram, int lo, int hi);
void SortByBlue(std::vector<HistEntry>& histogram, int lo, int hi);

// The cut of one median-cut step: box b, already sorted along its channel, keeps its entries up to
// the first where its pixels reach half (never its last entry); the rest become a new last box.
void CutSortedBox(const std::vector<HistEntry>& histogram, std::vector<ColorBox>& boxes, int b);

// One median-cut step: sorts the chosen box along its channel and cuts it where its pixels reach
// half, appending the upper part as a new box. False (nothing changed) when no box can be split.
bool SplitBox(std::vector<HistEntry>& histogram, std::vector<ColorBox>& boxes);
