#pragma once
#include "imaging/M_makehist.h"
#include "imaging/PixelArray.h"
#include "platform/Surface.h"

#include <cstdint>
#include <functional>
#include <vector>

// A colour reduction's progress, told each stage as it is reached; the median cut's stages are
// 2 colours counted, 3 palette chosen and 4 pixels mapped.
using ReduceProgress = std::function<void(int stage)>;

// Median cut: reduces `source` to at most `N` colours into `destination` (the same surface for an
// in-place reduction). A picture of N or fewer colours is left as it is and only stage 2 is reported.
// N of 0 or less turns every pixel black. width x height must be the source's size; a picture of
// another size is left unchanged.
void ReduceColors(const Surface& source, Surface& destination, int width, int height, int16_t N,
                  const ReduceProgress& progress = {});

// How a reduction chooses its palette: the editor's median cut, or the nearer palette of
// BestPalette (BestPalette.h) that the command-line tool offers as its best quality.
enum class PaletteQuality { Editor, Best };

// `source` reduced to at most N colours (1 or more) with BestPalette's palette, every pixel the
// colour of its nearest palette colour; a picture of N or fewer colours is given back as it is.
Surface ReduceColorsBest(const Surface& source, int16_t N);

// The colours of several pictures counted together, picture after picture, each read as
// ReduceColors reads it. Only the colours and their counts are kept, not the pictures.
class SharedColors {
public:
    SharedColors();
    void add(const Surface& picture);
    int colorCount() const;
    // The one palette of at most N colours (N of 1 or more): with N or fewer colours in all,
    // those colours in order of first appearance; otherwise, for the editor's quality, the median
    // cut of all the colours counted together, cut into at most N boxes as ReduceColors cuts one
    // picture's colours, each box's most frequent colour a slot; or BestPalette's. Mapping one
    // picture onto the editor's palette (MapOntoPalette) gives exactly ReduceColors' result.
    // The cut works on the counts themselves, to keep no second copy of them: ask once.
    std::vector<uint32_t> palette(int16_t N, PaletteQuality quality);

private:
    Histogram m_histogram;
    int64_t m_pixels = 0; // past 2^31 beyond some 300,000 pictures
};
