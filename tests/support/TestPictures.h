#pragma once
#include "platform/PictureSize.h"
#include "platform/Surface.h"

#include <cstdint>
#include <set>


// A 74 x 94 picture whose first `count` pixels (reading like text) have distinct colours and whose
// remaining pixels repeat the first colour.
Surface PictureOfDistinctColors(int count);

// A 74 x 94 picture of random pixels drawn, with uneven weights, from `colours` random colours whose
// channels take only `levels` values (few levels give many equal keys, counts and ranges).
Surface RandomPicture(uint32_t seed, int colors, int levels);

std::set<uint32_t> ColorsOf(const Surface& picture);
