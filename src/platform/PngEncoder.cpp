#include "platform/PngEncoder.h"

#include "platform/ColorIndex.h"
#include "platform/PngLibrary.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>
#include <libdeflate.h>
#include <zlib.h>

namespace PngLibrary {

namespace {

// The picture in one form a PNG file can hold it: with a palette (red, green, blue) and rows of
// palette numbers packed at the smallest depth that holds them, or rows of red, green and blue
// bytes.
struct PngPicture {
    int width = 0;
    int height = 0;
    int depth = 8;
    QByteArray palette; // empty for a full-colour picture
    qsizetype rowBytes = 0;
    QByteArray rows;

    // What the filters take as the pixel to the left: the bytes of a whole pixel, at least one.
    int filterStep() const { return palette.isEmpty() ? 3 : 1; }
    qsizetype rawSize() const { return (rowBytes + 1) * height; }
};

// 1, 2, 4 or 8 bits: the fewest that number `colours` palette entries.
int DepthFor(int colors)
{
    return colors <= 2 ? 1 : colors <= 4 ? 2 : colors <= 16 ? 4 : 8;
}

// The picture's colours in order of first appearance, reading like text; nullopt beyond 256.
std::optional<std::vector<QRgb>> ColorsOf(const QImage& pixels)
{
    ColorIndex index(257);
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (const uint32_t color = line[x] & 0xFFFFFFu; index.find(color) < 0) {
                if (index.size() == 256)
                    return std::nullopt;
                index.insert(color);
            }
    }
    std::vector<QRgb> colors;
    for (int n = 0; n < index.size(); ++n)
        colors.push_back(index.color(n));
    return colors;
}

// The picture with `colors` as its palette, each pixel its colour's number; the leftmost pixel
// of a byte in its highest bits.
PngPicture PaletteForm(const QImage& pixels, const std::vector<QRgb>& colors)
{
    ColorIndex index(int(colors.size()) + 1);
    PngPicture picture{pixels.width(), pixels.height(), DepthFor(int(colors.size())), {}, 0, {}};
    for (const QRgb color : colors) {
        index.insert(color & 0xFFFFFFu);
        picture.palette.append(char(qRed(color))).append(char(qGreen(color))).append(char(qBlue(color)));
    }
    const int perByte = 8 / picture.depth;
    picture.rowBytes = (picture.width + perByte - 1) / perByte;
    picture.rows = QByteArray(picture.rowBytes * picture.height, '\0');
    for (int y = 0; y < picture.height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        uchar* bytes = reinterpret_cast<uchar*>(picture.rows.data()) + y * picture.rowBytes;
        for (int x = 0; x < picture.width; ++x)
            bytes[x / perByte] |= uchar(index.find(line[x] & 0xFFFFFFu) << (8 - picture.depth * (x % perByte + 1)));
    }
    return picture;
}

PngPicture FullColorForm(const QImage& pixels)
{
    const QImage rgb = pixels.convertToFormat(QImage::Format_RGB888);
    PngPicture picture{pixels.width(), pixels.height(), 8, {}, qsizetype(pixels.width()) * 3, {}};
    for (int y = 0; y < picture.height; ++y)
        picture.rows.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), picture.rowBytes);
    return picture;
}

// Colours by lightness, darkest first: neighbouring numbers then stand for like colours, which the
// row filters can predict.
std::vector<QRgb> ByLightness(std::vector<QRgb> colors)
{
    const auto lightness = [](QRgb c) { return 299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c); };
    std::stable_sort(colors.begin(), colors.end(), [&](QRgb a, QRgb b) { return lightness(a) < lightness(b); });
    return colors;
}

// The forms worth trying: with at most 256 colours the palette in order of first appearance and,
// where a byte holds one pixel, by lightness too; otherwise full colour.
std::vector<PngPicture> FormsOf(const QImage& pixels)
{
    const std::optional<std::vector<QRgb>> colors = ColorsOf(pixels);
    if (!colors)
        return {FullColorForm(pixels)};
    std::vector<PngPicture> forms{PaletteForm(pixels, *colors)};
    if (forms.front().depth == 8)
        forms.push_back(PaletteForm(pixels, ByLightness(*colors)));
    return forms;
}

// Whichever of a, b and c is nearest to a + b - c (a first, then b, on ties).
uchar Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uchar(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

constexpr int kFilterTypes = 5; // none, sub, up, average, Paeth

// A row through filter `type`: each byte less a prediction from the byte a pixel to the left (a),
// the byte above (b) and the byte left of that one (c), zero outside the picture.
void FilterRow(int type, const uchar* row, const uchar* above, qsizetype length, int step, uchar* out)
{
    for (qsizetype i = 0; i < length; ++i) {
        const int a = i >= step ? row[i - step] : 0;
        const int b = above ? above[i] : 0;
        const int c = above && i >= step ? above[i - step] : 0;
        const int prediction = type == 0 ? 0 : type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : Paeth(a, b, c);
        out[i] = uchar(row[i] - prediction);
    }
}

// How a filter is chosen for each row: one type for all rows, or the type whose filtered row
// scores lowest, by the sum of its bytes read as signed (small differences) or by the entropy of
// its bytes (few distinct values, which the compressor codes short).
enum class RowChoice { None, Sub, SmallestSum, LeastEntropy };

double Score(RowChoice choice, const uchar* bytes, qsizetype length)
{
    double score = 0;
    if (choice == RowChoice::SmallestSum) {
        for (qsizetype i = 0; i < length; ++i)
            score += std::abs(int(static_cast<signed char>(bytes[i])));
        return score;
    }
    int counts[256] = {};
    for (qsizetype i = 0; i < length; ++i)
        ++counts[bytes[i]];
    for (const int count : counts)
        if (count)
            score -= count * std::log2(double(count) / double(length));
    return score;
}

// The rows as the file's data before compression, each led by its filter type.
QByteArray FilteredRows(const PngPicture& picture, RowChoice choice)
{
    const qsizetype length = picture.rowBytes;
    QByteArray data;
    data.reserve(picture.rawSize());
    std::vector<uchar> candidate(static_cast<size_t>(length)), best(static_cast<size_t>(length));
    const uchar* rows = reinterpret_cast<const uchar*>(picture.rows.constData());
    for (int y = 0; y < picture.height; ++y) {
        const uchar* row = rows + y * length;
        const uchar* above = y > 0 ? row - length : nullptr;
        int bestType = choice == RowChoice::Sub ? 1 : 0;
        FilterRow(bestType, row, above, length, picture.filterStep(), best.data());
        if (choice == RowChoice::SmallestSum || choice == RowChoice::LeastEntropy) {
            double bestScore = Score(choice, best.data(), length);
            for (int type = 1; type < kFilterTypes; ++type) {
                FilterRow(type, row, above, length, picture.filterStep(), candidate.data());
                if (const double score = Score(choice, candidate.data(), length); score < bestScore) {
                    bestScore = score;
                    bestType = type;
                    std::swap(best, candidate);
                }
            }
        }
        data.append(char(bestType));
        data.append(reinterpret_cast<const char*>(best.data()), length);
    }
    return data;
}

// The row choices worth trying for a form: palette numbers often compress best unfiltered, and
// colours filtered by their left neighbour; either may gain from choosing a filter for each row.
std::vector<RowChoice> RowChoicesFor(const PngPicture& picture)
{
    const RowChoice plain = picture.palette.isEmpty() ? RowChoice::Sub : RowChoice::None;
    return {plain, RowChoice::SmallestSum, RowChoice::LeastEntropy};
}

using Compressor = std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)>;

Compressor CompressorAt(int level)
{
    return Compressor(libdeflate_alloc_compressor(level), &libdeflate_free_compressor);
}

// `data` as a zlib stream through `compressor`; empty when that fails.
QByteArray Deflated(libdeflate_compressor* compressor, const QByteArray& data)
{
    if (!compressor)
        return {};
    QByteArray out(qsizetype(libdeflate_zlib_compress_bound(compressor, size_t(data.size()))), '\0');
    out.truncate(qsizetype(libdeflate_zlib_compress(compressor, data.constData(), size_t(data.size()), out.data(), size_t(out.size()))));
    return out;
}

// `data` as a zlib stream from zlib's best compression with `strategy`; empty when that fails.
QByteArray ZlibDeflated(const QByteArray& data, int strategy)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, strategy) != Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const bool finished = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.truncate(finished ? qsizetype(stream.total_out) : 0);
    deflateEnd(&stream);
    return out;
}

// The filtered rows compressed as small as this writer can. The strongest compression of
// repeats wins on almost every picture; where the rows hold few repeats (grain in every
// channel), zlib's codes for filtered data or its codes alone may do better.
QByteArray SmallestStream(const QByteArray& data, bool fewRepeats)
{
    const Compressor strongest = CompressorAt(12);
    QByteArray best = Deflated(strongest.get(), data);
    if (fewRepeats)
        for (const int strategy : {Z_FILTERED, Z_HUFFMAN_ONLY})
            if (QByteArray other = ZlibDeflated(data, strategy); !other.isEmpty() && (best.isEmpty() || other.size() < best.size()))
                best = std::move(other);
    return best;
}

QByteArray BigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A chunk: its length, type, data and the CRC of type and data.
void AppendChunk(QByteArray& file, const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    file += BigEndian(quint32(data.size())) + typed
            + BigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
}

QByteArray PngFile(const PngPicture& picture, const QByteArray& imageData)
{
    const char colorType = picture.palette.isEmpty() ? 2 : 3;
    QByteArray file(kPngSignature, kPngSignatureSize);
    AppendChunk(file, "IHDR", BigEndian(quint32(picture.width)) + BigEndian(quint32(picture.height))
                                  + QByteArray(1, char(picture.depth)) + QByteArray(1, colorType)
                                  + QByteArray(3, '\0')); // deflate, adaptive filters, no interlace
    if (!picture.palette.isEmpty())
        AppendChunk(file, "PLTE", picture.palette);
    // A fixed resolution (96 dpi = 3780 pixels a metre), so the file does not depend on the screen
    // the program runs on.
    AppendChunk(file, "pHYs", BigEndian(3780) + BigEndian(3780) + QByteArray(1, 1));
    AppendChunk(file, "IDAT", imageData);
    AppendChunk(file, "IEND", {});
    return file;
}

} // namespace

QByteArray SmallestPngFile(const QImage& pixels)
{
    // Every form and row choice is sized with the quickest compression, which ranks them as the
    // strongest would at a small part of its time; only the likeliest smallest is then compressed
    // in earnest.
    const Compressor quick = CompressorAt(1);
    const std::vector<PngPicture> forms = FormsOf(pixels);
    const PngPicture* bestForm = nullptr;
    QByteArray bestRows;
    qsizetype bestEstimate = 0;
    for (const PngPicture& form : forms)
        for (const RowChoice choice : RowChoicesFor(form)) {
            QByteArray rows = FilteredRows(form, choice);
            const qsizetype estimate = Deflated(quick.get(), rows).size() + form.palette.size();
            if (!bestForm || estimate < bestEstimate) {
                bestForm = &form;
                bestRows = std::move(rows);
                bestEstimate = estimate;
            }
        }
    const bool fewRepeats = bestForm->palette.isEmpty() && bestEstimate > bestForm->rawSize() / 2;
    const QByteArray imageData = SmallestStream(bestRows, fewRepeats);
    return imageData.isEmpty() ? QByteArray() : PngFile(*bestForm, imageData);
}

} // namespace PngLibrary
