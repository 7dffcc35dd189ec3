#include "platform/PngEncoder.h"

#include "platform/ColorIndex.h"
#include "platform/PngLibrary.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numeric>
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

// The picture's colours in order of first appearance, reading like text, and each pixel as its
// colour's number in that order.
struct NumberedPixels {
    std::vector<uint32_t> colors;
    QByteArray numbers;
};

// nullopt beyond 256 colours. A pixel of its left neighbour's colour (most pixels of a drawing)
// takes its number without a look-up.
std::optional<NumberedPixels> NumberedPixelsOf(const Surface& pixels)
{
    ColorIndex index(257);
    NumberedPixels numbered;
    numbered.numbers = QByteArray(qsizetype(pixels.width()) * pixels.height(), Qt::Uninitialized);
    char* number = numbered.numbers.data();
    for (int y = 0; y < pixels.height(); ++y) {
        const uint32_t* line = pixels.scanLine(y);
        uint32_t last = 0;
        int lastNumber = -1;
        for (int x = 0; x < pixels.width(); ++x, ++number) {
            if (const uint32_t color = line[x] & 0xFFFFFFu; lastNumber < 0 || color != last) {
                lastNumber = index.find(color);
                if (lastNumber < 0) {
                    if (index.size() == 256)
                        return std::nullopt;
                    lastNumber = index.insert(color);
                }
                last = color;
            }
            *number = char(lastNumber);
        }
    }
    for (int n = 0; n < index.size(); ++n)
        numbered.colors.push_back(index.color(n));
    return numbered;
}

// The picture with `palette`, each pixel given as its colour's number in `numbers`; the leftmost
// pixel of a byte in its highest bits.
PngPicture PaletteForm(int width, int height, const std::vector<uint32_t>& palette, const QByteArray& numbers)
{
    PngPicture picture{width, height, DepthFor(int(palette.size())), {}, 0, {}};
    for (const uint32_t color : palette)
        picture.palette.append(char(color >> 16)).append(char(color >> 8)).append(char(color));
    const int perByte = 8 / picture.depth;
    picture.rowBytes = (picture.width + perByte - 1) / perByte;
    if (perByte == 1) {
        picture.rows = numbers;
        return picture;
    }
    picture.rows = QByteArray(picture.rowBytes * picture.height, '\0');
    const int perByteShift = std::countr_zero(unsigned(perByte));
    const uchar* number = reinterpret_cast<const uchar*>(numbers.constData());
    for (int y = 0; y < picture.height; ++y) {
        uchar* bytes = reinterpret_cast<uchar*>(picture.rows.data()) + y * picture.rowBytes;
        for (int x = 0; x < picture.width; ++x, ++number)
            bytes[x >> perByteShift] |= uchar(*number << (8 - picture.depth * ((x & (perByte - 1)) + 1)));
    }
    return picture;
}

PngPicture FullColorForm(const Surface& pixels)
{
    PngPicture picture{pixels.width(), pixels.height(), 8, {}, qsizetype(pixels.width()) * 3, {}};
    picture.rows = QByteArray(picture.rowBytes * picture.height, Qt::Uninitialized);
    char* byte = picture.rows.data();
    for (int y = 0; y < picture.height; ++y) {
        const uint32_t* line = pixels.scanLine(y);
        for (int x = 0; x < picture.width; ++x, byte += 3) {
            byte[0] = char(line[x] >> 16);
            byte[1] = char(line[x] >> 8);
            byte[2] = char(line[x]);
        }
    }
    return picture;
}

// The picture's palette by lightness, darkest first: neighbouring numbers then stand for like
// colours, which the row filters can predict.
PngPicture ByLightness(int width, int height, const NumberedPixels& numbered)
{
    const std::vector<uint32_t>& colors = numbered.colors;
    const auto lightness = [](uint32_t c) { return 299 * (c >> 16 & 0xFF) + 587 * (c >> 8 & 0xFF) + 114 * (c & 0xFF); };
    std::vector<int> order(colors.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lightness(colors[size_t(a)]) < lightness(colors[size_t(b)]); });
    std::vector<uint32_t> palette;
    uchar renumbered[256] = {};
    for (size_t n = 0; n < order.size(); ++n) {
        palette.push_back(colors[size_t(order[n])]);
        renumbered[order[n]] = uchar(n);
    }
    QByteArray numbers = numbered.numbers;
    for (char& number : numbers)
        number = char(renumbered[uchar(number)]);
    return PaletteForm(width, height, palette, numbers);
}

// The forms worth trying: with at most 256 colours the palette in order of first appearance and,
// where a byte holds one pixel, by lightness too; otherwise full colour.
std::vector<PngPicture> FormsOf(const Surface& pixels)
{
    const std::optional<NumberedPixels> numbered = NumberedPixelsOf(pixels);
    if (!numbered)
        return {FullColorForm(pixels)};
    std::vector<PngPicture> forms{PaletteForm(pixels.width(), pixels.height(), numbered->colors, numbered->numbers)};
    if (forms.front().depth == 8)
        forms.push_back(ByLightness(pixels.width(), pixels.height(), *numbered));
    return forms;
}

// Whichever of a, b and c is nearest to a + b - c (a first, then b, on ties).
int Paeth(int a, int b, int c)
{
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    const int bOrC = pb <= pc ? b : c;
    return pa <= pb && pa <= pc ? a : bOrC;
}

// The `length` bytes of `row` less each prediction but none: by the byte a pixel (`step` bytes)
// to the left (a), the byte above (b), their mean and Paeth's choice of a, b and the byte left of
// b (c), zero outside the picture. The left edge is done apart, so the loop over the rest has no
// branch.
void Predict(qsizetype length, qsizetype step, const uchar* __restrict row, const uchar* __restrict above, uchar* __restrict sub,
             uchar* __restrict up, uchar* __restrict average, uchar* __restrict paeth)
{
    for (qsizetype i = 0; i < step; ++i) {
        sub[i] = row[i];
        up[i] = uchar(row[i] - above[i]);
        average[i] = uchar(row[i] - above[i] / 2);
        paeth[i] = uchar(row[i] - above[i]);
    }
    for (qsizetype i = step; i < length; ++i) {
        const int a = row[i - step], b = above[i], c = above[i - step];
        sub[i] = uchar(row[i] - a);
        up[i] = uchar(row[i] - b);
        average[i] = uchar(row[i] - (a + b) / 2);
        paeth[i] = uchar(row[i] - Paeth(a, b, c));
    }
}

// The sum of the `length` bytes from `bytes` read as signed, without their signs.
int SumOfMagnitudes(const uchar* bytes, qsizetype length)
{
    int sum = 0;
    for (qsizetype i = 0; i < length; ++i)
        sum += std::abs(int(static_cast<signed char>(bytes[i])));
    return sum;
}

constexpr int kFilterTypes = 5; // none, sub, up, average, Paeth

// How a filter is chosen for each row: one type for all rows, or the type whose filtered row
// scores lowest, by the sum of its bytes read as signed (small differences) or by the entropy of
// its bytes (few distinct values, which the compressor codes short).
enum class RowChoice { None, Sub, Up, SmallestSum, LeastEntropy };

// One row through each of the five filters, with what the row choices rank them by.
class FilteredRow {
public:
    FilteredRow(qsizetype length, int step)
        : m_length(length), m_step(std::min<qsizetype>(step, length)), m_bytes(static_cast<size_t>(length) * (kFilterTypes - 1)),
          m_zeros(static_cast<size_t>(length)), m_growth(GrowthTable(length))
    {
    }

    // Filters `row` (`above` is the row above it, nullptr for the top row): each byte less a
    // prediction from the byte a pixel to the left (a), the byte above (b) and the byte left of
    // that one (c), zero outside the picture. Unfiltered, the row is its own bytes.
    void filter(const uchar* row, const uchar* above)
    {
        m_row = row;
        uchar* const out = m_bytes.data();
        Predict(m_length, m_step, row, above ? above : m_zeros.data(), out, out + m_length, out + 2 * m_length, out + 3 * m_length);
        score();
    }

    const uchar* bytes(int type) const { return type == 0 ? m_row : m_bytes.data() + m_length * (type - 1); }

    // The filter type `choice` takes for the row filtered last.
    int typeFor(RowChoice choice) const
    {
        switch (choice) {
        case RowChoice::None: return 0;
        case RowChoice::Sub: return 1;
        case RowChoice::Up: return 2;
        case RowChoice::SmallestSum: return int(std::min_element(std::begin(m_sum), std::end(m_sum)) - std::begin(m_sum));
        // The row's entropy in bits is its length's n log n less the sum over its values' counts:
        // the largest sum is the least entropy.
        case RowChoice::LeastEntropy: return int(std::max_element(std::begin(m_weight), std::end(m_weight)) - std::begin(m_weight));
        }
        return 0;
    }

private:
    // Every type's sum, and its weight in one loop: the counts of the five rows are separate
    // chains, which the processor follows side by side where a row repeats a byte value. The
    // weights add up in locals, which stay in registers: added to the members, each sum would
    // wait on its last store.
    void score()
    {
        const uint32_t* growth = m_growth;
        uint32_t counts[kFilterTypes][256] = {};
        const uchar* rows[kFilterTypes];
        for (int type = 0; type < kFilterTypes; ++type) {
            rows[type] = bytes(type);
            m_sum[type] = SumOfMagnitudes(rows[type], m_length);
        }
        uint64_t weight[kFilterTypes] = {};
        for (qsizetype i = 0; i < m_length; ++i) {
#pragma GCC unroll 5
            for (int type = 0; type < kFilterTypes; ++type)
                weight[type] += growth[counts[type][rows[type][i]]++];
        }
        std::copy(std::begin(weight), std::end(weight), std::begin(m_weight));
    }

    // (n + 1) log (n + 1) - n log n in 1/1024 bits for each n below `length`: what one more byte
    // of a value adds to the sum of n log n over the counts of a row's byte values. Made once for
    // each thread (the logarithms cost about as much as scoring a picture's rows); valid until a
    // longer one is asked for.
    static const uint32_t* GrowthTable(qsizetype length)
    {
        thread_local std::vector<uint32_t> growth;
        for (size_t n = growth.size(); n < static_cast<size_t>(length); ++n)
            growth.push_back(uint32_t(std::lround(1024 * (double(n + 1) * std::log2(double(n + 1)) - (n ? double(n) * std::log2(double(n)) : 0.0)))));
        return growth.data();
    }

    qsizetype m_length;
    qsizetype m_step;
    const uchar* m_row = nullptr; // the row filtered last
    std::vector<uchar> m_bytes;   // the row through each filter but none, one after another
    std::vector<uchar> m_zeros;
    const uint32_t* m_growth;
    int m_sum[kFilterTypes] = {};        // of the bytes read as signed
    uint64_t m_weight[kFilterTypes] = {}; // n log n over the counts of the byte values
};

// The rows under each of `choices` as the file's data before compression, each row led by its
// filter type; every row is filtered once for all of them.
std::vector<QByteArray> FilteredRows(const PngPicture& picture, const std::vector<RowChoice>& choices)
{
    const qsizetype length = picture.rowBytes;
    FilteredRow filtered(length, picture.filterStep());
    std::vector<QByteArray> data(choices.size());
    for (QByteArray& rows : data)
        rows.reserve(picture.rawSize());
    const uchar* rows = reinterpret_cast<const uchar*>(picture.rows.constData());
    for (int y = 0; y < picture.height; ++y) {
        const uchar* row = rows + y * length;
        filtered.filter(row, y > 0 ? row - length : nullptr);
        for (size_t n = 0; n < choices.size(); ++n) {
            const int type = filtered.typeFor(choices[n]);
            data[n].append(char(type));
            data[n].append(reinterpret_cast<const char*>(filtered.bytes(type)), length);
        }
    }
    return data;
}

// The row choices worth trying for a form: palette numbers often compress best unfiltered, and
// colours filtered by their left neighbour or, on smooth pictures, by the row above; any of them
// may gain from choosing a filter for each row. Colours try the choices for each row first: on
// noisy rows they are the likeliest smallest, which lets the others go unsized (SmallestPngFile).
std::vector<RowChoice> RowChoicesFor(const PngPicture& picture)
{
    if (!picture.palette.isEmpty())
        return {RowChoice::None, RowChoice::SmallestSum, RowChoice::LeastEntropy};
    return {RowChoice::SmallestSum, RowChoice::LeastEntropy, RowChoice::Sub, RowChoice::Up};
}

// One way to write the picture: a form and its rows under one row choice, as the file's data
// before compression.
struct Candidate {
    const PngPicture* form;
    QByteArray rows;
};

// Every form's rows under each of its row choices; row choices of a form that filter every row
// alike give one candidate.
std::vector<Candidate> CandidatesOf(const std::vector<PngPicture>& forms)
{
    std::vector<Candidate> candidates;
    for (const PngPicture& form : forms) {
        const size_t first = candidates.size();
        for (QByteArray& rows : FilteredRows(form, RowChoicesFor(form))) {
            const auto same = [&](const Candidate& candidate) { return candidate.rows == rows; };
            if (std::none_of(candidates.begin() + qsizetype(first), candidates.end(), same))
                candidates.push_back({&form, std::move(rows)});
        }
    }
    return candidates;
}

// The bytes Huffman codes for the byte values alone would take: the candidate's order-0 entropy,
// and its palette.
double EntropySize(const Candidate& candidate)
{
    uint32_t counts[256] = {};
    for (const char byte : candidate.rows)
        ++counts[uchar(byte)];
    const double total = double(candidate.rows.size());
    double bits = 0;
    for (const uint32_t count : counts)
        if (count)
            bits -= double(count) * std::log2(double(count) / total);
    return bits / 8 + double(candidate.form->palette.size());
}

// Whether the quickest level kept the rows of `form` at 0.6 of their size or more: rows that
// hardly repeat (noise, many colours), where the Huffman codes of the byte values make most of
// the size, as the values' entropy foretells it.
bool HardlyRepeats(const PngPicture& form, qsizetype quickSize)
{
    return quickSize * 10 >= form.rawSize() * 6;
}

// Which candidates are not worth sizing once the rows prove to hardly repeat: those whose entropy
// is over 3% above the least. On a thousand pictures of every kind none of them was the smallest.
std::vector<bool> ClearlyLarger(const std::vector<Candidate>& candidates)
{
    std::vector<double> sizes;
    for (const Candidate& candidate : candidates)
        sizes.push_back(EntropySize(candidate));
    const double least = *std::min_element(sizes.begin(), sizes.end());
    std::vector<bool> larger;
    for (const double size : sizes)
        larger.push_back(size > 1.03 * least);
    return larger;
}

// libdeflate's compressor for `level` (1 to 12), made once for each thread: making one of the
// strong levels costs about as much as compressing a picture.
libdeflate_compressor* CompressorAt(int level)
{
    using Compressor = std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)>;
    thread_local std::vector<Compressor> compressors;
    if (compressors.empty())
        for (int n = 0; n <= 12; ++n)
            compressors.emplace_back(nullptr, &libdeflate_free_compressor);
    Compressor& compressor = compressors[size_t(level)];
    if (!compressor)
        compressor.reset(libdeflate_alloc_compressor(level));
    return compressor.get();
}

// `data` as a zlib stream compressed at `level`; empty when that fails.
QByteArray Deflated(int level, const QByteArray& data)
{
    libdeflate_compressor* compressor = CompressorAt(level);
    if (!compressor)
        return {};
    QByteArray out(qsizetype(libdeflate_zlib_compress_bound(compressor, size_t(data.size()))), Qt::Uninitialized);
    out.truncate(qsizetype(libdeflate_zlib_compress(compressor, data.constData(), size_t(data.size()), out.data(), size_t(out.size()))));
    return out;
}

// The size `data` compresses to at the quickest level (0 when that fails), into a buffer each
// thread keeps.
qsizetype QuickSize(const QByteArray& data)
{
    thread_local std::vector<char> out;
    libdeflate_compressor* compressor = CompressorAt(1);
    if (!compressor)
        return 0;
    out.resize(libdeflate_zlib_compress_bound(compressor, size_t(data.size())));
    return qsizetype(libdeflate_zlib_compress(compressor, data.constData(), size_t(data.size()), out.data(), out.size()));
}

// The level for the last compression, from how far the quickest level compressed the rows.
// The strongest level's search for the shortest codes gains most on rows with few repeats
// (grain, noise, many colours), where it is quick; on rows that compress to under 0.3 of their
// size (smooth drawings, gradients, figures of few colours) it takes several times as long for
// a few percent, and level 9 comes close: 10 for palette numbers of a byte each, and 8 for those
// packed several to a byte, as small as 9 there in half its time.
int FinalLevel(const PngPicture& picture, qsizetype quickSize)
{
    if (quickSize * 10 >= picture.rawSize() * 3)
        return 12;
    if (picture.palette.isEmpty())
        return 9;
    return picture.depth == 8 ? 10 : 8;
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

QByteArray SmallestPngFile(const Surface& pixels)
{
    // Every candidate is sized with the quickest compression, which ranks them about as the
    // stronger ones would at a small part of their time; only the likeliest smallest is then
    // compressed in earnest.
    const std::vector<PngPicture> forms = FormsOf(pixels);
    const std::vector<Candidate> candidates = CandidatesOf(forms);
    std::vector<bool> clearlyLarger; // made once the rows prove to hardly repeat
    const Candidate* best = nullptr;
    qsizetype bestQuickSize = 0;
    for (size_t n = 0; n < candidates.size(); ++n) {
        const Candidate& candidate = candidates[n];
        if (best && HardlyRepeats(*best->form, bestQuickSize)) {
            if (clearlyLarger.empty())
                clearlyLarger = ClearlyLarger(candidates);
            if (clearlyLarger[n])
                continue;
        }
        const qsizetype quickSize = QuickSize(candidate.rows);
        if (!best || quickSize + candidate.form->palette.size() < bestQuickSize + best->form->palette.size()) {
            best = &candidate;
            bestQuickSize = quickSize;
        }
    }
    const QByteArray imageData = Deflated(FinalLevel(*best->form, bestQuickSize), best->rows);
    return imageData.isEmpty() ? QByteArray() : PngFile(*best->form, imageData);
}

} // namespace PngLibrary
