/*
 * Checks DCSavetoPNG and DCReadPNG against each other, against Qt's PNG code and against the raw
 * bytes of the file. The round-trip tests make a picture from a fixed seed or formula, save it
 * into a folder of the test's own, read it into another surface and compare the two. The tests of
 * refused reads prefill the surface with white and compare it afterwards, since a failed read must
 * leave it as it was. Failed saves are checked for what they leave on the disk.
 */
#include "platform/PngLibrary.h"
#include "platform/ui/SurfaceImage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <zlib.h>

using namespace PngLibrary;

namespace {

Surface noise(int w, int h, unsigned seed)
{
    std::mt19937 random(seed);
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.setPixel(x, y, ColorRef(uint32_t(random()) & 0xFFFFFF));
    return s;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An ASSERT needs a function returning void, and its failure leaves only this function: the
// calling test is marked as failed but runs on. The file is flushed and closed when f goes out of
// scope.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Encodes with Qt's writer rather than DCSavetoPNG, so the reader tests built on these bytes do
// not depend on our writer.
QByteArray pngBytes(const QImage& image)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.png");
    EXPECT_TRUE(image.save(path, "PNG"));
    return readAll(path);
}

// A folder this process cannot write to; false when it can anyway (running as root).
bool makeReadOnly(const QString& folder)
{
    // The execute bit stays, since without it the old file inside could not be reached by name and
    // read back. Only trying to create a file tells whether the permission binds this user. After
    // either result the caller has to call makeWritable.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(QDir(folder).filePath("probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        return false;
    }
    return true;
}

// Has to run before the test's temporary folder is destroyed: removing files from a folder needs
// write permission on that folder.
void makeWritable(const QString& folder)
{
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A 74 x 94 picture of exactly `count` colours, scattered over it (every colour at least once).
Surface PictureOfColors(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<ColorRef> pixels;
    for (int p = 0; p < 74 * 94; ++p) {
        // The first count pixels take the numbers 0 to count - 1 once each, and the rest draw from
        // the same range. So count must lie between 1 and 6956 (74 * 94): zero would divide by
        // zero, and a larger one would leave colours out.
        const int n = p < count ? p : int(random() % unsigned(count));
        // The odd multiplier gives each number its own colour, even in the low 24 bits alone:
        // number 0 is 0x203040 and number 1 is 0x213347.
        pixels.push_back(ColorRef(uint32_t(n) * 0x010307u + 0x203040u));
    }
    std::shuffle(pixels.begin(), pixels.end(), random);
    Surface s(74, 94);
    for (int p = 0; p < 74 * 94; ++p)
        s.setPixel(p % 74, p / 74, pixels[size_t(p)]);
    return s;
}

// The file's chunks by type, each type with the data of its chunks joined.
std::map<QByteArray, QByteArray> chunksOf(const QByteArray& file)
{
    std::map<QByteArray, QByteArray> chunks;
    // Starts after the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data and a
    // 4-byte CRC: IHDR at 8 with 13 bytes of data puts the next chunk at 8 + 12 + 13 = 33. The
    // CRCs are not checked here.
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const qsizetype length = qsizetype(qFromBigEndian<quint32>(file.constData() + at));
        chunks[file.mid(at + 4, 4)] += file.mid(at + 8, length);
        at += 12 + length;
    }
    return chunks;
}

// GoogleTest makes a new fixture object for each test, so each starts in an empty folder of its
// own and the tests can share names such as a.png.
class PngFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(PngFiles, SavedPictureReadsBackPixelForPixel)
{
    const Surface picture = noise(74, 94, 1);
    ASSERT_TRUE(DCSavetoPNG(picture, 74, 94, path("a.png")));
    Surface box(74, 94, kWhite);
    EXPECT_EQ(DCReadPNG(path("a.png"), box), kPngOk);
    EXPECT_EQ(box, picture);
}

// Full-colour pictures whose rows the writer filters (each byte from the same colour of the pixel
// to its left, or above): every kind reads back pixel for pixel, through our reader and Qt's.
TEST_F(PngFiles, FullColourPicturesOfEveryKindReadBackPixelForPixel)
{
    const struct {
        const char* kind;
        std::function<ColorRef(int x, int y)> color;
    } cases[] = {
        {"a gradient across", [](int x, int y) { return ColorRef::rgb(x * 3, y * 2, (x + y) & 0xFF); }},
        {"a gradient down", [](int x, int y) { return ColorRef::rgb(y * 2, 255 - y * 2, x); }},
        {"stripes of three colours", [](int x, int y) { return ColorRef::rgb(x % 3 * 100, y, x * 3 + y % 2); }},
        {"smooth shading", [](int x, int y) { return ColorRef::rgb(128 + (x * y) % 97, 64 + x, 200 - y); }},
        {"ramps of a slope for each row", [](int x, int y) {
             // Seeding the generator with the row number gives the whole row one slope, from 1 to
             // 3. The steepest ramp ends at 73 * 3 = 219, so no channel leaves its byte.
             const int slope = int(std::mt19937(unsigned(y))() % 3) + 1;
             return ColorRef::rgb(x * slope, 255 - x * slope, y + x * slope / 2);
         }},
    };
    for (const auto& c : cases) {
        Surface picture(74, 94);
        for (int y = 0; y < 94; ++y)
            for (int x = 0; x < 74; ++x)
                picture.setPixel(x, y, c.color(x, y));
        ASSERT_TRUE(DCSavetoPNG(picture, 74, 94, path("a.png"))) << c.kind;
        // In IHDR the width and height take four bytes each, then byte 8 is the bit depth and byte
        // 9 the colour type. A picture stored with a palette would not exercise the full-colour
        // rows meant here.
        EXPECT_EQ(int(chunksOf(readAll(path("a.png"))).at("IHDR")[9]), 2) << c.kind << ": stored in full colour";
        Surface box(74, 94, kWhite);
        ASSERT_EQ(DCReadPNG(path("a.png"), box), kPngOk) << c.kind;
        EXPECT_EQ(box, picture) << c.kind;
        // A second, independent reader: a mistake shared by our writer and reader would cancel out
        // in the comparison above.
        EXPECT_EQ(SurfaceOf(QImage(path("a.png"))), picture) << c.kind << ", read by Qt";
    }
}

// Colour type 3 (palette) at the smallest depth that numbers the colours, 2 (RGB) beyond 256
// colours; never an alpha channel or a transparency chunk, and the pixels read back exactly.
TEST_F(PngFiles, SavedFileTakesTheSmallestFormThatHoldsThePicture)
{
    // The counts stand on both sides of each limit: 1 bit numbers 2 colours, 2 bits 4, 4 bits 16
    // and 8 bits 256. So 16 colours take depth 4, 17 take depth 8, and 257 no longer fit a
    // palette.
    const struct { int colors; int colorType; int depth; } cases[] = {
        {1, 3, 1}, {2, 3, 1}, {3, 3, 2}, {4, 3, 2}, {5, 3, 4}, {16, 3, 4},
        {17, 3, 8}, {256, 3, 8}, {257, 2, 8}, {74 * 94, 2, 8},
    };
    for (const auto& c : cases) {
        const Surface picture = PictureOfColors(c.colors, unsigned(c.colors));
        ASSERT_TRUE(DCSavetoPNG(picture, 74, 94, path("a.png"))) << c.colors;
        const QByteArray bytes = readAll(path("a.png"));
        const auto chunks = chunksOf(bytes);
        ASSERT_EQ(chunks.count("IHDR"), 1u) << c.colors;
        const QByteArray header = chunks.at("IHDR");
        EXPECT_EQ(int(header[9]), c.colorType) << c.colors << " colours";
        EXPECT_EQ(int(header[8]), c.depth) << c.colors << " colours";
        EXPECT_EQ(chunks.count("tRNS"), 0u) << c.colors << " colours";
        // An entry is three bytes, so 17 colours make 51 bytes, not the 768 of a table filled up
        // to all that depth 8 can number.
        if (c.colorType == 3)
            EXPECT_EQ(chunks.at("PLTE").size(), 3 * c.colors) << "one palette entry a colour";
        const QImage read(path("a.png"));
        EXPECT_FALSE(read.hasAlphaChannel()) << c.colors << " colours";
        Surface box(74, 94, kWhite);
        ASSERT_EQ(DCReadPNG(path("a.png"), box), kPngOk) << c.colors;
        EXPECT_EQ(box, picture) << c.colors << " colours";
    }
}

TEST_F(PngFiles, SavedFilePassesTheHeaderTest)
{
    ASSERT_TRUE(DCSavetoPNG(noise(74, 94, 2), 74, 94, path("a.png")));
    const QByteArray bytes = readAll(path("a.png"));
    ASSERT_GE(bytes.size(), 24);
    EXPECT_EQ(bytes.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytes.mid(12, 4), QByteArray("IHDR"));
    // Offset 16 is the signature (8 bytes) plus the length and type of the first chunk (4 each).
    // The size check above keeps these reads inside the file.
    EXPECT_EQ(qFromBigEndian<quint32>(bytes.constData() + 16), 74u);
    EXPECT_EQ(qFromBigEndian<quint32>(bytes.constData() + 20), 94u);
}

TEST_F(PngFiles, SavedFileHasTheSameResolutionWhateverTheScreen)
{
    Surface picture = noise(74, 94, 3);
    QImage dense = ImageOf(picture);
    dense.setDotsPerMeterX(11811); // a 300 dpi screen's pixels
    dense.setDotsPerMeterY(11811);
    picture = SurfaceOf(dense);
    ASSERT_TRUE(DCSavetoPNG(picture, 74, 94, path("a.png")));
    const QImage read(path("a.png"));
    // 3780 dots per metre is about 96 to the inch (96 / 0.0254 = 3779.5), whatever was set on the
    // picture before saving.
    EXPECT_EQ(read.dotsPerMeterX(), 3780);
    EXPECT_EQ(read.dotsPerMeterY(), 3780);
}

TEST_F(PngFiles, SaveWritesTheTopLeftOfALargerSurface)
{
    // The source rows are longer than the saved ones, 100 pixels against 74, so a writer that took
    // the pixels as one unbroken run would shift every row after the first.
    const Surface large = noise(100, 120, 3);
    ASSERT_TRUE(DCSavetoPNG(large, 74, 94, path("a.png")));
    Surface box(74, 94);
    ASSERT_EQ(DCReadPNG(path("a.png"), box), kPngOk);
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x)
            ASSERT_EQ(box.pixel(x, y), large.pixel(x, y)) << x << "," << y;
}

TEST_F(PngFiles, SaveReplacesAnOldFileAndLeavesNothingElse)
{
    writeAll(path("a.png"), "old contents");
    const Surface picture = noise(74, 94, 4);
    ASSERT_TRUE(DCSavetoPNG(picture, 74, 94, path("a.png")));
    Surface box(74, 94);
    ASSERT_EQ(DCReadPNG(path("a.png"), box), kPngOk);
    EXPECT_EQ(box, picture);
    // QDir::Hidden lists names beginning with a dot too, so a temporary file left under such a
    // name fails the comparison.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.png"});
}

TEST_F(PngFiles, SaveFailsIntoAMissingFolder)
{
    EXPECT_FALSE(DCSavetoPNG(noise(74, 94, 5), 74, 94, path("no such folder/a.png")));
    EXPECT_FALSE(QFile::exists(path("no such folder")));
}

TEST_F(PngFiles, SaveFailsWithoutArguments)
{
    EXPECT_FALSE(DCSavetoPNG(Surface(), 74, 94, path("a.png")));
    EXPECT_FALSE(DCSavetoPNG(noise(74, 94, 5), 0, 94, path("a.png")));
    EXPECT_FALSE(QFile::exists(path("a.png")));
}

TEST_F(PngFiles, SaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile)
{
    const QString folder = path("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString target = QDir(folder).filePath("a.png");
    writeAll(target, "old contents");
    if (!makeReadOnly(folder)) {
        makeWritable(folder);
        GTEST_SKIP() << "the folder stays writable for this user";
    }
    // No ASSERT may stand between the locking and makeWritable, since it would leave the test with
    // the folder still locked. The results are therefore kept here and compared afterwards.
    const bool saved = DCSavetoPNG(noise(74, 94, 6), 74, 94, target);
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    makeWritable(folder);
    EXPECT_FALSE(saved);
    EXPECT_EQ(readAll(target), QByteArray("old contents"));
    EXPECT_EQ(entries, QStringList{"a.png"});
}

TEST_F(PngFiles, SaveOverAReadOnlyFileFailsAndKeepsIt)
{
    writeAll(path("a.png"), "old contents");
    // On POSIX a rename over a file asks for write permission on the folder, not on the file. A
    // save that swaps in a new file must therefore heed the old file's own permission to fail
    // here.
    QFile::setPermissions(path("a.png"), QFileDevice::ReadOwner);
    if (getuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    EXPECT_FALSE(DCSavetoPNG(noise(74, 94, 7), 74, 94, path("a.png")));
    EXPECT_EQ(readAll(path("a.png")), QByteArray("old contents"));
}

TEST_F(PngFiles, ReadReportsAMissingFile)
{
    Surface box(74, 94, kWhite);
    EXPECT_EQ(DCReadPNG(path("none.png"), box), kPngMissing);
    EXPECT_EQ(DCReadPNG(dir.path(), box), kPngMissing) << "a folder is not a picture";
    EXPECT_EQ(box, Surface(74, 94, kWhite));
}

TEST_F(PngFiles, ReadReportsAFileItCannotOpen)
{
    ASSERT_TRUE(DCSavetoPNG(noise(74, 94, 8), 74, 94, path("a.png")));
    // The file exists but cannot be opened for reading, which must be reported differently from a
    // missing one. The probe skips the test for a user whom the permission does not stop.
    QFile::setPermissions(path("a.png"), QFileDevice::WriteOwner);
    QFile probe(path("a.png"));
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the file stays readable for this user";
    Surface box(74, 94, kWhite);
    EXPECT_EQ(DCReadPNG(path("a.png"), box), kPngUnreadable);
    EXPECT_EQ(box, Surface(74, 94, kWhite));
}

TEST_F(PngFiles, ReadRefusesWhatIsNotAPng)
{
    // A sound picture under a misleading name: Qt can load it by its contents, so the reader has
    // to insist on PNG itself.
    QImage bmp(74, 94, QImage::Format_RGB32);
    bmp.fill(Qt::red);
    ASSERT_TRUE(bmp.save(path("bmp.png"), "BMP"));
    writeAll(path("empty.png"), {});
    writeAll(path("text.png"), "not a picture at all");
    QByteArray damaged = pngBytes(ImageOf(noise(74, 94, 9)));
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5A);
    writeAll(path("damaged.png"), damaged);
    // A whole picture whose last chunk, IEND, holds a byte (with its right CRC).
    QByteArray endWithData = pngBytes(ImageOf(noise(74, 94, 9))).chopped(12) + QByteArray("\0\0\0\1IEND\0", 9);
    // A chunk's CRC covers its type and data but not its length: here the last 5 bytes, IEND and
    // the zero. It is computed before room for it is appended, because the offset counts back from
    // the end.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(endWithData.constData() + endWithData.size() - 5), 5);
    endWithData += QByteArray(4, '\0');
    qToBigEndian<quint32>(quint32(crc), endWithData.data() + endWithData.size() - 4);
    writeAll(path("iend.png"), endWithData);
    for (const char* name : {"bmp.png", "empty.png", "text.png", "damaged.png", "iend.png"}) {
        Surface box(74, 94, kWhite);
        EXPECT_EQ(DCReadPNG(path(name), box), kPngBadData) << name;
        EXPECT_EQ(box, Surface(74, 94, kWhite)) << name;
    }
}

TEST_F(PngFiles, ReadRefusesAFileCutAnywhere)
{
    // A small picture cut after every byte, and a full-size one at points in each of its parts
    // (signature, header, inside the pixel data, inside the last chunk).
    const QByteArray small = pngBytes(ImageOf(noise(6, 5, 10)));
    const QByteArray full = pngBytes(ImageOf(noise(74, 94, 11)));
    std::vector<std::pair<const QByteArray*, qsizetype>> cuts;
    for (qsizetype n = 0; n < small.size(); ++n)
        cuts.push_back({&small, n});
    // Goes byte by byte below 64 and again once past size - 64, and in steps of 97 between: 63,
    // 64, 161, 258. The full length itself is left out, as that would be a whole picture.
    for (qsizetype n = 0; n < full.size(); n += n < 64 || n > full.size() - 64 ? 1 : 97)
        cuts.push_back({&full, n});
    for (const auto& [bytes, length] : cuts) {
        writeAll(path("cut.png"), bytes->left(length));
        Surface box(74, 94, kWhite);
        ASSERT_NE(DCReadPNG(path("cut.png"), box), kPngOk) << length << " of " << bytes->size();
        ASSERT_EQ(box, Surface(74, 94, kWhite)) << length << " of " << bytes->size();
    }
    writeAll(path("whole.png"), small);
    Surface box(6, 5);
    EXPECT_EQ(DCReadPNG(path("whole.png"), box), kPngOk);
}

TEST_F(PngFiles, ReadDrawsOtherPixelFormatsOneToOne)
{
    const Surface picture = noise(74, 94, 12);
    QImage deep = ImageOf(picture).convertToFormat(QImage::Format_RGBX64);
    QImage grey(74, 94, QImage::Format_Grayscale8);
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x)
            grey.setPixel(x, y, qRgb(x + y, x + y, x + y));
    // At most 256 colours survive this conversion, so the expected pixels below are taken from the
    // converted image and not from the original picture.
    QImage indexed = ImageOf(picture).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    const struct { const char* name; QImage image; } cases[] = {
        {"deep.png", deep}, {"grey.png", grey}, {"indexed.png", indexed}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.image.save(path(c.name), "PNG")) << c.name;
        Surface box(74, 94, kWhite);
        ASSERT_EQ(DCReadPNG(path(c.name), box), kPngOk) << c.name;
        for (int y = 0; y < 94; ++y)
            for (int x = 0; x < 74; ++x)
                ASSERT_EQ(box.pixel(x, y), ColorRef::fromQRgb(c.image.pixel(x, y))) << c.name << " at " << x << "," << y;
    }
}

TEST_F(PngFiles, TransparentPixelsShowWhatTheSurfaceHeld)
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(255, 0, 0, 0));
    image.setPixel(2, 0, qRgba(255, 0, 0, 128));
    ASSERT_TRUE(image.save(path("alpha.png"), "PNG"));
    Surface box(3, 1, ColorRef(0xFF0000)); // blue
    ASSERT_EQ(DCReadPNG(path("alpha.png"), box), kPngOk);
    // A ColorRef holds red in its lowest byte and blue in its third, so 0x0000FF is red and
    // 0xFF0000 blue.
    EXPECT_EQ(box.pixel(0, 0), ColorRef(0x0000FF));
    EXPECT_EQ(box.pixel(1, 0), ColorRef(0xFF0000));
    const ColorRef half = box.pixel(2, 0);
    // Red at alpha 128 over blue gives red 255 * 128 / 255 = 128 and blue 255 * 127 / 255 = 127,
    // with 2 to spare for rounding. Green is zero in both, so it must be exact.
    EXPECT_NEAR(half.red(), 128, 2);
    EXPECT_EQ(half.green(), 0);
    EXPECT_NEAR(half.blue(), 127, 2);

    Surface unsized; // takes the picture's size over white
    ASSERT_EQ(DCReadPNG(path("alpha.png"), unsized), kPngOk);
    ASSERT_EQ(unsized.width(), 3);
    ASSERT_EQ(unsized.height(), 1);
    EXPECT_EQ(unsized.pixel(0, 0), ColorRef(0x0000FF));
    EXPECT_EQ(unsized.pixel(1, 0), kWhite);
}

TEST_F(PngFiles, ReadIsClippedToTheSurfaceAndKeepsWhatItDoesNotCover)
{
    const Surface picture = noise(10, 8, 13);
    ASSERT_TRUE(DCSavetoPNG(picture, 10, 8, path("p.png")));
    Surface small(4, 3, kWhite), large(12, 10, kWhite);
    ASSERT_EQ(DCReadPNG(path("p.png"), small), kPngOk);
    ASSERT_EQ(DCReadPNG(path("p.png"), large), kPngOk);
    EXPECT_EQ(small.width(), 4);
    EXPECT_EQ(small.height(), 3);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            if (x < 4 && y < 3) {
                ASSERT_EQ(small.pixel(x, y), picture.pixel(x, y));
            }
            ASSERT_EQ(large.pixel(x, y), x < 10 && y < 8 ? picture.pixel(x, y) : kWhite) << x << "," << y;
        }
    Surface unsized;
    ASSERT_EQ(DCReadPNG(path("p.png"), unsized), kPngOk);
    EXPECT_EQ(unsized, picture) << "a surface without a size takes the picture's";
}

namespace {

// Pictures of the kinds users keep, made from formulas so that every machine makes the same ones:
// a smooth full-colour ground, the same with grain (one value for the three channels) and with
// noise in each channel, and bands of 64, 16 and 2 colours.
Surface PictureOfKind(const std::string& kind)
{
    // One generator serves the pixels in loop order, so the seed, the order of the loops and the
    // order of the grain calls all shape the pictures. Changing one of them changes the file sizes
    // that the limits in the test below are set for.
    std::mt19937 random(7);
    const auto grain = [&](int amount) { return int(random() % unsigned(2 * amount + 1)) - amount; };
    Surface s(74, 94);
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x) {
            int r = 40 + x * 2 + y, g = 200 - y * 2 + x / 3, b = 90 + (x * y) / 40;
            if (kind == "grain") {
                const int d = grain(3);
                r += d, g += d, b += d;
            } else if (kind == "noise") {
                r += grain(8), g += grain(8), b += grain(8);
            } else if (kind != "smooth") {
                const int bands = kind == "64" ? 64 : kind == "16" ? 16 : 2;
                // Slanted bands with a checkerboard of 9 x 11 cells that moves every other cell on
                // by one. With 16 bands, (73, 87) gives 247 * 16 / 262 = 15, plus 1 for its cell,
                // and the last remainder wraps 16 to band 0.
                const int band = ((x + y * 2) * bands / (74 + 94 * 2) + (x / 9 + y / 11) % 2) % bands;
                r = band * 255 / bands, g = 255 - band * 200 / bands, b = (band * 97) % 256;
            }
            // Clamping keeps a channel from spilling into the next one: at (73, 93) the smooth red
            // is 40 + 146 + 93 = 279 and becomes 255.
            s.setPixel(x, y, ColorRef(uint32_t(std::clamp(r, 0, 255)) | uint32_t(std::clamp(g, 0, 255)) << 8
                                      | uint32_t(std::clamp(b, 0, 255)) << 16));
        }
    return s;
}

} // namespace

// Of every kind, the file reads back pixel for pixel and is no larger than the writer makes it
// (with half a per cent to spare for another build of the compression library): the filter
// choices and the strongest compression each win on some kind, so leaving one out shows as a
// larger file.
TEST_F(PngFiles, FilesOfEveryKindReadBackAndStayAsSmallAsTheWriterMakesThem)
{
    // Each limit is in bytes and belongs to exactly the picture its kind produces, so a change to
    // PictureOfKind calls for new limits. A smaller file passes.
    const struct { const char* kind; qint64 most; } cases[] = {
        {"smooth", 1317}, {"grain", 7160}, {"noise", 12725}, {"64", 812}, {"16", 481}, {"2", 243},
    };
    for (const auto& c : cases) {
        const Surface picture = PictureOfKind(c.kind);
        ASSERT_TRUE(DCSavetoPNG(picture, 74, 94, path("a.png"))) << c.kind;
        Surface box(74, 94, kWhite);
        ASSERT_EQ(DCReadPNG(path("a.png"), box), kPngOk) << c.kind;
        EXPECT_EQ(box, picture) << c.kind;
        EXPECT_LE(QFileInfo(path("a.png")).size(), c.most) << c.kind;
    }
}
