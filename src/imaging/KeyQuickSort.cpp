#include "imaging/KeyQuickSort.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A partition is computed without scanning key by key: where i and j stop is read off two bit
// masks of the run (keys >= pivot, keys <= pivot), since each scan only crosses positions no swap
// has touched yet; once i reaches j's last stop (or j reaches i's), the scans have crossed.

namespace {

constexpr int kSlack = 16; // keys are read 16 at a time, possibly past the end of a run
constexpr int kShortRun = 16; // runs this short have masks of one word
constexpr int kItemBits = 24;

// Each position holds its key in the top byte and its item below, so a swap moves one word.
uint32_t Pack(uint8_t key, int32_t item)
{
    return uint32_t(key) << kItemBits | uint32_t(item);
}

uint8_t KeyOf(uint32_t packed)
{
    return uint8_t(packed >> kItemBits);
}

struct Run {
    uint32_t* packed;
    uint64_t* atLeast; // scratch: bit p set when key lo + p >= pivot
    uint64_t* atMost;  // scratch: bit p set when key lo + p <= pivot
    uint32_t* scratch; // room for the whole run
    KeyQuickSorter* sorter;
};

struct Masks {
    uint32_t atLeast; // bit p set when key p >= pivot
    uint32_t atMost;  // bit p set when key p <= pivot
};

// The masks of the 16 positions from `packed`.
Masks Masks16(const uint32_t* packed, uint8_t pivot)
{
#if defined(__SSE2__)
    const auto load = [packed](int n) {
        return _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(packed + n)), kItemBits);
    };
    const __m128i keys = _mm_packus_epi16(_mm_packs_epi32(load(0), load(4)), _mm_packs_epi32(load(8), load(12)));
    const __m128i pivots = _mm_set1_epi8(char(pivot));
    return Masks{uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(keys, pivots), keys))),
                 uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(keys, pivots), keys)))};
#else
    Masks masks{0, 0};
    for (int p = 0; p < 16; ++p) {
        masks.atLeast |= uint32_t(KeyOf(packed[p]) >= pivot) << p;
        masks.atMost |= uint32_t(KeyOf(packed[p]) <= pivot) << p;
    }
    return masks;
#endif
}

// Bits 0..count-1 of the masks for keys lo..lo+count-1; true when every key equals the pivot.
bool BuildMasks(const Run& run, int lo, int count, uint8_t pivot)
{
    const uint32_t* packed = run.packed + lo;
    const int words = (count + 63) / 64;
    uint64_t unequal = 0;
    for (int w = 0; w < words; ++w) {
        uint64_t atLeast = 0, atMost = 0;
        const int first = w * 64;
        for (int p = first; p < first + 64 && p < count; p += 16) {
            const Masks masks = Masks16(packed + p, pivot);
            atLeast |= uint64_t(masks.atLeast) << (p - first);
            atMost |= uint64_t(masks.atMost) << (p - first);
        }
        const int bits = std::min(64, count - first);
        const uint64_t inRun = bits == 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
        run.atLeast[w] = atLeast & inRun;
        run.atMost[w] = atMost & inRun;
        unequal |= ~(atLeast & atMost) & inRun;
    }
    return unequal == 0;
}

// The set bits of a mask from the lowest up, or from the highest down.
class Rising {
public:
    Rising(const uint64_t* mask, int words) : m_mask(mask), m_words(words), m_bits(mask[0]) {}
    // The next set bit, or `none` when there are no more.
    int next(int none)
    {
        while (m_bits == 0) {
            if (++m_word == m_words)
                return none;
            m_bits = m_mask[m_word];
        }
        const int p = m_word * 64 + std::countr_zero(m_bits);
        m_bits &= m_bits - 1;
        return p;
    }

private:
    const uint64_t* m_mask;
    int m_words;
    int m_word = 0;
    uint64_t m_bits;
};

class Falling {
public:
    Falling(const uint64_t* mask, int words) : m_mask(mask), m_word(words - 1), m_bits(mask[words - 1]) {}
    int next(int none)
    {
        while (m_bits == 0) {
            if (--m_word < 0)
                return none;
            m_bits = m_mask[m_word];
        }
        const int top = 63 - std::countl_zero(m_bits);
        m_bits &= ~(uint64_t(1) << top);
        return m_word * 64 + top;
    }

private:
    const uint64_t* m_mask;
    int m_word;
    uint64_t m_bits;
};

// Every key equal: the run ends in the order its length gives.
void SortEqual(const Run& run, int lo, int hi)
{
    const std::vector<int32_t>& order = run.sorter->equalOrder(hi - lo + 1);
    uint32_t* packed = run.packed + lo;
    std::copy(packed, packed + order.size(), run.scratch);
    for (size_t p = 0; p < order.size(); ++p)
        packed[p] = run.scratch[order[p]];
}

void Swap(const Run& run, int i, int j)
{
    std::swap(run.packed[i], run.packed[j]);
}

// The same for a run of at most 16, whose masks fit one word.
std::optional<std::pair<int, int>> ShortMaskPartition(const Run& run, int lo, int hi)
{
    const int count = hi - lo + 1;
    const uint32_t inRun = (1u << count) - 1;
    Masks masks = Masks16(run.packed + lo, KeyOf(run.packed[(lo + hi) / 2]));
    masks.atLeast &= inRun;
    masks.atMost &= inRun;
    if ((masks.atLeast & masks.atMost) == inRun) {
        SortEqual(run, lo, hi);
        return std::nullopt;
    }
    int iLimit = count, jLimit = -1;
    for (;;) {
        const int i = std::min(masks.atLeast != 0 ? std::countr_zero(masks.atLeast) : count, iLimit);
        const int j = std::max(masks.atMost != 0 ? 31 - std::countl_zero(masks.atMost) : -1, jLimit);
        if (i >= j)
            return std::pair{lo + i, lo + j};
        Swap(run, lo + i, lo + j);
        masks.atLeast &= masks.atLeast - 1;
        masks.atMost &= ~(1u << j);
        iLimit = j;
        jLimit = i;
    }
}

// Partitions lo..hi from the masks; gives the final i and j, or nothing when every key equals the
// pivot and the run has been sorted already.
std::optional<std::pair<int, int>> MaskPartition(const Run& run, int lo, int hi)
{
    const int count = hi - lo + 1;
    if (BuildMasks(run, lo, count, KeyOf(run.packed[(lo + hi) / 2]))) {
        SortEqual(run, lo, hi);
        return std::nullopt;
    }
    const int words = (count + 63) / 64;
    Rising atLeast(run.atLeast, words);
    Falling atMost(run.atMost, words);
    int iLimit = count, jLimit = -1; // after a swap, each scan stops at the other's last stop
    for (;;) {
        const int i = std::min(atLeast.next(count), iLimit);
        const int j = std::max(atMost.next(-1), jLimit);
        if (i >= j)
            return std::pair{lo + i, lo + j};
        Swap(run, lo + i, lo + j);
        iLimit = j;
        jLimit = i;
    }
}

void SortShort(const Run& run, int lo, int hi);

// `learned`: runs short enough take their learned order (false while one is being learned).
void Sort(const Run& run, int lo, int hi, bool learned = true)
{
    while (lo < hi) {
        if (hi == lo + 1) {
            // Two keys: i stops at the first; j at the second unless it is the greater.
            if (KeyOf(run.packed[lo]) >= KeyOf(run.packed[hi]))
                Swap(run, lo, hi);
            return;
        }
        if (learned && hi - lo < KeyQuickSorter::kLongestLearned) {
            SortShort(run, lo, hi);
            return;
        }
        const std::optional<std::pair<int, int>> parts =
            hi - lo < kShortRun ? ShortMaskPartition(run, lo, hi) : MaskPartition(run, lo, hi);
        if (!parts)
            return;
        if (parts->first - 1 > lo)
            Sort(run, lo, parts->first - 1, learned);
        lo = parts->second + 1; // the second part, without another level of recursion
    }
}

// The sort's moves depend only on how the keys compare, so a short run's order follows from the
// ranks of its keys (how many keys are smaller than each); it is learned once per rank pattern.
void SortShort(const Run& run, int lo, int hi)
{
    const int length = hi - lo + 1;
    uint32_t* packed = run.packed + lo;
    int pattern = 0;
    for (int p = 0; p < length; ++p) {
        int rank = 0;
        for (int q = 0; q < length; ++q)
            rank += KeyOf(packed[q]) < KeyOf(packed[p]) ? 1 : 0;
        pattern = pattern * length + rank;
    }
    uint8_t* order = run.sorter->learnedOrder(length, pattern);
    if (order[0] == KeyQuickSorter::kUnknown) {
        uint32_t sample[KeyQuickSorter::kLongestLearned + kSlack] = {};
        for (int p = 0; p < length; ++p)
            sample[p] = Pack(KeyOf(packed[p]), p);
        uint32_t scratch[KeyQuickSorter::kLongestLearned];
        Sort(Run{sample, run.atLeast, run.atMost, scratch, run.sorter}, 0, length - 1, false);
        for (int p = 0; p < length; ++p)
            order[p] = uint8_t(sample[p] & 0xFF);
    }
    uint32_t before[KeyQuickSorter::kLongestLearned];
    std::copy(packed, packed + length, before);
    for (int p = 0; p < length; ++p)
        packed[p] = before[order[p]];
}

} // namespace

// Each partition of equal keys swaps the run end for end, then sorts both halves (the middle one
// of an odd run stays where it is), and both halves have the length half of the run's, rounded down.
const std::vector<int32_t>& KeyQuickSorter::equalOrder(int length)
{
    if (m_equalOrders.size() <= size_t(length))
        m_equalOrders.resize(size_t(length) + 1); // before the shorter lengths, which never grow it
    if (length == 0 || !m_equalOrders[size_t(length)].empty())
        return m_equalOrders[size_t(length)];
    const int half = length / 2;
    const std::vector<int32_t>& halfOrder = equalOrder(half);
    std::vector<int32_t>& order = m_equalOrders[size_t(length)];
    order.resize(size_t(length));
    for (int p = 0; p < half; ++p) {
        order[size_t(p)] = length - 1 - halfOrder[size_t(p)];
        order[size_t(length - half + p)] = half - 1 - halfOrder[size_t(p)];
    }
    if (length % 2 != 0)
        order[size_t(half)] = half;
    return order;
}

// Every short run asks for its order, so the tables are made once rather than checked each time.
KeyQuickSorter::KeyQuickSorter()
{
    for (int length = 0; length <= kLongestLearned; ++length) {
        int patterns = 1;
        for (int p = 0; p < length; ++p)
            patterns *= length;
        m_learnedOrders[size_t(length)].assign(size_t(patterns) * size_t(length), kUnknown);
    }
}

const std::vector<int32_t>& KeyQuickSorter::sort(const uint8_t* keys, int count)
{
    m_packed.resize(size_t(count) + kSlack);
    for (int n = 0; n < count; ++n)
        m_packed[size_t(n)] = Pack(keys[n], n);
    m_scratch.resize(size_t(count));
    const size_t words = (size_t(count) + 63) / 64;
    m_atLeast.resize(words + 1);
    m_atMost.resize(words + 1);
    Sort(Run{m_packed.data(), m_atLeast.data(), m_atMost.data(), m_scratch.data(), this}, 0, count - 1);
    m_items.resize(size_t(count));
    for (int n = 0; n < count; ++n)
        m_items[size_t(n)] = int32_t(m_packed[size_t(n)] & ((1u << kItemBits) - 1));
    return m_items;
}
