#include "companion/APIravlo.h"
#include "platform/ReplacingFile.h"
#include "platform/ReplacingFileGroup.h"
#include "platform/Surface.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A picture with a black ring, so fills and repaints have an edge to follow.
Surface ringPicture(int w, int h)
{
    // For 74 x 94 the integer divisions give margins of 9 and 11, so the ring's box runs from (9,
    // 11) to (65, 83).
    Surface s(w, h, kWhite);
    s.ellipseOutline(w / 8, h / 8, w - w / 8, h - h / 8, kBlack);
    return s;
}

void FloodFillWholeSurface(benchmark::State& state)
{
    const int side = int(state.range(0));
    Surface s(side, side, kWhite);
    ColorRef colors[] = {kWhite, kBlack};
    int i = 0;
    for (auto _ : state) {
        // The two colours swap places on every pass, white and black first, then black and white,
        // to follow the colour the last fill left.
        s.floodFillSurface(0, 0, colors[i % 2], colors[(i + 1) % 2]);
        ++i;
        benchmark::DoNotOptimize(s);
    }
    // Items are pixels, so the rates for the two sizes compare directly: side 94 counts 8,836 a
    // pass.
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(FloodFillWholeSurface)->Arg(94)->Arg(1000);

void EllipseFilledPicture(benchmark::State& state)
{
    Surface s(74, 94, kWhite);
    for (auto _ : state) {
        s.ellipseFilled(0, 0, 74, 94, kBlack, kWhite);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(EllipseFilledPicture);

void SetBackColorRepaint(benchmark::State& state)
{
    Surface s = ringPicture(74, 94);
    const ColorRef colors[] = {ColorRef(0x0000FF), ColorRef(0x00FF00)};
    APIravlo library;
    int i = 0;
    for (auto _ : state) {
        library.E_SETBACKCOLOR(s, colors[i++ % 2], int16_t(state.range(0)));
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(SetBackColorRepaint)->Arg(0)->Arg(1);

void CopyViewWholeCanvas(benchmark::State& state)
{
    const Surface view = ringPicture(74, 94);
    Surface canvas(74 * 8, 94 * 8, kWhite);
    for (auto _ : state) {
        APIravlo::E_COPYVIEW(view, canvas, 8, 0, 0, 74, 94);
        benchmark::DoNotOptimize(canvas);
    }
}
BENCHMARK(CopyViewWholeCanvas);

// What the whole-canvas copy is measured against: one plain copy of the zoom-8 canvas's bytes.
void MemcpyCanvasBytes(benchmark::State& state)
{
    const std::vector<uint32_t> from(size_t(74 * 8) * size_t(94 * 8), 0xFF123456u);
    std::vector<uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as read, so the memcpy must really store them
        // on each pass.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MemcpyCanvasBytes);

// A batch of that many small files written into one group and put in place: each file's part of
// the time stays the same however many the group collects (its sweeps and its limit of open
// files cost the same at every file).
void GroupWritesAndPlaces(benchmark::State& state)
{
    const int files = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        state.ResumeTiming();
        ReplacingFileGroup group;
        for (int i = 0; i < files; ++i)
            WriteWholeFile(dir.filePath(QStringLiteral("%1.bin").arg(i)), "picture", &group);
        benchmark::DoNotOptimize(group.place());
        state.PauseTiming();
        dir.remove();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(GroupWritesAndPlaces)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace
