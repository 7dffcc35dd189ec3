// Drawing a thumbnail box from a 74 x 94 picture, beside drawing one from a small file whose header
// claims 65,536 more rows (or a PNG claiming 2,000): whatever a file claims, a box costs about the same.
#include "browser/myModule.h"
#include "imaging/PictureFormat.h"
#include "platform/PictureSize.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

QByteArray PictureBytes(int width, int height, const char* format)
{
    // Indexed pixels take one byte each, so a BMP row of 74 is padded to 76 bytes; the fill below
    // sets palette index 0, not black.
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable({qRgb(200, 180, 90), qRgb(20, 40, 60)});
    image.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray ClaimingTaller(QByteArray bmp, uint32_t extraRows)
{
    // A BMP keeps its height as a little-endian 32-bit field at offset 22. With 65,536 extra rows
    // it becomes 65,630, written as the bytes 5E 00 01 00; the pixel data is left alone, so the
    // header claims more rows than the file holds.
    const uint32_t height = 94 + extraRows;
    for (int i = 0; i < 4; ++i)
        bmp[22 + i] = char(height >> (8 * i) & 0xFF);
    return bmp;
}

void LoadBox(benchmark::State& state, const QByteArray& bytes, const char* name)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        state.SkipWithError("cannot write the picture");
    // Closing flushes the buffered bytes, so the loop below reads the complete file.
    file.close();
    Surface box(kPictureWidth, kPictureHeight, kWhite);
    BytePath picture(QFile::encodeName(path));
    for (auto _ : state) {
        // The clear is inside the timed loop, so each figure covers both clearing the box and
        // loading the picture into it.
        ClearBox(box);
        benchmark::DoNotOptimize(LoadPictureToBox(box, picture));
    }
    state.counters["file bytes"] = double(bytes.size());
}

void BM_LoadBox74x94Bmp(benchmark::State& state)
{
    LoadBox(state, PictureBytes(74, 94, "BMP"), "a.bmp");
}
BENCHMARK(BM_LoadBox74x94Bmp)->Unit(benchmark::kMicrosecond);

void BM_LoadBoxBmpClaiming65536MoreRows(benchmark::State& state)
{
    LoadBox(state, ClaimingTaller(PictureBytes(74, 94, "BMP"), 65536), "a.bmp");
}
BENCHMARK(BM_LoadBoxBmpClaiming65536MoreRows)->Unit(benchmark::kMicrosecond);

void BM_LoadBox74x94Png(benchmark::State& state)
{
    LoadBox(state, PictureBytes(74, 94, "PNG"), "a.png");
}
BENCHMARK(BM_LoadBox74x94Png)->Unit(benchmark::kMicrosecond);

void BM_LoadBoxPng74x2000(benchmark::State& state)
{
    // These 2,000 rows are really encoded in the file, unlike those the patched BMP claims.
    LoadBox(state, PictureBytes(74, 2000, "PNG"), "a.png");
}
BENCHMARK(BM_LoadBoxPng74x2000)->Unit(benchmark::kMicrosecond);

} // namespace
