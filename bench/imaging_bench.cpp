// The colour reduction and the 256-colour writer beside straightforward versions of the same steps
// that search linearly (a colour's histogram entry, each pixel's palette slot, each pixel's palette
// entry) and sort step by step, to show what the indexed searches and the faster sort save.

#include "imaging/BitmapOp.h"
#include "imaging/PaletteMapping.h"
#include "imaging/BmpFile.h"
#include "imaging/M_makehist.h"
#include "imaging/WriteFailure.h"
#include "imaging/bmp256Save.h"

#include "Seconds.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 74;
constexpr int kHeight = 94;

// A 74 x 94 picture of random pixels drawn from `colours` random colours; with 6956 colours every
// pixel has its own.
Surface PictureOf(int colors)
{
    std::mt19937 random{uint32_t(colors)};
    std::vector<ColorRef> set;
    for (int i = 0; i < colors; ++i) // distinct: the index sits in the low bits of green and blue
        set.push_back(ColorRef::rgb(int(random() % 256), int(random() % 8) << 5 | (i >> 8 & 31), i & 255));
    Surface picture(kWidth, kHeight);
    for (int p = 0; p < kWidth * kHeight; ++p)
        picture.setPixel(p % kWidth, p / kWidth, set[size_t(colors == kWidth * kHeight ? p : int(random() % uint32_t(colors)))]);
    return picture;
}

const Surface& Picture(int colors)
{
    static const Surface distinct = PictureOf(kWidth * kHeight);
    static const Surface thousand = PictureOf(1000);
    return colors == kWidth * kHeight ? distinct : thousand;
}

// The box sort step by step: Hoare's partition around the middle entry's key, recursing on both parts.
void StepByStepSort(std::vector<HistEntry>& histogram, int lo, int hi, Channel channel)
{
    if (lo >= hi)
        return;
    const auto key = [&](int e) {
        const HistEntry& entry = histogram[size_t(e)];
        return channel == Channel::Red ? entry.R : channel == Channel::Green ? entry.G : entry.B;
    };
    const int16_t pivot = key((lo + hi) / 2);
    int i = lo - 1, j = hi + 1;
    for (;;) {
        do
            ++i;
        while (key(i) < pivot);
        do
            --j;
        while (key(j) > pivot);
        if (i >= j)
            break;
        std::swap(histogram[size_t(i)], histogram[size_t(j)]);
    }
    StepByStepSort(histogram, lo, i - 1, channel);
    StepByStepSort(histogram, j + 1, hi, channel);
}

// One split step by step: the library's choice and cut (plain walks over the boxes and the box's
// entries) around the sort above.
bool StepByStepSplitBox(std::vector<HistEntry>& histogram, std::vector<ColorBox>& boxes)
{
    const BoxChoice choice = ChooseBox(histogram, boxes);
    if (choice.box < 0)
        return false;
    const ColorBox& box = boxes[size_t(choice.box)];
    StepByStepSort(histogram, box.First, box.First + box.Entries - 1, choice.channel);
    CutSortedBox(histogram, boxes, choice.box);
    return true;
}

// The reduction written straightforwardly: the histogram searched entry by entry, the box steps as
// written, every palette slot tried for every pixel.
void LinearReduceColors(Surface& picture, int N)
{
    PixelArray pixels;
    ReadPixels(picture, pixels);
    std::vector<HistEntry> histogram;
    for (const uint32_t p : pixels) {
        const int16_t r = int16_t(p >> 16 & 0xFF), g = int16_t(p >> 8 & 0xFF), b = int16_t(p & 0xFF);
        bool found = false;
        for (HistEntry& e : histogram) {
            if (e.R == r && e.G == g && e.B == b) {
                ++e.Count;
                found = true;
                break;
            }
        }
        if (!found)
            histogram.push_back(HistEntry{r, g, b, 1});
    }
    if (int(histogram.size()) <= N)
        return;
    std::vector<ColorBox> boxes{{0, int32_t(histogram.size()), int32_t(pixels.size())}};
    while (int(boxes.size()) < N && StepByStepSplitBox(histogram, boxes)) {
    }
    std::vector<HistEntry> palette(size_t(std::max(N, 1)));
    for (int j = 0; j < N; ++j) {
        const ColorBox& box = boxes[size_t(j)];
        for (int32_t e = box.First; e < box.First + box.Entries; ++e)
            if (histogram[size_t(e)].Count >= palette[size_t(j)].Count)
                palette[size_t(j)] = histogram[size_t(e)];
    }
    for (uint32_t& p : pixels) {
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        int best = 9999999, chosen = 0;
        for (int k = 0; k < N && best != 0; ++k) {
            const HistEntry& s = palette[size_t(k)];
            const int d = (g - s.G) * (g - s.G) + (r - s.R) * (r - s.R) + (b - s.B) * (b - s.B);
            if (d < best) {
                best = d;
                chosen = k;
            }
        }
        const HistEntry& s = palette[size_t(chosen)];
        p = uint32_t(s.R) << 16 | uint32_t(s.G) << 8 | uint32_t(s.B);
    }
    WritePixels(picture, pixels);
}

// The 256-colour writer with each pixel's colour searched entry by entry in the palette so far.
int32_t LinearSaveBmp256(const Surface& picture, const QString& path)
{
    std::vector<uint32_t> palette(256, 0);
    const int rowBytes = BmpRowBytes(kWidth, 8);
    QByteArray rows(rowBytes * kHeight, '\0');
    int used = 10;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t color = picture.pixel(x, y).toQRgb() & 0xFFFFFF;
            int index = 10;
            while (index < used && palette[size_t(index)] != color)
                ++index;
            if (index == used) {
                if (used > 245)
                    return kBmp256TooManyColors;
                palette[size_t(used++)] = color;
            }
            rows[(kHeight - 1 - y) * rowBytes + x] = char(index);
        }
    }
    return WriteFileReplacing(path, BmpFileBytes(kWidth, kHeight, 8, palette, rows)) ? -1 : kBmp256Written;
}

void ReduceArguments(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"colours", "N"});
    for (const int colors : {kWidth * kHeight, 1000})
        for (const int n : {256, 16})
            b->Args({colors, n});
    b->Unit(benchmark::kMicrosecond);
}

void BM_ReduceColors(benchmark::State& state)
{
    const Surface& source = Picture(int(state.range(0)));
    Surface picture;
    for (auto _ : state) {
        picture = source;
        ReduceColors(picture, picture, kWidth, kHeight, int16_t(state.range(1)));
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_ReduceColors)->Apply(ReduceArguments);

void BM_ReduceColorsLinear(benchmark::State& state)
{
    const Surface& source = Picture(int(state.range(0)));
    Surface picture = source, fast = source;
    LinearReduceColors(picture, int(state.range(1)));
    ReduceColors(fast, fast, kWidth, kHeight, int16_t(state.range(1)));
    if (!(picture == fast))
        state.SkipWithError("the straightforward version gives another picture");
    for (auto _ : state) {
        picture = source;
        LinearReduceColors(picture, int(state.range(1)));
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_ReduceColorsLinear)->Apply(ReduceArguments);

// A picture of 236 colours: the most the writer takes with the ten reserved entries.
Surface Picture236()
{
    Surface picture = Picture(1000);
    ReduceColors(picture, picture, kWidth, kHeight, 236);
    return picture;
}

void BM_SaveBmp256(benchmark::State& state)
{
    const Surface picture = Picture236();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.bmp"));
    for (auto _ : state) {
        const Bmp256Result result = SaveBmp256(picture, path, true);
        if (result.code != kBmp256Written)
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_SaveBmp256)->Unit(benchmark::kMicrosecond);

void BM_SaveBmp256Linear(benchmark::State& state)
{
    const Surface picture = Picture236();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.bmp"));
    for (auto _ : state) {
        if (LinearSaveBmp256(picture, path) != kBmp256Written)
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_SaveBmp256Linear)->Unit(benchmark::kMicrosecond);

// 1,000 pictures of one set: each of random pixels from its own 300 of the set's 3,000 colours;
// or, with `ownColours`, each from colours of its own (about 600 a picture, 600,000 in all), the
// hardest case for one palette of them all.
std::vector<Surface> PicturesOfASet(bool ownColours)
{
    if (ownColours) {
        std::vector<Surface> pictures;
        for (int i = 0; i < 1000; ++i)
            pictures.push_back(PictureOf(100 + i));
        return pictures;
    }
    std::mt19937 random{3000};
    std::vector<ColorRef> set;
    for (int i = 0; i < 3000; ++i)
        set.push_back(ColorRef(uint32_t(random()) & 0xFFFFFF));
    std::vector<Surface> pictures;
    for (int i = 0; i < 1000; ++i) {
        std::vector<ColorRef> own;
        for (int c = 0; c < 300; ++c)
            own.push_back(set[random() % set.size()]);
        Surface picture(kWidth, kHeight);
        for (int p = 0; p < kWidth * kHeight; ++p)
            picture.setPixel(p % kWidth, p / kWidth, own[random() % own.size()]);
        pictures.push_back(picture);
    }
    return pictures;
}

// One palette for 1,000 pictures (the median cut of all their colours together, every picture
// mapped onto it) beside 1,000 separate reductions of the same pictures, for N of 16 and 256, over
// pictures of one set (0) and pictures each of its own colours (1). Counter: shared_to_separate,
// the shared palette's time over the separate reductions' (the goal: 1 at most).
void BM_SharedPaletteAgainstSeparateReductions(benchmark::State& state)
{
    const std::vector<Surface> pictures = PicturesOfASet(state.range(1) != 0);
    const int16_t N = int16_t(state.range(0));
    double shared = 0;
    double separate = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        SharedColors colors;
        for (const Surface& picture : pictures)
            colors.add(picture);
        const std::vector<uint32_t> palette = colors.palette(N, PaletteQuality::Editor);
        for (const Surface& picture : pictures)
            benchmark::DoNotOptimize(MapOntoPalette(picture, palette));
        const double sharedTime = Seconds(start);
        start = std::chrono::steady_clock::now();
        for (const Surface& picture : pictures) {
            Surface reduced = picture;
            ReduceColors(reduced, reduced, kWidth, kHeight, N);
            benchmark::DoNotOptimize(reduced);
        }
        const double separateTime = Seconds(start);
        shared += sharedTime;
        separate += separateTime;
        state.SetIterationTime(sharedTime + separateTime);
    }
    state.counters["shared_ms"] = 1000 * shared / double(state.iterations());
    state.counters["separate_ms"] = 1000 * separate / double(state.iterations());
    state.counters["shared_to_separate"] = shared / separate;
}
BENCHMARK(BM_SharedPaletteAgainstSeparateReductions)->ArgNames({"N", "own_colours"})->ArgsProduct({{16, 256}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

} // namespace
