// ravlo-tool's batch convert against one ravlo-tool process per picture, over the same 100
// pictures in the same run: the batch's cost per picture, the single process's, and their ratio.
#include "RunProgram.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <vector>

namespace {

constexpr int kPictures = 100;

// The built ravlo-tool beside this benchmark.
QByteArray ToolPath()
{
    return QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2)
                             + QStringLiteral("/ravlo-tool"));
}

// Runs the tool with its output thrown away; true when it exits 0.
bool Run(const std::vector<QByteArray>& arguments)
{
    static const QByteArray tool = ToolPath();
    return RunProgram(tool, arguments);
}

// `count` pictures of 74 x 94, from a few colours to a few thousand: BMP and PNG, or all of the
// one format `only` names.
struct Pictures {
    QTemporaryDir dir;
    QByteArray source;
    QByteArray target;
    std::vector<QByteArray> names;

    explicit Pictures(int count = kPictures, const char* only = nullptr)
    {
        QDir(dir.path()).mkpath(QStringLiteral("src"));
        QDir(dir.path()).mkpath(QStringLiteral("dest"));
        source = QFile::encodeName(dir.filePath(QStringLiteral("src")));
        target = QFile::encodeName(dir.filePath(QStringLiteral("dest")));
        QRandomGenerator random(14);
        for (int i = 0; i < count; ++i) {
            const int colours = i % 4 == 0 ? 4000 : 8 << (i % 6);
            std::vector<QRgb> palette;
            for (int c = 0; c < colours; ++c)
                palette.push_back(random.generate() | 0xFF000000u);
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

double SecondsOf(const std::function<bool()>& work, bool& ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = work() && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
