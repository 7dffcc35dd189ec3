// The PNG writer beside optipng -o2 and zopflipng -m (lossless optimisers, from Debian's optipng
// and zopfli) run on the files the writer made before it chose colour types and encodings (8-bit
// RGB as Qt writes it), over the same pictures in the same run: the bytes of each, kind by kind,
// and the time each takes. The pictures are of every kind users keep: drawn figures in full
// colour, smooth, with grain and with noise in every channel, plain and noisy gradients, the same
// reduced to 256, 64 and 16 colours by the editor's reduction, and flat drawings of 2 to 16 colours.
#include "platform/PngLibrary.h"
#include "platform/ui/SurfaceImage.h"

#include "PictureKinds.h"
#include "RunProgram.h"
#include "Seconds.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <vector>

namespace {

// The writer's earlier file: every picture as 8-bit RGB, encoded by Qt.
void SaveEarlierStyle(const Surface& picture, const QString& path)
{
    QImage rgb = ImageOf(picture).convertToFormat(QImage::Format_RGB888);
    rgb.setDotsPerMeterX(3780);
    rgb.setDotsPerMeterY(3780);
    rgb.save(path, "PNG");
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

// A folder in memory where the machine has one: writing a small file to a disk that other work
// keeps busy takes anything from 0.02 to 2 ms, which would drown the encoding on both sides.
QString MemoryFolderTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? QStringLiteral("/dev/shm/ravlo-png-XXXXXX") : QDir::temp().filePath(QStringLiteral("ravlo-png-XXXXXX"));
}

// The pictures of every kind written twice into `dir` (in memory): ours/ by the writer and peer/
// as the writer made them before it chose colour types and encodings, for a peer to optimise.
struct PictureFiles {
    QTemporaryDir dir{MemoryFolderTemplate()};
    std::vector<PictureKind> kinds = PictureKinds();

    PictureFiles()
    {
        for (const char* folder : {"ours", "peer"})
            QDir(dir.path()).mkpath(QString::fromLatin1(folder));
    }
    QString name(const char* folder, size_t kind, size_t i) const
    {
        return dir.filePath(QStringLiteral("%1/%2_%3.png").arg(QString::fromLatin1(folder)).arg(kind).arg(i));
    }
    // Our files, and the time their encoding and writing took: as the peer's time counts its
    // reading, encoding and writing of each file.
    double writeOurs(bool& ok) const
    {
        const auto start = std::chrono::steady_clock::now();
        for (size_t k = 0; k < kinds.size(); ++k)
            for (size_t i = 0; i < kinds[k].pictures.size(); ++i)
                ok = WritePlainly(name("ours", k, i), PngLibrary::PngFileBytes(kinds[k].pictures[i], kWidth, kHeight)) && ok;
        return Seconds(start);
    }
    std::vector<QByteArray> writePeers() const
    {
        std::vector<QByteArray> paths;
        for (size_t k = 0; k < kinds.size(); ++k)
            for (size_t i = 0; i < kinds[k].pictures.size(); ++i) {
                SaveEarlierStyle(kinds[k].pictures[i], name("peer", k, i));
                paths.push_back(QFile::encodeName(name("peer", k, i)));
            }
        return paths;
    }
    // Per kind, our bytes over the peer's, and in all; how many of our files are larger.
    void count(benchmark::State& state, const char* peer) const
    {
        qint64 ours = 0, theirs = 0;
        int larger = 0;
        for (size_t k = 0; k < kinds.size(); ++k) {
            qint64 kindOurs = 0, kindTheirs = 0;
            for (size_t i = 0; i < kinds[k].pictures.size(); ++i) {
                kindOurs += SizeOf(name("ours", k, i));
                kindTheirs += SizeOf(name("peer", k, i));
                larger += SizeOf(name("ours", k, i)) > SizeOf(name("peer", k, i));
            }
            state.counters[kinds[k].name + "_to_" + peer] = double(kindOurs) / double(kindTheirs);
            ours += kindOurs;
            theirs += kindTheirs;
        }
        state.counters["our_bytes"] = double(ours);
        state.counters[std::string(peer) + "_bytes"] = double(theirs);
        state.counters[std::string("to_") + peer] = double(ours) / double(theirs);
        state.counters[std::string("files_larger_than_") + peer] = larger;
    }
};

// Our files beside optipng -o2's of the earlier-style files, one optipng process for all of them
// as one would run it on a folder. Our time is the encoding and the plain writing of the files,
// optipng's its start, reading, encoding and writing, both in a folder in memory; the durable save
// (DCSavetoPNG, which waits for the disk as every save does) is timed apart, on the disk.
// Counters: each kind's bytes over optipng's (the writer's goal: at most 1 for every kind), the
// bytes of each set, how many of our files are larger than optipng's, and the time per picture of
// each with their ratio (the goal: at most 0.2).
void BM_PngWriterAgainstOptipng(benchmark::State& state)
{
    const QString optipng = QStandardPaths::findExecutable(QStringLiteral("optipng"));
    if (optipng.isEmpty()) {
        state.SkipWithError("optipng is not installed (apt-get install optipng)");
        return;
    }
    const PictureFiles files;
    size_t pictures = 0;
    for (const PictureKind& kind : files.kinds)
        pictures += kind.pictures.size();
    double ours = 0;
    double peer = 0;
    double saved = 0;
    const QTemporaryDir onDisk;
    bool ok = onDisk.isValid();
    for (auto _ : state) {
        const double ourTime = files.writeOurs(ok);
        ours += ourTime;
        const auto start = std::chrono::steady_clock::now();
        for (size_t k = 0; k < files.kinds.size(); ++k)
            for (size_t i = 0; i < files.kinds[k].pictures.size(); ++i)
                ok = PngLibrary::DCSavetoPNG(files.kinds[k].pictures[i], kWidth, kHeight, onDisk.filePath(QStringLiteral("%1_%2.png").arg(k).arg(i))) && ok;
        saved += Seconds(start);
        std::vector<QByteArray> arguments{"-quiet", "-o2"};
        for (QByteArray& path : files.writePeers())
            arguments.push_back(std::move(path));
        const auto peerStart = std::chrono::steady_clock::now();
        ok = RunProgram(QFile::encodeName(optipng), arguments) && ok;
        const double peerTime = Seconds(peerStart);
        peer += peerTime;
        state.SetIterationTime(ourTime + peerTime);
    }
    if (!ok)
        state.SkipWithError("a write or optipng failed");
    files.count(state, "optipng");
    const double runs = double(state.iterations()) * double(pictures);
    state.counters["ours_ms_per_picture"] = 1000 * ours / runs;
    state.counters["optipng_ms_per_picture"] = 1000 * peer / runs;
    state.counters["time_to_optipng"] = ours / peer;
    state.counters["durable_save_ms_per_picture"] = 1000 * saved / runs;
}
BENCHMARK(BM_PngWriterAgainstOptipng)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// Our files beside zopflipng -m's (zopfli's much slower search for the smallest stream), sizes
// only: zopflipng takes about half a second a picture. Counters as above; the goal for `to_zopflipng`,
// over the whole set, is 1.03 at most.
void BM_PngWriterAgainstZopflipng(benchmark::State& state)
{
    const QString zopflipng = QStandardPaths::findExecutable(QStringLiteral("zopflipng"));
    if (zopflipng.isEmpty()) {
        state.SkipWithError("zopflipng is not installed (apt-get install zopfli)");
        return;
    }
    const PictureFiles files;
    bool ok = true;
    for (auto _ : state) {
        files.writeOurs(ok);
        for (const QByteArray& path : files.writePeers())
            ok = RunProgram(QFile::encodeName(zopflipng), {"-m", "-y", path, path}) && ok;
    }
    if (!ok)
        state.SkipWithError("a write or zopflipng failed");
    files.count(state, "zopflipng");
}
BENCHMARK(BM_PngWriterAgainstZopflipng)->Unit(benchmark::kSecond)->Iterations(1);

// The encoding alone, in memory, for each kind of picture.
void BM_PngFileBytes(benchmark::State& state)
{
    const PictureKind kind = PictureKinds()[size_t(state.range(0))];
    state.SetLabel(kind.name);
    size_t bytes = 0;
    for (auto _ : state)
        for (const Surface& picture : kind.pictures)
            bytes += size_t(PngLibrary::PngFileBytes(picture, kWidth, kHeight).size());
    state.SetItemsProcessed(state.iterations() * int64_t(kind.pictures.size()));
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_PngFileBytes)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

} // namespace
