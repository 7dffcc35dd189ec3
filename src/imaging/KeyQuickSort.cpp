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
constexpr int kShortRun = 16; // below this length the plain scans are quicker than the masks

struct Run {
    uint8_t* key;
    int32_t* item;
    uint64_t* atLeast; // scratch: bit p set when key[lo + p] >= pivot
    uint64_t* atMost;  // scratch: bit p set when key[lo + p] <= pivot
};

// Bits 0..count-1 of the masks for keys lo..lo+count-1; true when every key equals the pivot.
bool BuildMasks(const Run& run, int lo, int count, uint8_t pivot)
{
    const uint8_t* key = run.key + lo;
    const int words = (count + 63) / 64;
    uint64_t unequal = 0;
    for (int w = 0; w < words; ++w) {
        uint64_t atLeast = 0, atMost = 0;
        const int first = w * 64;
        int p = first;
#if defined(__SSE2__)
        const __m128i pivots = _mm_set1_epi8(char(pivot));
        for (; p < first + 64 && p < count; p += 16) {
            const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key + p));
            atLeast |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(k, pivots), k)))) << (p - first);
            atMost |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(k, pivots), k)))) << (p - first);
        }
#else
        for (; p < first + 64 && p < count; ++p) {
            atLeast |= uint64_t(key[p] >= pivot) << (p - first);
            atMost |= uint64_t(key[p] <= pivot) << (p - first);
        }
#endif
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

// Every key equal: each partition swaps the run end for end and halves it (the middle one of an
// odd run stays where it is).
void SortEqual(int32_t* item, int lo, int hi)
{
    while (lo < hi) {
        std::reverse(item + lo, item + hi + 1);
        const int half = (hi - lo + 1) / 2;
        const bool odd = (hi - lo + 1) % 2 != 0;
        SortEqual(item, lo, lo + half - 1);
        lo = lo + half + (odd ? 1 : 0);
    }
}

void Swap(const Run& run, int i, int j)
{
    std::swap(run.key[i], run.key[j]);
    std::swap(run.item[i], run.item[j]);
}

// Partitions lo..hi by scanning key by key, as written; gives the final i and j.
std::pair<int, int> ScanPartition(const Run& run, int lo, int hi)
{
    const uint8_t pivot = run.key[(lo + hi) / 2];
    int i = lo - 1, j = hi + 1;
    for (;;) {
        do
            ++i;
        while (run.key[i] < pivot);
        do
            --j;
        while (run.key[j] > pivot);
        if (i >= j)
            return {i, j};
        Swap(run, i, j);
    }
}

// Partitions lo..hi from the masks; gives the final i and j, or nothing when every key equals the
// pivot and the run has been sorted already.
std::optional<std::pair<int, int>> MaskPartition(const Run& run, int lo, int hi)
{
    const int count = hi - lo + 1;
    if (BuildMasks(run, lo, count, run.key[(lo + hi) / 2])) {
        SortEqual(run.item, lo, hi);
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

void Sort(const Run& run, int lo, int hi)
{
    while (lo < hi) {
        if (hi == lo + 1) {
            // Two keys: i stops at the first; j at the second unless it is the greater.
            if (run.key[lo] >= run.key[hi])
                Swap(run, lo, hi);
            return;
        }
        const std::optional<std::pair<int, int>> parts =
            hi - lo < kShortRun ? ScanPartition(run, lo, hi) : MaskPartition(run, lo, hi);
        if (!parts)
            return;
        if (parts->first - 1 > lo)
            Sort(run, lo, parts->first - 1);
        lo = parts->second + 1; // the second part, without another level of recursion
    }
}

} // namespace

std::vector<int32_t> KeyQuickSort(const std::vector<uint8_t>& keys)
{
    std::vector<int32_t> items(keys.size());
    for (size_t n = 0; n < items.size(); ++n)
        items[n] = int32_t(n);
    std::vector<uint8_t> padded(keys.size() + kSlack);
    std::copy(keys.begin(), keys.end(), padded.begin());
    const size_t words = (keys.size() + 63) / 64;
    std::vector<uint64_t> atLeast(words + 1), atMost(words + 1);
    Sort(Run{padded.data(), items.data(), atLeast.data(), atMost.data()}, 0, int(keys.size()) - 1);
    return items;
}
