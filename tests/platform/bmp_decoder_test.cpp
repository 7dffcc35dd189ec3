// The BMP decoder against Qt's: for every file below, the pixels the project's own decoder draws
// are the ones the picture loader drew when it decoded through Qt's BMP reader, including the
// pixels the file leaves unwritten (white) and the files either refuses.
#include "platform/BmpPicture.h"
#include "platform/DecodeLimit.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <cstring>
#include <random>

namespace {

// One decode through Qt into a buffer filled beforehand with `fill`.
QImage QtDecodeOver(const QByteArray& bytes, uchar fill)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    if (!WithinDecodeLimit(reader.size()))
        return {};
    QImage image(reader.size(), reader.imageFormat());
    if (!image.isNull())
        std::memset(image.bits(), fill, size_t(image.sizeInBytes()));
    if (!reader.read(&image))
        return {};
    return image;
}

// Qt's picture of the bytes: decoded over zeros and over ones, a pixel either decode left alone is white.
std::optional<QImage> QtPicture(const QByteArray& bytes)
{
    const QImage zeros = QtDecodeOver(bytes, 0x00);
    const QImage ones = QtDecodeOver(bytes, 0xFF);
    if (zeros.isNull() || ones.isNull() || zeros.size() != ones.size())
        return std::nullopt;
    QImage picture = zeros.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool same = zeros.depth() <= 8 ? zeros.pixelIndex(x, y) == ones.pixelIndex(x, y)
                                                 : zeros.pixel(x, y) == ones.pixel(x, y);
            if (!same)
                picture.setPixel(x, y, 0xFFFFFFFF);
        }
    return picture;
}

// The first difference between the two decoders' pictures, worded; empty when they agree.
std::string Difference(const QByteArray& bytes)
{
    const std::optional<QImage> expected = QtPicture(bytes);
    const Surface actual = DecodeBmpPixels(bytes);
    if (!expected)
        return actual.isNull() ? "" : "decoded what Qt refuses";
    if (actual.isNull())
        return "refused what Qt decodes";
    if (actual.width() != expected->width() || actual.height() != expected->height())
        return "size differs";
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb want = expected->pixel(x, y) & 0xFFFFFF;
            const ColorRef got = actual.pixel(x, y);
            if (got != ColorRef::rgb(qRed(want), qGreen(want), qBlue(want)))
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(got.value)
                       + ", Qt " + std::to_string(want);
        }
    return "";
}

void PutLE32(QByteArray& b, int at, uint32_t v)
{
    qToLittleEndian<quint32>(v, b.data() + at);
}

void PutLE16(QByteArray& b, int at, uint16_t v)
{
    qToLittleEndian<quint16>(v, b.data() + at);
}

// A random BMP file of every kind the headers allow and some they refuse: depth, compression,
// header length, colour count, masks, offsets that point past, at or into the headers, rows
// whole, cut or padded, RLE streams of random codes.
class RandomBmp {
public:
    explicit RandomBmp(unsigned seed) : m_random(seed) {}

    QByteArray next()
    {
        static const int kBits[] = {1, 4, 8, 16, 24, 32};
        static const uint32_t kHeaderSizes[] = {40, 40, 40, 40, 64, 108, 108, 124, 124, 12, 52, 56};
        const int bits = kBits[pick(6)];
        uint32_t compression = 0;
        if (chance(50))
            compression = bits == 4 ? 2 : bits == 8 ? 1 : (bits == 16 || bits == 32) ? 3 : 0;
        if (chance(3))
            compression = uint32_t(pick(5));
        const uint32_t headerSize = kHeaderSizes[pick(12)];
        const int width = 1 + pick(24);
        // Top-down pictures whole and not RLE: Qt decodes them into memory it does not clear.
        const bool topDown = compression != 1 && compression != 2 && chance(20);
        const int height = (1 + pick(20)) * (topDown ? -1 : 1);
        const int colorsUsed = chance(70) || headerSize == 12 ? 0 : pick(300); // the core header has no count
        const bool indexed = bits <= 8;
        const int colors = indexed ? (colorsUsed ? colorsUsed : 1 << bits) : 0;

        QByteArray header(int(14 + headerSize), '\0');
        header[0] = 'B';
        header[1] = 'M';
        PutLE32(header, 14, headerSize);
        if (headerSize == 12) {
            PutLE16(header, 18, uint16_t(width));
            PutLE16(header, 20, uint16_t(height));
            PutLE16(header, 22, 1);
            PutLE16(header, 24, uint16_t(bits));
        } else {
            PutLE32(header, 18, uint32_t(width));
            PutLE32(header, 22, uint32_t(height));
            PutLE16(header, 26, chance(2) ? 2 : 1);
            PutLE16(header, 28, uint16_t(bits));
            PutLE32(header, 30, compression);
            PutLE32(header, 46, uint32_t(colorsUsed));
        }
        QByteArray masks;
        if (compression == 3 || headerSize >= 108) {
            for (int i = 0; i < 4; ++i) {
                masks.append(4, '\0');
                PutLE32(masks, 4 * i, mask(i, bits));
            }
            if (headerSize >= 108)
                for (int i = 0; i < 4; ++i)
                    PutLE32(header, 54 + 4 * i, qFromLittleEndian<quint32>(masks.constData() + 4 * i));
            if (headerSize < 108)
                masks.truncate(12);
            else
                masks.clear();
        }
        QByteArray table;
        const int tableEntries = indexed ? std::max(0, colors + (chance(10) ? pick(5) - 2 : 0)) : 0;
        for (int i = 0; i < tableEntries * (headerSize == 12 ? 3 : 4); ++i)
            table.append(char(m_random()));
        // Nor does it clear them for 32-bit pixels with the alpha mask of a long header: those rows are whole.
        const bool cleared = !(headerSize >= 108 && bits == 32 && compression == 0) && height > 0;
        QByteArray pixels = compression == 1 || compression == 2 ? rleStream(compression == 2) : rows(width, height, bits, cleared);
        QByteArray gap;
        if (chance(15))
            gap = QByteArray(pick(12), char(m_random()));
        QByteArray file = header + masks + table + gap + pixels;
        uint32_t offset = uint32_t(header.size() + masks.size() + table.size() + gap.size());
        if (height > 0 && chance(10))
            offset = uint32_t(pick(80)); // into the headers
        if (height > 0 && chance(2))
            offset = 0x80000000u + uint32_t(pick(10));
        PutLE32(file, 10, offset);
        if (chance(10) || height < 0) // a top-down picture gets rows to spare
            file.append(QByteArray(height < 0 ? 400 : pick(40), char(m_random())));
        return file;
    }

private:
    int pick(int n) { return int(m_random() % uint32_t(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    uint32_t mask(int channel, int bits)
    {
        static const uint32_t kSets[][4] = {
            {0xF800, 0x07E0, 0x001F, 0}, {0x7C00, 0x03E0, 0x001F, 0x8000}, {0x0F00, 0x00F0, 0x000F, 0xF000},
            {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000},
            {0xFF000000, 0xFF0000, 0xFF00, 0xFF}, {0, 0, 0, 0}, {0xFF0000, 0xFF00, 0xFF, 0}};
        if (chance(20))
            return m_random() & (bits == 16 ? 0xFFFFu : 0xFFFFFFFFu); // any bits, with gaps
        return kSets[pick(8)][channel];
    }

    QByteArray rows(int width, int height, int bits, bool mayCut)
    {
        const int rowBytes = (width * bits + 31) / 32 * 4;
        int count = std::abs(height);
        if (mayCut && chance(10))
            count = pick(count + 1); // cut
        QByteArray data(rowBytes * count + (chance(10) ? pick(rowBytes) : 0), '\0');
        for (char& c : data)
            c = char(m_random());
        return data;
    }

    // Random codes, mostly runs and ends of rows, ending in enough ends of rows for any picture here
    // so that the stream never runs dry in the middle of a code.
    QByteArray rleStream(bool four)
    {
        QByteArray s;
        const int codes = pick(120);
        for (int i = 0; i < codes; ++i) {
            const int kind = pick(10);
            if (kind < 5) {
                s.append(char(1 + pick(chance(10) ? 255 : 12))).append(char(m_random()));
            } else if (kind < 7) {
                s.append('\0').append('\0');
            } else if (kind < 8) {
                s.append('\0').append('\2').append(char(pick(30))).append(char(pick(5)));
            } else {
                const int n = 3 + pick(chance(10) ? 250 : 14);
                s.append('\0').append(char(n));
                const int stored = four ? (n + 1) / 2 : n;
                for (int k = 0; k < (stored + 1) / 2 * 2; ++k)
                    s.append(char(m_random()));
            }
        }
        if (chance(30))
            s.append('\0').append('\1');
        return s + QByteArray(600, '\0');
    }

    std::mt19937 m_random;
};

TEST(BmpDecoder, DrawsWhatQtDrewForRandomFilesOfEveryKind)
{
    RandomBmp files(20270104);
    for (int i = 0; i < 20000; ++i) {
        const QByteArray file = files.next();
        const std::string difference = Difference(file);
        ASSERT_EQ(difference, "") << "file " << i << ": " << file.toHex().constData();
    }
}

// Every length of a few whole files: cut in the headers, the colour table, the masks and the rows.
TEST(BmpDecoder, DrawsWhatQtDrewForFilesCutAnywhere)
{
    RandomBmp files(7);
    int checked = 0;
    for (int i = 0; checked < 60; ++i) {
        const QByteArray file = files.next();
        if (DecodeBmpPixels(file).isNull() || file[14] == 12 || file[30] == 1 || file[30] == 2
            || qFromLittleEndian<qint32>(file.constData() + 22) < 0)
            continue; // whole uncompressed bottom-up files; a cut RLE stream is read past its end
        ++checked;
        for (int length = 0; length <= file.size(); ++length)
            ASSERT_EQ(Difference(file.left(length)), "") << "length " << length << " of " << file.toHex().constData();
    }
}

} // namespace
