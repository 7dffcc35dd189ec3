#include "platform/PngLibrary.h"

#include "platform/ColorIndex.h"
#include "platform/DecodeLimit.h"
#include "platform/ReplacingFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>
#include <zlib.h>

namespace PngLibrary {

namespace {

// True when the file is the PNG signature followed by whole chunks up to a whole IEND chunk.
// The decoder accepts a file cut inside its final chunk, and would hand back a picture from
// it; a truncated file must not pass for a complete one.
bool hasEveryChunk(QFile& file)
{
    static const QByteArray signature(kPngSignature, kPngSignatureSize);
    static const QByteArray iend("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    if (file.read(8) != signature)
        return false;
    for (;;) {
        const qint64 start = file.pos();
        const QByteArray head = file.read(8);
        if (head.size() != 8)
            return false;
        if (head.mid(4) == "IEND") {
            file.seek(start);
            return file.read(12) == iend;
        }
        const quint32 length = qFromBigEndian<quint32>(head.constData());
        // Chunk data, then its 4-byte CRC, must lie inside the file.
        if (length > 0x7FFFFFFFu || start + 12 + qint64(length) > file.size() || !file.seek(start + 12 + qint64(length)))
            return false;
    }
}

// The picture in the form a PNG file holds it: with at most 256 colours a palette (the colours in
// order of first appearance, reading like text; red, green, blue) and rows of palette numbers
// packed at the smallest depth that holds them; otherwise rows of red, green and blue bytes.
struct PngPicture {
    int width = 0;
    int height = 0;
    int depth = 8;
    QByteArray palette; // empty for a full-colour picture
    qsizetype rowBytes = 0;
    QByteArray rows;

    // What the filters take as the pixel to the left: the bytes of a whole pixel, at least one.
    int filterStep() const { return palette.isEmpty() ? 3 : 1; }
};

// 1, 2, 4 or 8 bits: the fewest that number `colours` palette entries.
int DepthFor(int colors)
{
    return colors <= 2 ? 1 : colors <= 4 ? 2 : colors <= 16 ? 4 : 8;
}

// Each pixel's number among the picture's colours in order of first appearance, with those colours
// appended to `palette`; nullopt when there are more than 256.
std::optional<std::vector<uint8_t>> PaletteNumbers(const QImage& pixels, QByteArray& palette)
{
    ColorIndex index(257);
    std::vector<uint8_t> numbers;
    numbers.reserve(size_t(pixels.width()) * size_t(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const uint32_t color = line[x] & 0xFFFFFFu;
            int number = index.find(color);
            if (number < 0) {
                if (index.size() == 256)
                    return std::nullopt;
                number = index.insert(color);
            }
            numbers.push_back(uint8_t(number));
        }
    }
    for (int n = 0; n < index.size(); ++n) {
        const QRgb color = index.color(n);
        palette.append(char(qRed(color))).append(char(qGreen(color))).append(char(qBlue(color)));
    }
    return numbers;
}

// `pixels` is a Format_RGB32 image.
PngPicture PngPictureOf(const QImage& pixels)
{
    PngPicture picture;
    picture.width = pixels.width();
    picture.height = pixels.height();
    const size_t width = size_t(picture.width);
    if (const auto numbers = PaletteNumbers(pixels, picture.palette)) {
        picture.depth = DepthFor(int(picture.palette.size() / 3));
        const size_t perByte = size_t(8 / picture.depth);
        picture.rowBytes = qsizetype((width + perByte - 1) / perByte);
        picture.rows = QByteArray(picture.rowBytes * picture.height, '\0');
        uchar* bytes = reinterpret_cast<uchar*>(picture.rows.data());
        for (size_t y = 0; y < size_t(picture.height); ++y, bytes += picture.rowBytes)
            for (size_t x = 0; x < width; ++x) // the leftmost pixel in the highest bits
                bytes[x / perByte] |= uchar((*numbers)[y * width + x] << (8 - picture.depth * int(x % perByte + 1)));
        return picture;
    }
    const QImage rgb = pixels.convertToFormat(QImage::Format_RGB888);
    picture.rowBytes = qsizetype(width * 3);
    for (int y = 0; y < picture.height; ++y)
        picture.rows.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), picture.rowBytes);
    return picture;
}

// Whichever of a, b and c is nearest to a + b - c (a first, then b, on ties).
uchar Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uchar(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// A row through filter 1 to 4 (sub, up, average, Paeth): each byte less a prediction from the
// byte a pixel to the left (a), the byte above (b) and the byte left of that one (c), zero outside
// the picture.
void FilterRow(int type, const uchar* row, const uchar* above, qsizetype length, int step, uchar* out)
{
    for (qsizetype i = 0; i < length; ++i) {
        const int a = i >= step ? row[i - step] : 0;
        const int b = above ? above[i] : 0;
        const int c = above && i >= step ? above[i - step] : 0;
        const int prediction = type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : Paeth(a, b, c);
        out[i] = uchar(row[i] - prediction);
    }
}

// The rows as the file's data before compression, each led by its filter type: with `adaptive`,
// every row takes the filter whose bytes, read as signed, sum smallest in size (the usual
// heuristic); otherwise no row is filtered.
QByteArray FilteredRows(const PngPicture& picture, bool adaptive)
{
    const qsizetype length = picture.rowBytes;
    QByteArray data;
    data.reserve((length + 1) * picture.height);
    QByteArray candidate(length, '\0');
    QByteArray best(length, '\0');
    const uchar* rows = reinterpret_cast<const uchar*>(picture.rows.constData());
    for (int y = 0; y < picture.height; ++y) {
        const uchar* row = rows + y * length;
        const uchar* above = y > 0 ? row - length : nullptr;
        int bestType = 0;
        std::copy(row, row + length, best.begin());
        if (adaptive) {
            const auto cost = [](const QByteArray& bytes) {
                long sum = 0;
                for (const char b : bytes)
                    sum += std::abs(int(static_cast<signed char>(b)));
                return sum;
            };
            long bestCost = cost(best);
            for (int type = 1; type <= 4; ++type) {
                FilterRow(type, row, above, length, picture.filterStep(), reinterpret_cast<uchar*>(candidate.data()));
                if (const long c = cost(candidate); c < bestCost) {
                    bestCost = c;
                    bestType = type;
                    std::swap(best, candidate);
                }
            }
        }
        data.append(char(bestType));
        data.append(best);
    }
    return data;
}

// `data` compressed as a zlib stream with `strategy`; nullopt when that takes more than `limit`
// bytes (or fails).
std::optional<QByteArray> Compressed(const QByteArray& data, int strategy, int maxChain, qsizetype limit)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 8, strategy) != Z_OK)
        return std::nullopt;
    // zlib's best compression, with hash chains cut to `maxChain` entries.
    deflateTune(&stream, 32, 258, 258, maxChain);
    QByteArray out(std::min<qsizetype>(limit, qsizetype(deflateBound(&stream, uLong(data.size())))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const bool finished = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return finished ? std::optional(out) : std::nullopt;
}

// One way to filter and compress the rows.
struct Encoding {
    bool adaptive;
    int strategy;
    // Filtered rows are full of short repeats, which zlib's best compression follows up to 4096
    // times at each byte; a quarter of that loses about a thousandth of the size at half the time.
    int maxChain() const { return adaptive ? 1024 : 4096; }
};

// The few encodings worth trying for the picture, the likeliest smallest first. Unfiltered rows
// with zlib's usual strategy suit most pictures; adaptive filtering with that strategy pays on
// smooth full-colour and 8-bit palette pictures, but it is the dearest to compress, so it is not
// tried where the pixels are packed several to a byte. Grainy palette pictures, packed or not,
// compress best filtered with Huffman codes alone or runs.
std::vector<Encoding> EncodingsFor(const PngPicture& picture)
{
    std::vector<Encoding> encodings{{false, Z_DEFAULT_STRATEGY}};
    if (picture.depth == 8)
        encodings.push_back({true, Z_DEFAULT_STRATEGY});
    if (!picture.palette.isEmpty()) {
        encodings.push_back({true, Z_HUFFMAN_ONLY});
        encodings.push_back({true, Z_RLE});
    }
    return encodings;
}

// The picture's rows, filtered and compressed in whichever of its encodings is smallest.
QByteArray SmallestImageData(const PngPicture& picture)
{
    QByteArray best;
    std::optional<bool> filteredFor;
    QByteArray data;
    for (const Encoding& encoding : EncodingsFor(picture)) {
        if (filteredFor != encoding.adaptive) {
            data = FilteredRows(picture, encoding.adaptive);
            filteredFor = encoding.adaptive;
        }
        const qsizetype limit = best.isEmpty() ? std::numeric_limits<qsizetype>::max() : best.size() - 1;
        if (std::optional<QByteArray> compressed = Compressed(data, encoding.strategy, encoding.maxChain(), limit))
            best = std::move(*compressed);
    }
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

// The whole file; empty when the rows could not be compressed.
QByteArray PngFile(const PngPicture& picture)
{
    const QByteArray imageData = SmallestImageData(picture);
    if (imageData.isEmpty())
        return {};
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

int16_t DCReadPNG(const QString& path, Surface& target)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return kPngMissing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kPngUnreadable;
    if (!hasEveryChunk(file) || !file.seek(0))
        return kPngBadData;
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    if (!WithinDecodeLimit(reader.size()))
        return kPngBadData;
    QImage image = reader.read();
    if (image.isNull())
        return kPngBadData;
    image.setDevicePixelRatio(1); // one file pixel per surface pixel
    if (target.isNull())
        target.reset(image.width(), image.height(), kWhite);
    // Transparent pixels show what the surface held before, as drawing onto a device context does.
    QImage canvas = target.image();
    {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    target.assign(canvas);
    return kPngOk;
}

QByteArray PngFileBytes(const Surface& source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    return PngFile(PngPictureOf(source.image().copy(0, 0, width, height).convertToFormat(QImage::Format_RGB32)));
}

bool DCSavetoPNG(const Surface& source, int width, int height, const QString& path, uint8_t, ReplacingFileGroup* group)
{
    // Encoded in memory first (a few kilobytes): a failing disk then meets the replacing writer,
    // not the encoder.
    const QByteArray bytes = PngFileBytes(source, width, height);
    return !bytes.isEmpty() && WriteWholeFile(path, bytes, group);
}

} // namespace PngLibrary
