// The save commands from the command to the file on disk, beside the writes they make, to show
// what the command's own work (the format from the extension or the dialog's type, the target
// name, the duplicate check that lists the folder) adds.

#include "imaging/SaveCommands.h"
#include "imaging/BmpFile.h"
#include "imaging/WriteFailure.h"
#include "imaging/bmp256Save.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A 74 x 94 picture of `colors` distinct colours, each pixel taking them in turn.
Surface PictureOf(int colors)
{
    Surface picture(74, 94);
    for (int p = 0; p < 74 * 94; ++p) {
        const int c = p % colors;
        picture.setPixel(p % 74, p / 74, ColorRef::rgb(c & 255, c >> 8, 255 - (c & 255)));
    }
    return picture;
}

// 236 colours are written in 256-colour form, 237 in full colour.
void ColorCounts(benchmark::internal::Benchmark* b)
{
    b->ArgName("colors")->Arg(236)->Arg(237);
}

// A folder of a few dozen pictures, as a save-as target usually is, so the duplicate check has a
// listing to read.
struct TargetFolder {
    QTemporaryDir dir;
    TargetFolder()
    {
        const Surface other = PictureOf(2);
        for (int i = 0; i < 40; ++i)
            SaveOver(other, QFile::encodeName(dir.filePath(QStringLiteral("p%1.bmp").arg(i))));
    }
};

void BM_SaveCommand(benchmark::State& state)
{
    const Surface picture = PictureOf(int(state.range(0)));
    TargetFolder folder;
    const QByteArray path = QFile::encodeName(folder.dir.filePath(QStringLiteral("pic.bmp")));
    for (auto _ : state) {
        const std::optional<SaveOutcome> outcome = SaveOver(picture, path);
        if (!outcome || outcome->savedAs == nullptr)
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_SaveCommand)->Apply(ColorCounts)->Unit(benchmark::kMicrosecond);

// Over an existing file, so the duplicate question is asked (and answered at once) every time.
void BM_SaveAsCommand(benchmark::State& state)
{
    const Surface picture = PictureOf(int(state.range(0)));
    TargetFolder folder;
    const SaveAnswer answer{folder.dir.filePath(QStringLiteral("p7.png")), 1};
    for (auto _ : state) {
        const SaveAsResult result = SaveUnderName(picture, answer, QFile::encodeName(answer.path), [] { return true; });
        if (result.outcome.savedAs == nullptr)
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_SaveAsCommand)->Apply(ColorCounts)->Unit(benchmark::kMicrosecond);

// The writes alone: the 256-colour writer, and for too many colours its refusal and the full-colour file.
void BM_SaveWritesOnly(benchmark::State& state)
{
    const Surface picture = PictureOf(int(state.range(0)));
    TargetFolder folder;
    const QString path = folder.dir.filePath(QStringLiteral("pic.bmp"));
    for (auto _ : state) {
        if (SaveBmp256(picture, path, true).code == kBmp256Written)
            continue;
        if (WriteFileReplacing(path, FullColorBmpBytes(picture)))
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_SaveWritesOnly)->Apply(ColorCounts)->Unit(benchmark::kMicrosecond);

} // namespace
