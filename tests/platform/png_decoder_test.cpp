// The PNG reader against Qt's: for every file below, drawn onto a surface of any content or onto
// none, the project's own reader leaves exactly the pixels and the result the program had when it
// decoded through Qt's PNG reader and drew the picture with QPainter.
#include "platform/DecodeLimit.h"
#include "platform/ui/SurfaceImage.h"
#include "platform/PngLibrary.h"

#include <gtest/gtest.h>

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <random>
#include <zlib.h>

using namespace PngLibrary;

namespace {

// Qt's reading of a whole file onto the target, as the program read PNG files before.
int16_t QtReadPng(const QString& path, Surface& target)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kPngUnreadable;
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    if (!WithinDecodeLimit(reader.size()))
        return kPngBadData;
    QImage image = reader.read();
    if (image.isNull())
        return kPngBadData;
    image.setDevicePixelRatio(1);
    if (target.isNull())
        target.reset(image.width(), image.height(), kWhite);
    QImage canvas = ImageOf(target);
    {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    target = SurfaceOf(canvas);
    return kPngOk;
}

QByteArray operator""_qba(const char* s, size_t n)
{
    return QByteArray(s, qsizetype(n));
}

QByteArray Chunk(const char* type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += QByteArray(type, 4) + data;
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(chunk.constData() + 4), uInt(data.size() + 4)));
    QByteArray tail(4, '\0');
    qToBigEndian<quint32>(crc, tail.data());
    return chunk + tail;
}

QByteArray BigEndian(uint32_t v, int bytes)
{
    QByteArray b;
    for (int i = bytes - 1; i >= 0; --i)
        b.append(char(v >> (8 * i)));
    return b;
}

// Random PNG files of every colour type and depth, interlaced or not, with palettes of any size,
// tRNS of every kind, colour chunks, and some damaged: a changed byte in the compressed data, a
// wrong CRC, a stream cut short or followed by more, a bad filter.
class RandomPng {
public:
    explicit RandomPng(unsigned seed) : m_random(seed) {}

    QByteArray next()
    {
        static const std::pair<int, int> kForms[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                                                     {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
        const auto [type, depth] = kForms[pick(15)];
        const int width = 1 + pick(12), height = 1 + pick(12);
        const bool interlaced = chance(30);
        const int channels = type == 0 || type == 3 ? 1 : type == 2 ? 3 : type == 4 ? 2 : 4;
        // A few sample values, so that the tRNS key and the extremes of alpha come up.
        std::vector<uint32_t> values;
        for (int i = 0; i < 4; ++i)
            values.push_back(uint32_t(m_random()) & ((1u << depth) - 1));
        values.push_back((1u << depth) - 1);
        values.push_back(0);
        const auto sample = [&]() { return chance(50) ? values[size_t(pick(int(values.size())))] : uint32_t(m_random()) & ((1u << depth) - 1); };

        QByteArray file("\x89PNG\r\n\x1a\n", 8);
        file += Chunk("IHDR", BigEndian(uint32_t(width), 4) + BigEndian(uint32_t(height), 4) + char(depth) + char(type)
                                  + '\0' + '\0' + char(interlaced ? 1 : 0));
        if (chance(20))
            file += Chunk("gAMA", BigEndian(45455 + uint32_t(pick(50000)), 4));
        if (chance(10))
            file += Chunk("sRGB", QByteArray(1, char(pick(4))));
        if (chance(10))
            file += Chunk("cHRM", BigEndian(31270, 4) + BigEndian(32900, 4) + BigEndian(64000, 4) + BigEndian(33000, 4)
                                      + BigEndian(30000, 4) + BigEndian(60000, 4) + BigEndian(15000, 4) + BigEndian(6000, 4));
        int paletteSize = 0;
        if (type == 3 || (type == 2 || type == 6) && chance(10)) {
            paletteSize = 1 + pick(std::min(256, type == 3 ? 1 << depth : 256));
            QByteArray palette;
            for (int i = 0; i < 3 * paletteSize; ++i)
                palette.append(char(m_random()));
            file += Chunk("PLTE", palette);
        }
        if (chance(40)) {
            QByteArray trns;
            if (type == 3) {
                for (int i = 0, n = pick(paletteSize + 1); i < n; ++i)
                    trns.append(char(chance(30) ? 0 : chance(30) ? 255 : pick(256)));
            } else if (type == 0) {
                trns = BigEndian(values[size_t(pick(int(values.size())))], 2);
            } else if (type == 2 && depth == 8) { // 16-bit RGB with tRNS: below
                for (int i = 0; i < 3; ++i)
                    trns += BigEndian(values[size_t(pick(2))], 2);
            }
            if (!trns.isEmpty())
                file += Chunk("tRNS", trns);
        }
        // Rows are whole bytes: samples packed from the high bits.
        QByteArray raw;
        const int passes = interlaced ? 7 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            static const int kX0[] = {0, 4, 0, 2, 0, 1, 0}, kDx[] = {8, 8, 4, 4, 2, 2, 1};
            static const int kY0[] = {0, 0, 4, 0, 2, 0, 1}, kDy[] = {8, 8, 8, 4, 4, 2, 2};
            const int pw = interlaced ? (width - kX0[pass] + kDx[pass] - 1) / kDx[pass] : width;
            const int ph = interlaced ? (height - kY0[pass] + kDy[pass] - 1) / kDy[pass] : height;
            if (pw <= 0 || ph <= 0)
                continue;
            const int bytes = (pw * channels * depth + 7) / 8;
            for (int y = 0; y < ph; ++y) {
                raw.append(char(chance(1) ? 5 + pick(3) : pick(5)));
                QByteArray row(bytes, '\0');
                int bit = 0;
                for (int i = 0; i < pw * channels; ++i) {
                    uint32_t v = sample();
                    if (type == 3 && depth == 8 && chance(80))
                        v = uint32_t(pick(paletteSize + 2));
                    for (int b = depth - 1; b >= 0; --b, ++bit)
                        if (v >> b & 1)
                            row[bit / 8] = char(row[bit / 8] | (0x80 >> (bit % 8)));
                }
                raw += row;
            }
        }
        QByteArray compressed(int(compressBound(uLong(raw.size()))), '\0');
        uLongf length = uLongf(compressed.size());
        compress2(reinterpret_cast<Bytef*>(compressed.data()), &length, reinterpret_cast<const Bytef*>(raw.constData()),
                  uLong(raw.size()), pick(10));
        compressed.truncate(int(length));
        if (chance(3))
            compressed[pick(int(compressed.size()))] = char(m_random());
        if (chance(3))
            compressed.truncate(pick(int(compressed.size())));
        if (chance(2))
            compressed += QByteArray(1 + pick(20), char(m_random()));
        if (chance(30) && compressed.size() > 2) {
            const int cut = 1 + pick(int(compressed.size()) - 1); // two IDAT chunks
            file += Chunk("IDAT", compressed.left(cut)) + Chunk("IDAT", compressed.mid(cut));
        } else {
            file += Chunk("IDAT", compressed);
        }
        if (chance(5))
            file += Chunk("tEXt", "Comment\0after"_qba);
        file += Chunk("IEND", {});
        if (chance(3)) {
            // A wrong CRC in some chunk after the signature.
            const qsizetype at = 8 + 4 + 4 + 13; // the IHDR's CRC, or another chunk's
            file[chance(50) ? at : file.size() - 13 - pick(4)] ^= char(1 + pick(255));
        }
        return file;
    }

    Surface target()
    {
        if (chance(50))
            return {};
        Surface s(1 + pick(14), 1 + pick(14));
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                s.setPixel(x, y, ColorRef(chance(30) ? 0xFFFFFF * uint32_t(pick(2)) : uint32_t(m_random())));
        return s;
    }

private:
    int pick(int n) { return int(m_random() % uint32_t(n)); }
    bool chance(int percent) { return pick(100) < percent; }
    std::mt19937 m_random;
};

std::string FirstDifference(const Surface& a, const Surface& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.pixel(x, y).value)
                       + ", Qt " + std::to_string(b.pixel(x, y).value);
    return "";
}

TEST(PngDecoder, DrawsWhatQtDrewForRandomFilesOfEveryKind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.png");
    RandomPng files(20270104);
    int decoded = 0;
    for (int i = 0; i < 6000; ++i) {
        const QByteArray bytes = files.next();
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        Surface theirs = files.target();
        Surface ours = theirs;
        const int16_t expected = QtReadPng(path, theirs);
        const int16_t actual = DCReadPNG(path, ours);
        ASSERT_EQ(actual, expected) << "file " << i << ": " << bytes.toHex().constData();
        decoded += actual == kPngOk;
        ASSERT_EQ(FirstDifference(ours, theirs), "") << "file " << i << ": " << bytes.toHex().constData();
    }
    EXPECT_GT(decoded, 3000);
}

// A file with a colour profile (an iCCP chunk) or an sRGB chunk: its samples are drawn as they are.
TEST(PngDecoder, DrawsFilesWithAColourSpaceAsQtDid)
{
    QTemporaryDir dir;
    for (const QColorSpace& space : {QColorSpace(QColorSpace::AdobeRgb), QColorSpace(QColorSpace::DisplayP3),
                                     QColorSpace(QColorSpace::SRgbLinear), QColorSpace(QColorSpace::SRgb)}) {
        QImage picture(64, 64, QImage::Format_ARGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                picture.setPixel(x, y, qRgba(x * 4, y * 4, 255 - x * 2, (x * y) & 0xFF));
        picture.setColorSpace(space);
        const QString path = dir.filePath("space.png");
        ASSERT_TRUE(picture.save(path, "PNG"));
        Surface theirs(64, 64, ColorRef::rgb(10, 200, 30)), ours = theirs;
        ASSERT_EQ(QtReadPng(path, theirs), kPngOk);
        ASSERT_EQ(DCReadPNG(path, ours), kPngOk);
        ASSERT_EQ(FirstDifference(ours, theirs), "") << space.description().toStdString();
    }
}

// Every alpha over every background for every colour value, as RGBA pixels.
TEST(PngDecoder, ComposesEveryAlphaAsQtDid)
{
    QTemporaryDir dir;
    for (int alpha = 0; alpha < 256; ++alpha) {
        QImage picture(256, 256, QImage::Format_ARGB32);
        Surface background(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                picture.setPixel(x, y, qRgba(x, 255 - x, x ^ y, alpha));
                background.setPixel(x, y, ColorRef::rgb(y, 255 - y, (x * 7 + y) & 0xFF));
            }
        const QString path = dir.filePath("a.png");
        ASSERT_TRUE(picture.save(path, "PNG", 0));
        Surface theirs = background, ours = background;
        ASSERT_EQ(QtReadPng(path, theirs), kPngOk);
        ASSERT_EQ(DCReadPNG(path, ours), kPngOk);
        ASSERT_EQ(FirstDifference(ours, theirs), "") << "alpha " << alpha;
    }
}

} // namespace

namespace {

// Qt read a 16-bit RGB file with a tRNS colour into memory laid out for four samples a pixel, so
// its pixels came out shifted and partly undefined; the reader draws the key colour transparent.
TEST(PngDecoder, SixteenBitRgbWithATransparentColourShowsTheSurfaceThroughIt)
{
    QByteArray raw;
    for (const uint16_t red : {0x1234, 0xFFFF}) // row 0: the key colour; row 1: opaque white
        raw += '\0' + BigEndian(red, 2) + BigEndian(0x5678, 2) + BigEndian(0x9ABC, 2);
    QByteArray compressed(256, '\0');
    uLongf length = uLongf(compressed.size());
    compress2(reinterpret_cast<Bytef*>(compressed.data()), &length, reinterpret_cast<const Bytef*>(raw.constData()),
              uLong(raw.size()), 9);
    compressed.truncate(int(length));
    const QByteArray file = QByteArray("\x89PNG\r\n\x1a\n", 8)
                            + Chunk("IHDR", BigEndian(1, 4) + BigEndian(2, 4) + char(16) + char(2) + QByteArray(3, '\0'))
                            + Chunk("tRNS", BigEndian(0x1234, 2) + BigEndian(0x5678, 2) + BigEndian(0x9ABC, 2))
                            + Chunk("IDAT", compressed) + Chunk("IEND", {});
    QTemporaryDir dir;
    const QString path = dir.filePath("key.png");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();
    Surface target(1, 2, ColorRef::rgb(1, 2, 3));
    ASSERT_EQ(DCReadPNG(path, target), kPngOk);
    EXPECT_EQ(target.pixel(0, 0), ColorRef::rgb(1, 2, 3));
    EXPECT_EQ(target.pixel(0, 1), ColorRef::rgb(255, 0x56, 0x9A));
}

} // namespace
