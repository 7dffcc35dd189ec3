// The PNG writer beside optipng -o2 (a lossless optimiser) run on the files the writer made before
// it chose colour types and encodings (8-bit RGB as Qt writes it), over the same pictures in the same
// run: the bytes of each and the time each takes. The pictures are drawn figures as users keep them:
// full colour, reduced to 256 and 16 colours by the editor's reduction, and a few of 2 to 4 colours.
#include "imaging/BitmapOp.h"
#include "platform/PngLibrary.h"

#include "RunProgram.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <vector>

namespace {

constexpr int kWidth = 74;
constexpr int kHeight = 94;

// A figure of a few shapes over a gradient ground, smoothed: some hundreds of colours, or some
// thousands with a little grain.
Surface Figure(QRandomGenerator& random, bool grain)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const auto colour = [&] { return QColor::fromRgb(random.generate() | 0xFF000000u); };
    QLinearGradient ground(0, 0, 0, kHeight);
    ground.setColorAt(0, colour());
    ground.setColorAt(1, colour());
    p.fillRect(image.rect(), ground);
    for (int shape = 0; shape < 6; ++shape) {
        p.setPen(QPen(QColor(40, 36, 44), 1));
        p.setBrush(colour());
        const QRectF box(random.bounded(kWidth - 20), random.bounded(kHeight - 20), 10 + random.bounded(40), 10 + random.bounded(50));
        shape % 2 ? p.drawEllipse(box) : p.drawRoundedRect(box, 4, 4);
    }
    p.end();
    for (int y = 0; grain && y < kHeight; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int grain = int(random.bounded(7)) - 3;
            line[x] = qRgb(qBound(0, qRed(line[x]) + grain, 255), qBound(0, qGreen(line[x]) + grain, 255),
                           qBound(0, qBlue(line[x]) + grain, 255));
        }
    }
    return Surface::fromImage(image);
}

Surface Reduced(Surface picture, int16_t colours)
{
    ReduceColors(picture, picture, kWidth, kHeight, colours);
    return picture;
}

// 100 pictures: 30 full-colour (half of them grainy), the same reduced to 256 colours and to 16,
// and 10 of 2 to 4 colours.
std::vector<Surface> Pictures()
{
    QRandomGenerator random(24);
    std::vector<Surface> pictures;
    for (int i = 0; i < 30; ++i) {
        const Surface figure = Figure(random, i % 2 == 0);
        pictures.push_back(figure);
        pictures.push_back(Reduced(figure, 256));
        pictures.push_back(Reduced(figure, 16));
    }
    for (int i = 0; i < 10; ++i)
        pictures.push_back(Reduced(Figure(random, false), int16_t(2 + i % 3)));
    return pictures;
}

// The writer's earlier file: every picture as 8-bit RGB, encoded by Qt.
void SaveEarlierStyle(const Surface& picture, const QString& path)
{
    QImage rgb = picture.image().convertToFormat(QImage::Format_RGB888);
    rgb.setDotsPerMeterX(3780);
    rgb.setDotsPerMeterY(3780);
    rgb.save(path, "PNG");
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

qint64 SizeOf(const QString& path)
{
    return QFileInfo(path).size();
}

// Writes `bytes` to `path` plainly, without waiting for the disk.
bool WritePlainly(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Our files beside optipng -o2's of the earlier-style files, one optipng process for all of them
// as one would run it on a folder. Our time is the encoding in memory (optipng's includes reading
// and writing its files, a small part); the durable save (DCSavetoPNG, which waits for the disk
// as every save does) is timed apart.
// Counters: the bytes of each set, how many of our files are larger than optipng's, and the time
// per picture of each with their ratio (the writer's goal: at most 0.2).
void BM_PngWriterAgainstOptipng(benchmark::State& state)
{
    const QString optipng = QStandardPaths::findExecutable(QStringLiteral("optipng"));
    if (optipng.isEmpty()) {
        state.SkipWithError("optipng is not installed (apt-get install optipng)");
        return;
    }
    const std::vector<Surface> pictures = Pictures();
    QTemporaryDir dir;
    for (const char* folder : {"ours", "peer", "saved"})
        QDir(dir.path()).mkpath(QString::fromLatin1(folder));
    const auto name = [&](const char* folder, size_t i) {
        return dir.filePath(QString::fromLatin1(folder) + QStringLiteral("/p%1.png").arg(i));
    };
    double ours = 0;
    double peer = 0;
    double saved = 0;
    qint64 ourBytes = 0;
    qint64 peerBytes = 0;
    int larger = 0;
    bool ok = true;
    for (auto _ : state) {
        std::vector<QByteArray> files(pictures.size());
        auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < pictures.size(); ++i)
            files[i] = PngLibrary::PngFileBytes(pictures[i], kWidth, kHeight);
        const double ourTime = Seconds(start);
        ours += ourTime;
        for (size_t i = 0; i < pictures.size(); ++i)
            ok = WritePlainly(name("ours", i), files[i]) && ok;
        start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < pictures.size(); ++i)
            ok = PngLibrary::DCSavetoPNG(pictures[i], kWidth, kHeight, name("saved", i)) && ok;
        saved += Seconds(start);
        std::vector<QByteArray> arguments{"-quiet", "-o2"};
        for (size_t i = 0; i < pictures.size(); ++i) {
            SaveEarlierStyle(pictures[i], name("peer", i));
            arguments.push_back(QFile::encodeName(name("peer", i)));
        }
        start = std::chrono::steady_clock::now();
        ok = RunProgram(QFile::encodeName(optipng), arguments) && ok;
        const double peerTime = Seconds(start);
        peer += peerTime;
        ourBytes = peerBytes = larger = 0;
        for (size_t i = 0; i < pictures.size(); ++i) {
            ourBytes += SizeOf(name("ours", i));
            peerBytes += SizeOf(name("peer", i));
            larger += SizeOf(name("ours", i)) > SizeOf(name("peer", i));
        }
        state.SetIterationTime(ourTime + peerTime);
    }
    if (!ok)
        state.SkipWithError("a write or optipng failed");
    const double runs = double(state.iterations()) * double(pictures.size());
    state.counters["ours_ms_per_picture"] = 1000 * ours / runs;
    state.counters["optipng_ms_per_picture"] = 1000 * peer / runs;
    state.counters["time_to_optipng"] = ours / peer;
    state.counters["durable_save_ms_per_picture"] = 1000 * saved / runs;
    state.counters["our_bytes"] = double(ourBytes);
    state.counters["optipng_bytes"] = double(peerBytes);
    state.counters["files_larger_than_optipng"] = larger;
}
BENCHMARK(BM_PngWriterAgainstOptipng)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// The encoding alone, in memory, for each kind of picture.
void BM_PngFileBytes(benchmark::State& state)
{
    const std::vector<Surface> pictures = Pictures();
    const size_t first = size_t(state.range(0));
    size_t bytes = 0;
    for (auto _ : state)
        for (size_t i = first; i < 90; i += 3)
            bytes += size_t(PngLibrary::PngFileBytes(pictures[i], kWidth, kHeight).size());
    state.SetItemsProcessed(state.iterations() * 30);
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_PngFileBytes)->ArgName("full_256_16")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
