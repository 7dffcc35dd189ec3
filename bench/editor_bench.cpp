#include "editor/CanvasPainter.h"
#include "platform/PictureSize.h"
#include "companion/APIravlo.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kZoom = 8;

// Refreshes a zoom-8 canvas surface as the canvas window does, without a widget.
class CanvasHost : public PaintHost {
public:
    explicit CanvasHost(const Surface& view) : m_view(view) {}
    void RefreshCanvas(const PixelRect& r) override
    {
        APIravlo::E_COPYVIEW(m_view, canvas, kZoom, int16_t(r.left), int16_t(r.top), int16_t(r.right),
                             int16_t(r.bottom));
    }
    void ShowCurrentPoint(PicturePoint) override {}
    void ShowStartPoint(PicturePoint) override {}
    void PickColor(ColorRef) override {}

    Surface canvas{kPictureWidth * kZoom, kPictureHeight * kZoom, kBlack};

private:
    const Surface& m_view;
};

struct Editor {
    Surface view{kPictureWidth, kPictureHeight, kBlack};
    EditorBuffers buffers;
    EditorState state;
    APIravlo library;
    CanvasHost host{view};
    CanvasPainter painter{view, buffers, state, library, host};

    Editor()
    {
        CreateBuffers(buffers, view, kPictureWidth, kPictureHeight);
        state.paintColor = kWhite;
        state.transparency = 50;
    }
};

// One freehand segment of 8 picture pixels with the round size-3 brush: the stamp, the
// application through mask and previous stroke, and the magnified refresh of what changed.
void FreehandSegmentZoom8(benchmark::State& state)
{
    Editor e;
    e.state.tool = Tool::Pen;
    e.state.shape = Shape::Freehand;
    e.state.brushSize = 3;
    e.state.brushShape = BrushShape::Round;
    e.painter.MouseDown(1, {30, 40});
    int i = 0;
    for (auto _ : state) {
        // Back and forth across the same eight pixels, so the picture stays in range.
        e.painter.MouseMove(1, {(++i % 2) ? 38 : 30, 40});
        benchmark::DoNotOptimize(e.host.canvas);
    }
}
BENCHMARK(FreehandSegmentZoom8)->Unit(benchmark::kMicrosecond);

// A fill of the whole picture with its full refresh, alternating two colours.
void FillWholePictureZoom8(benchmark::State& state)
{
    Editor e;
    e.state.tool = Tool::Fill;
    e.state.transparency = 100;
    const ColorRef colors[] = {kWhite, kBlack};
    int i = 0;
    for (auto _ : state) {
        e.state.paintColor = colors[i++ % 2];
        e.painter.MouseDown(1, {37, 47});
        e.painter.MouseUp(1, {37, 47});
        benchmark::DoNotOptimize(e.host.canvas);
    }
}
BENCHMARK(FillWholePictureZoom8)->Unit(benchmark::kMicrosecond);

// The full refresh alone, to set beside the fill.
void WholeRefreshZoom8(benchmark::State& state)
{
    Editor e;
    for (auto _ : state) {
        e.host.RefreshCanvas({0, 0, kPictureWidth, kPictureHeight});
        benchmark::DoNotOptimize(e.host.canvas);
    }
}
BENCHMARK(WholeRefreshZoom8)->Unit(benchmark::kMicrosecond);

} // namespace
