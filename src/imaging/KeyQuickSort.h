#pragma once
#include <cstdint>
#include <vector>

// The box steps' quicksort over one-byte keys, each carrying an item along: pivot the key of the
// middle position (rounded down), i from the left stopping at a key >= pivot, j from the right
// stopping at a key <= pivot, swap while i < j, then the part left of i and the part right of j.
// Equal keys end in the order this sort gives them, which is what the reduction's result rests on.
// Gives the items (0 .. keys.size() - 1, fewer than 2^24 of them) in their sorted order.
std::vector<int32_t> KeyQuickSort(const std::vector<uint8_t>& keys);
