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

// 100 pictures of 74 x 94: BMP and PNG, from a few colours to a few thousand.
struct Pictures {
    QTemporaryDir dir;
    QByteArray source;
    QByteArray target;
    std::vector<QByteArray> names;

    Pictures()
    {
        QDir(dir.path()).mkpath(QStringLiteral("src"));
        QDir(dir.path()).mkpath(QStringLiteral("dest"));
        source = QFile::encodeName(dir.filePath(QStringLiteral("src")));
        target = QFile::encodeName(dir.filePath(QStringLiteral("dest")));
        QRandomGenerator random(14);
        for (int i = 0; i < kPictures; ++i) {
            const int colours = i % 4 == 0 ? 4000 : 8 << (i % 6);
            std::vector<QRgb> palette;
            for (int c = 0; c < colours; ++c)
                palette.push_back(random.generate() | 0xFF000000u);
            QImage image(74, 94, QImage::Format_RGB32);
            for (int y = 0; y < 94; ++y)
                for (int x = 0; x < 74; ++x)
                    image.setPixel(x, y, palette[random.bounded(colours)]);
            const QByteArray name = QByteArray("p") + QByteArray::number(i) + (i % 3 == 0 ? ".png" : ".bmp");
            image.save(QString::fromUtf8(source + '/' + name), i % 3 == 0 ? "PNG" : "BMP");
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
        batch += SecondsOf([&] { return Run({"convert", pictures.source, pictures.target}); }, ok);
        single += SecondsOf([&] {
            bool all = true;
            for (const QByteArray& name : pictures.names)
                all = Run({"convert", pictures.source + '/' + name, pictures.target + '/' + name}) && all;
            return all;
        }, ok);
        state.SetIterationTime(batch + single);
    }
    if (!ok)
        state.SkipWithError("ravlo-tool failed");
    const double runs = double(state.iterations()) * kPictures;
    state.counters["batch_ms_per_picture"] = 1000 * batch / runs;
    state.counters["process_ms_per_picture"] = 1000 * single / runs;
    state.counters["batch_to_process"] = batch / single; // the batch should stay at 0.2 or below
}
BENCHMARK(BM_BatchAgainstProcessPerPicture)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace
