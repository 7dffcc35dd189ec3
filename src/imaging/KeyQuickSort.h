#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The box steps' quicksort over one-byte keys, each carrying an item along: pivot the key of the
// middle position (rounded down), i from the left stopping at a key >= pivot, j from the right
// stopping at a key <= pivot, swap while i < j, then the part left of i and the part right of j.
// Equal keys end in the order this sort gives them, which is what the reduction's result rests on.
// Made for many runs in a row: it keeps its buffers, and the order a run of equal keys ends in
// (which depends only on the run's length), from one sort to the next.
class KeyQuickSorter {
public:
    KeyQuickSorter();

    // Sorts keys[0 .. count - 1] (fewer than 2^24); gives the items 0 .. count - 1 in their sorted
    // order, valid until the next sort.
    const std::vector<int32_t>& sort(const uint8_t* keys, int count);
    // Where a run of `length` equal keys ends: position p holds the item that started at order[p].
    const std::vector<int32_t>& equalOrder(int length);

    // Runs this short are sorted by the order learned for the pattern of their keys' ranks.
    static constexpr int kLongestLearned = 5;
    static constexpr uint8_t kUnknown = 0xFF;
    // The `length` bytes of the order a run of that length with rank pattern `pattern` (below
    // length^length) ends in; the first byte is kUnknown until that order has been learned.
    uint8_t* learnedOrder(int length, int pattern)
    {
        return &m_learnedOrders[size_t(length)][size_t(pattern) * size_t(length)];
    }

private:
    std::vector<uint32_t> m_packed; // key and item of each position
    std::vector<int32_t> m_items;
    std::vector<uint32_t> m_scratch;
    std::vector<uint64_t> m_atLeast, m_atMost;
    std::vector<std::vector<int32_t>> m_equalOrders; // by length; empty until first needed
    std::vector<uint8_t> m_learnedOrders[kLongestLearned + 1]; // by length, sized from the start
};
