/*
 * Reduces a picture to N colours by median cut. The pixels are counted into a list of distinct
 * colours, boxes over ranges of that list are split until there are N, each box gives its most
 * frequent colour to the palette, and each pixel takes the nearest palette colour. Sort reorders
 * the shared list in place, but only within the box being split, so the other boxes' ranges stay
 * valid. The outcome depends on scan order and tie rules, so changing either can change the
 * result.
 */
#include "ReferenceMedianCut.h"

#include <vector>

namespace {

struct Entry {
    int R, G, B, Count;
};
struct Box {
    int First, Entries, Pixels;
};

int Key(const Entry& e, int channel)
{
    return channel == 0 ? e.R : channel == 1 ? e.G : e.B;
}

// hist[0] is unused: entries are numbered from 1.
void Sort(std::vector<Entry>& hist, int lo, int hi, int channel)
{
    if (lo >= hi)
        return;
    // The pivot key is copied because swaps may move its entry. The sort is not stable, so equal
    // keys end in an order set by these exact steps.
    const int pivot = Key(hist[(lo + hi) / 2], channel);
    int i = lo - 1, j = hi + 1;
    while (true) {
        do {
            i = i + 1;
        } while (!(Key(hist[i], channel) >= pivot));
        do {
            j = j - 1;
        } while (!(Key(hist[j], channel) <= pivot));
        if (i >= j)
            break;
        const Entry t = hist[i];
        hist[i] = hist[j];
        hist[j] = t;
    }
    Sort(hist, lo, i - 1, channel);
    Sort(hist, j + 1, hi, channel);
}

void Split(std::vector<Entry>& hist, std::vector<Box>& boxes)
{
    int b = -1, best = 0;
    for (int k = 0; k < int(boxes.size()); ++k) {
        // A box with one entry cannot be split, and >= lets the later box win a tie. Some box
        // always qualifies, as the caller splits only while there are fewer boxes than distinct
        // colours.
        if (boxes[k].Entries > 1 && boxes[k].Pixels >= best) {
            best = boxes[k].Pixels;
            b = k;
        }
    }
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (int e = boxes[b].First; e <= boxes[b].First + boxes[b].Entries - 1; ++e) {
        for (int c = 0; c < 3; ++c) {
            if (Key(hist[e], c) < lo[c])
                lo[c] = Key(hist[e], c);
            if (Key(hist[e], c) > hi[c])
                hi[c] = Key(hist[e], c);
        }
    }
    const int rr = hi[0] - lo[0], rg = hi[1] - lo[1], rb = hi[2] - lo[2];
    int channel;
    // Equal ranges go to red first, then blue, then green.
    if (rr >= rb && rr >= rg)
        channel = 0;
    else if (rb > rr && rb >= rg)
        channel = 2;
    else
        channel = 1;
    Sort(hist, boxes[b].First, boxes[b].First + boxes[b].Entries - 1, channel);

    int sum = 0, i = 0;
    for (i = 0; i < boxes[b].Entries; ++i) {
        sum = sum + hist[boxes[b].First + i].Count;
        if (sum >= boxes[b].Pixels / 2)
            break;
    }
    // If only the last entry reaches half, the cut moves back one so the new box is not empty:
    // counts 1, 1, 5 give sums 1, 2, 7 against 7 / 2 = 3, and the split becomes 2 and 5 pixels.
    if (i == boxes[b].Entries - 1) {
        sum = sum - hist[boxes[b].First + i].Count;
        i = i - 1;
    }
    Box added;
    added.First = boxes[b].First + i + 1;
    added.Pixels = boxes[b].Pixels - sum;
    added.Entries = boxes[b].Entries - i - 1;
    boxes[b].Entries = i + 1;
    boxes[b].Pixels = sum;
    boxes.push_back(added);
}

} // namespace

std::vector<int> ReferenceSortOrder(const std::vector<int>& keys)
{
    std::vector<Entry> entries;
    // G carries each key's original position through the sort.
    for (size_t t = 0; t < keys.size(); ++t)
        entries.push_back(Entry{keys[t], int(t), 0, 1});
    Sort(entries, 0, int(entries.size()) - 1, 0);
    std::vector<int> order;
    for (const Entry& e : entries)
        order.push_back(e.G);
    return order;
}

Surface ReferenceReduceColors(const Surface& picture, int N)
{
    const int W = picture.width(), H = picture.height();
    // Bottom-up array of (r, g, b).
    std::vector<ColorRef> px;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            px.push_back(picture.pixel(x, H - 1 - y));

    std::vector<Entry> hist(1);
    for (const ColorRef c : px) {
        bool found = false;
        for (int e = 1; e < int(hist.size()); ++e) {
            if (hist[e].R == c.red() && hist[e].G == c.green() && hist[e].B == c.blue()) {
                hist[e].Count = hist[e].Count + 1;
                found = true;
                break;
            }
        }
        if (!found)
            hist.push_back(Entry{c.red(), c.green(), c.blue(), 1});
    }
    const int n = int(hist.size()) - 1;
    if (n <= N)
        return picture;

    std::vector<Box> boxes{Box{1, n, W * H}};
    while (int(boxes.size()) < N)
        Split(hist, boxes);

    // For N = 0 one black slot remains, and every pixel takes it.
    std::vector<ColorRef> palette(N > 0 ? N : 1, kBlack);
    for (int j = 0; j <= N - 1; ++j) {
        int keep = boxes[j].First;
        for (int e = boxes[j].First; e <= boxes[j].First + boxes[j].Entries - 1; ++e)
            if (hist[e].Count >= hist[keep].Count)
                keep = e;
        palette[j] = ColorRef::rgb(hist[keep].R, hist[keep].G, hist[keep].B);
    }

    for (ColorRef& c : px) {
        // The start value exceeds the largest distance, 3 * 255 * 255 = 195075, so slot 0 is
        // always accepted first; the strict < below then keeps the earliest slot on a tie.
        int best = 9999999, chosen = 0;
        for (int k = 0; k <= N - 1; ++k) {
            const int dg = c.green() - palette[k].green(), dr = c.red() - palette[k].red(),
                      db = c.blue() - palette[k].blue();
            const int d = dg * dg + dr * dr + db * db;
            if (d < best) {
                best = d;
                chosen = k;
            }
            if (best == 0)
                break;
        }
        c = palette[chosen];
    }

    Surface result(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            result.setPixel(x, H - 1 - y, px[y * W + x]);
    return result;
}
