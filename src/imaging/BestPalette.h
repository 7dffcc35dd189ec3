#pragma once
#include "imaging/M_makehist.h"

#include <cstdint>
#include <vector>

// A palette of at most N colours (0x00RRGGBB) for the counted colours, as near to them as this
// program can make it, for the command-line tool's best quality: the colours are cut into N
// boxes, each time the box whose pixels lie farthest from their mean (in squared distance),
// where the cut leaves the two halves nearest their own means; then each palette colour moves to
// the mean of the pixels nearest it until none moves (Lloyd's iterations). Fewer than N colours
// when there are fewer distinct colours. The same colours give the same palette on every machine.
std::vector<uint32_t> BestPalette(std::vector<HistEntry> colors, int N);
