#pragma once
#include "platform/Surface.h"

#include <vector>

// The colour reduction done the slow, obvious way, step by step as the algorithm is written
// (linear colour search, entries numbered from 1, every slot tried for every pixel), so the fast
// version can be checked against it on any picture.
Surface ReferenceReduceColors(const Surface& picture, int N);

// The order in which the box steps' quicksort, step by step, leaves keys 0..n-1: element t of the
// result is the original position of the key that ends at position t.
std::vector<int> ReferenceSortOrder(const std::vector<int>& keys);
