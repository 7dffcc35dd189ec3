// The tool's best-quality reduction beside pngquant --nofs (Debian's pngquant) and ImageMagick's
// -colors (+dither), over the same full-colour pictures in the same run: the mean squared error of
// each (the squared distance between a pixel's colour and its reduced colour, over all pixels) and
// the time each takes, with the editor's median cut beside them. Debian's pngquant spreads its work
// over every core (OpenMP), so its time is taken twice: held to one thread, beside the reduction
// alone on one thread, and on every core, beside ravlo-tool converting the folder (its own workers,
// reading and writing the PNG files as pngquant does).
#include "PictureKinds.h"
#include "platform/ui/SurfaceImage.h"
#include "RunProgram.h"
#include "Seconds.h"
#include "imaging/BitmapOp.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <vector>

namespace {

double SquaredError(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += (qRed(p) - qRed(q)) * (qRed(p) - qRed(q)) + (qGreen(p) - qGreen(q)) * (qGreen(p) - qGreen(q))
                   + (qBlue(p) - qBlue(q)) * (qBlue(p) - qBlue(q));
        }
    return sum;
}

std::vector<Surface> FullColourPictures()
{
    std::vector<Surface> pictures;
    const std::vector<PictureKind> kinds = PictureKinds();
    for (size_t k = 0; k < kFullColourKinds; ++k)
        pictures.insert(pictures.end(), kinds[k].pictures.begin(), kinds[k].pictures.end());
    return pictures;
}

// Sets an environment variable for as long as it lives, and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value) : m_name(name), m_was(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(m_name, value);
    }
    ~ScopedEnvironment() { m_had ? (void)qputenv(m_name, m_was) : (void)qunsetenv(m_name); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    QByteArray m_was;
    bool m_had;
};

// A peer run once over the pictures' PNG files as one would run it on a folder; its mean squared
// error and its time.
struct PeerResult {
    double error = 0;
    double seconds = 0;
    bool ok = false;
};

PeerResult RunPeer(const QByteArray& program, std::vector<QByteArray> arguments, const QTemporaryDir& dir,
                   const std::vector<Surface>& pictures, const QString& suffix)
{
    for (size_t i = 0; i < pictures.size(); ++i)
        arguments.push_back(QFile::encodeName(dir.filePath(QStringLiteral("p%1.png").arg(i))));
    PeerResult result;
    const auto start = std::chrono::steady_clock::now();
    result.ok = RunProgram(program, arguments);
    result.seconds = Seconds(start);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const QImage reduced(dir.filePath(QStringLiteral("p%1%2").arg(i).arg(suffix)));
        result.ok = result.ok && !reduced.isNull();
        if (!reduced.isNull())
            result.error += SquaredError(ImageOf(pictures[i]), reduced.convertToFormat(QImage::Format_RGB32));
    }
    result.error /= double(pictures.size()) * kWidth * kHeight;
    return result;
}

// Counters: the mean squared error of the editor's median cut, of the best quality, of pngquant
// and of ImageMagick; the best quality's error and time over pngquant's, each on one thread (the
// goals: at most 1); ravlo-tool's time for the folder over pngquant's on every core.
void BM_BestReductionAgainstPngquant(benchmark::State& state)
{
    const QString pngquant = QStandardPaths::findExecutable(QStringLiteral("pngquant"));
    const QString magick = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (pngquant.isEmpty() || magick.isEmpty()) {
        state.SkipWithError("pngquant or ImageMagick is not installed (apt-get install pngquant imagemagick)");
        return;
    }
    const int16_t N = int16_t(state.range(0));
    const std::vector<Surface> pictures = FullColourPictures();
    QTemporaryDir dir;
    for (size_t i = 0; i < pictures.size(); ++i)
        ImageOf(pictures[i]).save(dir.filePath(QStringLiteral("p%1.png").arg(i)), "PNG");
    QTemporaryDir source, target; // the pictures alone, for the tool to convert as a folder
    for (size_t i = 0; i < pictures.size(); ++i)
        ImageOf(pictures[i]).save(source.filePath(QStringLiteral("p%1.png").arg(i)), "PNG");
    static const QByteArray tool = ToolPath();
    double editorError = 0, bestError = 0, bestSeconds = 0, toolSeconds = 0;
    bool toolOk = true;
    PeerResult quant, quantAllCores, magic;
    for (auto _ : state) {
        editorError = bestError = 0;
        for (const Surface& picture : pictures) {
            Surface editor = picture;
            ReduceColors(picture, editor, kWidth, kHeight, N);
            editorError += SquaredError(ImageOf(picture), ImageOf(editor));
        }
        const auto start = std::chrono::steady_clock::now();
        std::vector<Surface> best;
        for (const Surface& picture : pictures)
            best.push_back(ReduceColorsBest(picture, N));
        const double seconds = Seconds(start);
        bestSeconds += seconds;
        for (size_t i = 0; i < pictures.size(); ++i)
            bestError += SquaredError(ImageOf(pictures[i]), ImageOf(best[i]));
        const std::vector<QByteArray> quantArguments{"--nofs", "--force", "--ext", ".q.png", QByteArray::number(N)};
        {
            const ScopedEnvironment oneThread("OMP_NUM_THREADS", "1");
            quant = RunPeer(QFile::encodeName(pngquant), quantArguments, dir, pictures, QStringLiteral(".q.png"));
        }
        quantAllCores = RunPeer(QFile::encodeName(pngquant), quantArguments, dir, pictures, QStringLiteral(".q.png"));
        toolSeconds += SecondsOf([&] {
            toolOk = RunProgram(tool, {"convert", "--quiet", "--colors", QByteArray::number(N), "--quality", "best", "--to", "png",
                                       QFile::encodeName(source.path()), QFile::encodeName(target.path())})
                     && toolOk;
        });
        // ImageMagick runs once a picture, so its time would be mostly process starts: only its
        // error counts.
        magic.error = 0;
        magic.ok = true;
        for (size_t i = 0; i < pictures.size(); ++i) {
            const QByteArray in = QFile::encodeName(dir.filePath(QStringLiteral("p%1.png").arg(i)));
            const QByteArray out = QFile::encodeName(dir.filePath(QStringLiteral("p%1.m.png").arg(i)));
            magic.ok = RunProgram(QFile::encodeName(magick), {in, "+dither", "-colors", QByteArray::number(N), out}) && magic.ok;
            magic.error += SquaredError(ImageOf(pictures[i]), QImage(QFile::decodeName(out)).convertToFormat(QImage::Format_RGB32));
        }
        magic.error /= double(pictures.size()) * kWidth * kHeight;
        state.SetIterationTime(seconds + quant.seconds);
    }
    if (!quant.ok || !quantAllCores.ok || !magic.ok || !toolOk)
        state.SkipWithError("pngquant, ImageMagick or ravlo-tool failed");
    const double pixels = double(pictures.size()) * kWidth * kHeight;
    state.counters["editor_error"] = editorError / pixels;
    state.counters["best_error"] = bestError / pixels;
    state.counters["pngquant_error"] = quant.error;
    state.counters["imagemagick_error"] = magic.error;
    state.counters["error_to_pngquant"] = bestError / pixels / quant.error;
    state.counters["best_ms_per_picture"] = 1000 * bestSeconds / double(state.iterations()) / double(pictures.size());
    state.counters["pngquant_ms_per_picture"] = 1000 * quant.seconds / double(pictures.size());
    state.counters["time_to_pngquant"] = bestSeconds / double(state.iterations()) / quant.seconds;
    const double toolSecondsEach = toolSeconds / double(state.iterations());
    state.counters["pngquant_all_cores_ms_per_picture"] = 1000 * quantAllCores.seconds / double(pictures.size());
    state.counters["tool_ms_per_picture"] = 1000 * toolSecondsEach / double(pictures.size());
    state.counters["tool_to_pngquant_all_cores"] = toolSecondsEach / quantAllCores.seconds;
}
BENCHMARK(BM_BestReductionAgainstPngquant)->ArgName("N")->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

} // namespace
