// ravlo-tool's batch convert against one ravlo-tool process per picture, over the same 100
// pictures in the same run: the batch's cost per picture, the single process's, and their ratio.
#include "RunProgram.h"
#include "Seconds.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr int kPictures = 100;

// Runs the tool with its output thrown away; true when it exits 0.
bool Run(const std::vector<QByteArray>& arguments)
{
    static const QByteArray tool = ToolPath();
    return RunProgram(tool, arguments);
}

// How the pictures' colours relate: each of its own random colours, or all drawn from one set's
// 3,000 colours (300 a picture), as the pictures of one game or card set are.
enum class Colours { OwnEach, OfOneSet };

// `count` pictures of 74 x 94, from a few colours to a few thousand: BMP and PNG, or all of the
// one format `only` names.
struct Pictures {
    QTemporaryDir dir;
    QByteArray source;
    QByteArray target;
    std::vector<QByteArray> names;

    explicit Pictures(int count = kPictures, const char* only = nullptr, Colours kind = Colours::OwnEach)
    {
        QDir(dir.path()).mkpath(QStringLiteral("src"));
        QDir(dir.path()).mkpath(QStringLiteral("dest"));
        source = QFile::encodeName(dir.filePath(QStringLiteral("src")));
        target = QFile::encodeName(dir.filePath(QStringLiteral("dest")));
        QRandomGenerator random(14);
        std::vector<QRgb> set;
        for (int c = 0; kind == Colours::OfOneSet && c < 3000; ++c)
            set.push_back(random.generate() | 0xFF000000u);
        for (int i = 0; i < count; ++i) {
            const int colours = kind == Colours::OfOneSet ? 300 : i % 4 == 0 ? 4000 : 8 << (i % 6);
            std::vector<QRgb> palette;
            for (int c = 0; c < colours; ++c)
                palette.push_back(kind == Colours::OfOneSet ? set[random.bounded(3000)] : random.generate() | 0xFF000000u);
            QImage image(74, 94, QImage::Format_RGB32);
            for (int y = 0; y < 94; ++y)
                for (int x = 0; x < 74; ++x)
                    image.setPixel(x, y, palette[random.bounded(colours)]);
            const char* format = only ? only : i % 3 == 0 ? "png" : "bmp";
            const QByteArray name = QByteArray("p") + QByteArray::number(i) + '.' + format;
            image.save(QString::fromUtf8(source + '/' + name), format);
            names.push_back(name);
        }
    }
};

// The seconds `work` takes; `ok` stays true only while every work succeeds.
double SecondsOf(const std::function<bool()>& work, bool& ok)
{
    return ::SecondsOf([&] { ok = work() && ok; });
}

void BM_BatchAgainstProcessPerPicture(benchmark::State& state)
{
    const Pictures pictures;
    double batch = 0;
    double single = 0;
    bool ok = true;
    for (auto _ : state) {
        const double batchTime = SecondsOf([&] { return Run({"convert", pictures.source, pictures.target}); }, ok);
        const double singleTime = SecondsOf([&] {
            bool all = true;
            for (const QByteArray& name : pictures.names)
                all = Run({"convert", pictures.source + '/' + name, pictures.target + '/' + name}) && all;
            return all;
        }, ok);
        batch += batchTime;
        single += singleTime;
        state.SetIterationTime(batchTime + singleTime);
    }
    if (!ok)
        state.SkipWithError("ravlo-tool failed");
    const double runs = double(state.iterations()) * kPictures;
    state.counters["batch_ms_per_picture"] = 1000 * batch / runs;
    state.counters["process_ms_per_picture"] = 1000 * single / runs;
    state.counters["batch_to_process"] = batch / single; // the batch should stay at 0.2 or below
}
BENCHMARK(BM_BatchAgainstProcessPerPicture)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// A batch of 1,000 PNG pictures to BMP beside ImageMagick's mogrify doing the same in one process
// (from Debian's imagemagick; the benchmark skips without it). Our batch keeps every file on the
// disk before it says done; mogrify does not wait for the disk.
void BM_BatchAgainstMogrify(benchmark::State& state)
{
    const QString mogrify = QStandardPaths::findExecutable(QStringLiteral("mogrify"));
    if (mogrify.isEmpty()) {
        state.SkipWithError("mogrify is not installed (apt-get install imagemagick)");
        return;
    }
    const Pictures pictures(1000, "png");
    QDir(pictures.dir.path()).mkpath(QStringLiteral("peer"));
    const QByteArray peer = QFile::encodeName(pictures.dir.filePath(QStringLiteral("peer")));
    std::vector<QByteArray> peerArguments{"-path", peer, "-format", "bmp"};
    for (const QByteArray& name : pictures.names)
        peerArguments.push_back(pictures.source + '/' + name);
    double ours = 0;
    double theirs = 0;
    bool ok = true;
    for (auto _ : state) {
        const double ourTime = SecondsOf([&] { return Run({"convert", "--to", "bmp", pictures.source, pictures.target}); }, ok);
        const double theirTime = SecondsOf([&] { return RunProgram(QFile::encodeName(mogrify), peerArguments); }, ok);
        ours += ourTime;
        theirs += theirTime;
        state.SetIterationTime(ourTime + theirTime);
    }
    if (!ok)
        state.SkipWithError("ravlo-tool or mogrify failed");
    const double runs = double(state.iterations());
    state.counters["batch_ms"] = 1000 * ours / runs;
    state.counters["mogrify_ms"] = 1000 * theirs / runs;
    state.counters["batch_to_mogrify"] = ours / theirs;
}
BENCHMARK(BM_BatchAgainstMogrify)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

namespace {

// One shared palette of 256 colours for a folder of 1,000 or 10,000 PNG pictures, written as
// 8-bit BMPs, beside ImageMagick doing the same (its palette of all the pictures together, then
// every picture remapped onto it without dithering, in two processes): the time and the peak
// memory of each. The pictures are of one set (their colours drawn from 3,000) or each of its own
// colours (as many as 4,000 apiece, the hardest case). Our batch keeps only the colours' table
// and a group of files in memory, so its peak grows with the distinct colours, not with the
// pictures (the goals: at most 100 MB for 50,000 pictures and at most ImageMagick's time).
// Debian's ImageMagick policy refuses 10,000 pictures at once; the run then says so and gives
// our figures alone.
void BM_SharedPaletteMemory(benchmark::State& state)
{
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty()) {
        state.SkipWithError("ImageMagick is not installed (apt-get install imagemagick)");
        return;
    }
    const Pictures pictures(int(state.range(0)), "png", state.range(1) ? Colours::OfOneSet : Colours::OwnEach);
    QDir(pictures.dir.path()).mkpath(QStringLiteral("peer"));
    const QByteArray palette = QFile::encodeName(pictures.dir.filePath(QStringLiteral("palette.png")));
    std::vector<QByteArray> files;
    for (const QByteArray& name : pictures.names)
        files.push_back(pictures.source + '/' + name);
    // ImageMagick's palette of all the pictures: one picture of them in rows (a single row would
    // pass the width its policy allows).
    std::vector<QByteArray> paletteArguments;
    const size_t perRow = size_t(std::ceil(std::sqrt(double(files.size()))));
    for (size_t first = 0; first < files.size(); first += perRow) {
        paletteArguments.push_back("(");
        paletteArguments.insert(paletteArguments.end(), files.begin() + std::ptrdiff_t(first),
                                files.begin() + std::ptrdiff_t(std::min(files.size(), first + perRow)));
        paletteArguments.push_back("+append");
        paletteArguments.push_back(")");
    }
    for (const char* a : {"-append", "+dither", "-colors", "256", "-unique-colors"})
        paletteArguments.push_back(a);
    paletteArguments.push_back(palette);
    std::vector<QByteArray> remapArguments = files;
    for (const QByteArray& a : {QByteArray("+dither"), QByteArray("-remap"), palette,
                                QFile::encodeName(pictures.dir.filePath(QStringLiteral("peer/p%d.bmp")))})
        remapArguments.push_back(a);
    static const QByteArray tool = ToolPath();
    double ours = 0, theirs = 0;
    long ourPeak = 0, theirPeak = 0;
    bool ok = true, peerOk = true;
    for (auto _ : state) {
        long peak = 0;
        const double ourTime = SecondsOf([&] {
            return RunProgramMeasured(tool, {"convert", "--colors", "256", "--shared", pictures.source, pictures.target}, peak);
        }, ok);
        ourPeak = std::max(ourPeak, peak);
        long palettepeak = 0, remapPeak = 0;
        const double theirTime = SecondsOf([&] {
            return RunProgramMeasured(QFile::encodeName(convert), paletteArguments, palettepeak)
                   && RunProgramMeasured(QFile::encodeName(convert), remapArguments, remapPeak);
        }, peerOk);
        theirPeak = std::max({theirPeak, palettepeak, remapPeak});
        ours += ourTime;
        theirs += theirTime;
        state.SetIterationTime(ourTime + theirTime);
    }
    if (!ok)
        state.SkipWithError("ravlo-tool failed");
    const double runs = double(state.iterations());
    state.counters["shared_ms"] = 1000 * ours / runs;
    state.counters["shared_peak_MB"] = double(ourPeak) / 1024;
    if (!peerOk) {
        state.SetLabel("ImageMagick refused (its resource policy)");
        return;
    }
    state.counters["imagemagick_ms"] = 1000 * theirs / runs;
    state.counters["time_to_imagemagick"] = ours / theirs;
    state.counters["imagemagick_peak_MB"] = double(theirPeak) / 1024;
}
BENCHMARK(BM_SharedPaletteMemory)->ArgNames({"pictures", "one_set"})->ArgsProduct({{1000, 10000}, {1, 0}})->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace
