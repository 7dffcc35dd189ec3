/*
 * Checks what a picture file puts into a box: the exact pixels if the file is accepted, and no
 * change at all if it is refused. Tests write generated BMP and PNG bytes to a temporary folder,
 * then load them either through one format's own loader or through LoadPictureToBox, which first
 * picks the loader by extension. The loaders do not clear the box, so a test chooses its starting
 * colour and can tell an untouched box from a drawn one. The last tests cover the background
 * repaint after a load and the text that describes an incomplete BMP.
 */
#include "PictureFiles.h"
#include "SurfaceChecks.h"
#include "browser/FolderListing.h"
#include "browser/myModule.h"
#include "imaging/PictureFormat.h"
#include "platform/BmpPicture.h"
#include "platform/PictureSize.h"
#include "companion/APIravlo.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace PictureFiles;

namespace {

// The starting state for most loads: a refused file must leave exactly this, and it is the default
// `outside` colour of ShowsPicture.
Surface WhiteBox()
{
    return Surface(kPictureWidth, kPictureHeight, kWhite);
}

// Every pixel of the box is the picture's pixel where the picture covers it, else `outside`.
::testing::AssertionResult ShowsPicture(const Surface& box, const QImage& picture, ColorRef outside = kWhite)
{
    // Walks the box, not the picture, so a larger picture is compared only where the box shows it
    // and a smaller one has its surroundings checked too. It stops at the first wrong pixel.
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            const ColorRef want = x < picture.width() && y < picture.height()
                                      ? ColorRef::fromQRgb(picture.pixel(x, y))
                                      : outside;
            if (box.pixel(x, y) != want)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << box.pixel(x, y).value
                       << ", expected " << want.value;
        }
    return ::testing::AssertionSuccess();
}

// LoadPictureToBox for a path that is text.
bool LoadFile(Surface& box, const QString& path)
{
    // Goes through the choice by extension, unlike the tests that call a format's loadToBox
    // directly.
    BytePath file(QFile::encodeName(path));
    return LoadPictureToBox(box, file);
}

bool AllWhite(const Surface& box)
{
    return box == WhiteBox();
}

// Where a BMP file's pixel data starts (its header's field at offset 10; under 64 KB here).
int PixelOffset(const QByteArray& bmp)
{
    // The field is little-endian, low byte first: 0x36 then 0x04 gives 0x0436 = 1078. The casts
    // matter where char is signed, as a byte of 0x80 or more would otherwise turn negative and set
    // the upper bits.
    return uint8_t(bmp[10]) | uint8_t(bmp[11]) << 8;
}

// `colors` must fit the depth, at most 2 for 1 bit and 16 for 4 bits, as the picture is compared
// exactly after the round trip.
struct DepthCase {
    BmpForm form;
    int colors;
    bool topDown;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// DepthCase. It makes a failing case read "8-bit RLE" or "24-bit top-down" rather than a dump of
// bytes.
void PrintTo(const DepthCase& c, std::ostream* os)
{
    *os << BitCount(c.form) << "-bit" << (c.form == BmpForm::Rle4 || c.form == BmpForm::Rle8 ? " RLE" : "")
        << (c.topDown ? " top-down" : "");
}

class BmpLoading : public ::testing::TestWithParam<DepthCase> {};

TEST_P(BmpLoading, DrawsEveryPixelExactly)
{
    const DepthCase c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bmp");
    const QImage picture = StripePicture(c.colors);
    ASSERT_TRUE(WriteFile(path, BmpBytes(picture, c.form, c.topDown)));

    Surface box = WhiteBox();
    // The BMP loader is called directly, so the outcome does not depend on the extension.
    EXPECT_TRUE(FormatRow(PictureFormat::Bmp).loadToBox(box, path));
    EXPECT_TRUE(ShowsPicture(box, picture));
}

// Besides the depths and both RLE forms, two cases store their rows from the top down, which must
// come out the same way up as the others.
INSTANTIATE_TEST_SUITE_P(Depths, BmpLoading,
                         ::testing::Values(DepthCase{BmpForm::Bits1, 2, false}, DepthCase{BmpForm::Bits4, 16, false},
                                           DepthCase{BmpForm::Bits8, 256, false}, DepthCase{BmpForm::Rle4, 16, false},
                                           DepthCase{BmpForm::Rle8, 256, false}, DepthCase{BmpForm::Bits24, 256, false},
                                           DepthCase{BmpForm::Bits32, 256, false}, DepthCase{BmpForm::Bits8, 200, true},
                                           DepthCase{BmpForm::Bits24, 256, true}));

// Both BMP header forms at every depth: the header reading gives the depth the file has, and the
// listing and the box loader agree on the file: one with the info header is listed and drawn
// exactly, one with the core header is neither listed nor drawn.
class BmpHeaderForms : public ::testing::TestWithParam<BmpHeaderCase> {};

TEST_P(BmpHeaderForms, TheListingAndTheLoaderAcceptTheSameFiles)
{
    const BmpHeaderCase c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bmp");
    // One bit per pixel can tell only two colours apart; the deeper forms get eight.
    const QImage picture = PrimariesPicture(c.form == BmpForm::Bits1 ? 2 : 8);
    ASSERT_TRUE(WriteFile(path, BmpBytes(picture, c)));

    // The core header is still read in full, with size and depth, and only flagged as old:
    // refusing such a file is left to the listing and the loader, checked below.
    const std::optional<PictureHeader> header = ReadPictureHeader(HeaderFile(path), PictureFormat::Bmp);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->width, kPictureWidth);
    EXPECT_EQ(header->height, kPictureHeight);
    EXPECT_EQ(header->oldBmpHeader, c.core);
    EXPECT_EQ(TypeAndDepth(PictureFormat::Bmp, *header), "BMP, " + QByteArray::number(BitCount(c.form)) + "-bit");

    const bool accepted = !c.core;
    EXPECT_EQ(ListFolderEntries(QFile::encodeName(dir.path()), TypeFilter::All),
              accepted ? QList<QByteArray>{"a.bmp"} : QList<QByteArray>{});
    // Filled with a colour that is not white, so a refused file is shown to leave the box alone
    // rather than clear it.
    Surface box(kPictureWidth, kPictureHeight, ColorRef(0x123456));
    EXPECT_EQ(LoadFile(box, path), accepted);
    if (accepted)
        EXPECT_TRUE(ShowsPicture(box, picture));
    else
        EXPECT_EQ(box, Surface(kPictureWidth, kPictureHeight, ColorRef(0x123456)));
}

// The label becomes part of the test's name, so labels must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryDepth, BmpHeaderForms, ::testing::ValuesIn(BmpHeaderCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// Nothing is scaled or centred. The 30 x 40 picture leaves the rest of the 74 x 94 box in its old
// colour; of the 90 x 120 one only the top-left 74 x 94 pixels appear, and the box keeps its
// width.
TEST(BmpLoading, DrawsAtTheTopLeftAtItsOwnSizeClipped)
{
    QTemporaryDir dir;
    const QImage small = StripePicture(16, 30, 40);
    const QImage large = StripePicture(16, 90, 120);
    ASSERT_TRUE(WriteFile(dir.filePath("small.bmp"), BmpBytes(small, BmpForm::Bits24)));
    ASSERT_TRUE(WriteFile(dir.filePath("large.bmp"), BmpBytes(large, BmpForm::Bits8)));

    Surface box(kPictureWidth, kPictureHeight, ColorRef(0x123456));
    EXPECT_TRUE(FormatRow(PictureFormat::Bmp).loadToBox(box, dir.filePath("small.bmp")));
    EXPECT_TRUE(ShowsPicture(box, small, ColorRef(0x123456)));

    Surface big = WhiteBox();
    EXPECT_TRUE(FormatRow(PictureFormat::Bmp).loadToBox(big, dir.filePath("large.bmp")));
    EXPECT_EQ(big.width(), kPictureWidth);
    EXPECT_TRUE(ShowsPicture(big, large));
}

TEST(PngLoading, DrawsEveryPixelExactly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.png");
    const QImage picture = StripePicture(256);
    ASSERT_TRUE(WriteFile(path, PngBytes(picture)));
    Surface box = WhiteBox();
    EXPECT_TRUE(FormatRow(PictureFormat::Png).loadToBox(box, path));
    EXPECT_TRUE(ShowsPicture(box, picture));
}

TEST(PngLoading, DamagedSignatureLeavesTheBoxUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.png");
    // Byte 2 is the N of the PNG signature. One byte replaces one, so the rest of the file stays
    // whole and in place.
    ASSERT_TRUE(WriteFile(path, PngBytes(StripePicture(16)).replace(2, 1, "x")));
    Surface box(kPictureWidth, kPictureHeight, ColorRef(0x0000FF));
    EXPECT_FALSE(FormatRow(PictureFormat::Png).loadToBox(box, path));
    EXPECT_EQ(box, Surface(kPictureWidth, kPictureHeight, ColorRef(0x0000FF)));
}

// The contents are never used to guess the format. c.Bmp holds a good BMP, yet its mixed-case
// extension matches no loader.
TEST(PictureLoading, ChoosesTheLoaderByExtension)
{
    QTemporaryDir dir;
    const QImage picture = StripePicture(16);
    ASSERT_TRUE(WriteFile(dir.filePath("a.BMP"), BmpBytes(picture, BmpForm::Bits4)));
    ASSERT_TRUE(WriteFile(dir.filePath("b.PNG"), PngBytes(picture)));
    ASSERT_TRUE(WriteFile(dir.filePath("png-inside.bmp"), PngBytes(picture)));
    ASSERT_TRUE(WriteFile(dir.filePath("bmp-inside.png"), BmpBytes(picture, BmpForm::Bits24)));
    ASSERT_TRUE(WriteFile(dir.filePath("c.Bmp"), BmpBytes(picture, BmpForm::Bits24)));

    for (const char* name : {"a.BMP", "b.PNG"}) {
        Surface box = WhiteBox();
        EXPECT_TRUE(LoadFile(box, dir.filePath(name))) << name;
        EXPECT_TRUE(ShowsPicture(box, picture)) << name;
    }
    // Only the loader the extension names reads the file: the wrong content stays white.
    for (const char* name : {"png-inside.bmp", "bmp-inside.png", "c.Bmp"}) {
        Surface box = WhiteBox();
        EXPECT_FALSE(LoadFile(box, dir.filePath(name))) << name;
        EXPECT_TRUE(AllWhite(box)) << name;
    }
}

TEST(PictureLoading, VanishedFileDrawsWhite)
{
    QTemporaryDir dir;
    for (const char* name : {"gone.bmp", "gone.png"}) {
        Surface box = WhiteBox();
        box.setPixel(3, 3, kBlack);
        // The clearing is the caller's step: the black pixel has to be gone before the load, since
        // a load that fails does not touch the box.
        ClearBox(box);
        EXPECT_FALSE(LoadFile(box, dir.filePath(name)));
        EXPECT_TRUE(AllWhite(box)) << name;
    }
}

TEST(PictureLoading, UnreadableFileDrawsWhite)
{
    QTemporaryDir dir;
    const QString locked = dir.filePath("locked.bmp");
    ASSERT_TRUE(WriteFile(locked, BmpBytes(StripePicture(16), BmpForm::Bits24)));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    QFile probe(locked);
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "permissions do not stop this user from reading";
    Surface box = WhiteBox();
    EXPECT_FALSE(LoadFile(box, locked));
    EXPECT_TRUE(AllWhite(box));
}

// A FIFO with no writer would block a plain open for reading. The load runs on the test's own
// thread with no time limit, so a loader that waited would hang the test instead of failing it.
TEST(PictureLoading, FifoNamedLikeAPictureIsNotRead)
{
    QTemporaryDir dir;
    for (const char* name : {"x.bmp", "x.png"}) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(name)).constData(), 0644), 0);
        Surface box = WhiteBox();
        EXPECT_FALSE(LoadFile(box, dir.filePath(name)));
        EXPECT_TRUE(AllWhite(box));
    }
}

// A picture whose file ends before its last row (its header, colour table or pixel data cut) is
// damaged: it is not drawn at all and the box stays white. An RLE stream whose rows are all there
// is whole without its end marks.
TEST(PictureLoading, APictureCutShortAnywhereIsNotDrawn)
{
    QTemporaryDir dir;
    const QImage two = StripePicture(2);
    const QImage sixteen = StripePicture(16);
    const QImage many = StripePicture(200);
    const QByteArray eightBit = BmpBytes(many, BmpForm::Bits8);
    const QByteArray rle8 = BmpBytes(many, BmpForm::Rle8);
    const QByteArray png = PngBytes(many);
    // The BMP headers take 14 + 40 = 54 bytes and a colour table entry 4, so 54 + 4 * 100 + 2
    // stops inside entry 101. A 24-bit row is 74 * 3 = 222 bytes plus 2 of padding: cutting 3
    // damages the last pixel, cutting 2 takes only padding, and both are refused. In the PNG, 20
    // bytes stop after the width, and the end chunk is the last 12 bytes, so cutting 1 breaks its
    // checksum.
    const struct {
        const char* name;
        QByteArray bytes;
    } cut[] = {
        {"in-the-file-header.bmp", eightBit.left(12)},
        {"in-the-info-header.bmp", eightBit.left(30)},
        {"after-the-info-header.bmp", eightBit.left(54)},
        {"in-the-colour-table.bmp", eightBit.left(54 + 4 * 100 + 2)},
        {"after-the-colour-table.bmp", eightBit.left(PixelOffset(eightBit))},
        {"mid-pixels-1.bmp", BmpBytes(two, BmpForm::Bits1).chopped(300)},
        {"mid-pixels-4.bmp", BmpBytes(sixteen, BmpForm::Bits4).chopped(500)},
        {"mid-pixels-8.bmp", eightBit.chopped(3000)},
        {"mid-pixels-16.bmp", BmpBytes(many, BmpForm::Bits16).chopped(1000)},
        {"mid-pixels-24.bmp", BmpBytes(many, BmpForm::Bits24).chopped(9000)},
        {"mid-pixels-top-down.bmp", BmpBytes(many, BmpForm::Bits32, true).chopped(5000)},
        {"last-pixel-cut-24.bmp", BmpBytes(many, BmpForm::Bits24).chopped(3)},
        {"last-row-padding-cut-24.bmp", BmpBytes(many, BmpForm::Bits24).chopped(2)},
        {"mid-stream-rle8.bmp", rle8.chopped(1500)},
        {"mid-stream-rle4.bmp", BmpBytes(sixteen, BmpForm::Rle4).chopped(700)},
        {"last-row-rle8.bmp", rle8.chopped(6)},
        {"in-the-signature.png", png.left(5)},
        {"in-the-header-chunk.png", png.left(20)},
        {"after-the-header-chunk.png", PngHeaderBytes(74, 94)},
        {"mid-pixels.png", png.chopped(2000)},
        {"before-the-end-chunk.png", png.chopped(12)},
        {"in-the-end-chunk.png", png.chopped(1)},
    };
    for (const auto& f : cut) {
        ASSERT_TRUE(WriteFile(dir.filePath(f.name), f.bytes));
        Surface box = WhiteBox();
        EXPECT_FALSE(LoadFile(box, dir.filePath(f.name))) << f.name;
        EXPECT_TRUE(AllWhite(box)) << f.name;
    }
    // An RLE stream ends with a 2-byte end-of-row mark and a 2-byte end-of-bitmap mark. Cutting 2
    // or 4 bytes removes only these, so the picture is drawn; the cut of 6 above reaches the last
    // row's pixels and is refused.
    const struct {
        const char* name;
        QImage picture;
        QByteArray bytes;
    } whole[] = {
        {"without-the-end-mark-rle8.bmp", many, rle8.chopped(2)},
        {"without-the-last-row-mark-rle8.bmp", many, rle8.chopped(4)},
    };
    for (const auto& f : whole) {
        ASSERT_TRUE(WriteFile(dir.filePath(f.name), f.bytes));
        Surface box = WhiteBox();
        EXPECT_TRUE(LoadFile(box, dir.filePath(f.name))) << f.name;
        EXPECT_TRUE(ShowsPicture(box, f.picture)) << f.name;
    }
}

// A small file may claim a huge size; what a box shows must cost what a box costs. Pictures up to
// the decode limit are drawn (clipped to the box); beyond it nothing is decoded and the box stays white.
TEST(PictureLoading, SizesBeyondTheDecodeLimitAreRefused)
{
    QTemporaryDir dir;
    // Only the size in the header changes; the pixel data stays that of the small picture.
    const auto claiming = [](int32_t width, int32_t height) {
        QByteArray b = BmpBytes(StripePicture(16), BmpForm::Bits8);
        SetBmpSize(b, width, height);
        return b;
    };
    // These two stand on either side of the limit: 257 rows are refused although the file holds
    // them all, and 256 columns are drawn, of which the box shows the first 74.
    const QImage tall = StripePicture(16, 74, 257);
    const QImage limit = StripePicture(16, 256, 3);
    // The false sizes differ from 74 x 94 by multiples of 65536. 94 + 65536 = 65630 is 0x1005E,
    // whose low 16 bits are 94 again, so code that kept only 16 bits would take the picture for
    // one of the right size.
    const struct {
        const char* name;
        QByteArray bytes;
        bool drawn;
    } files[] = {
        {"tall-claim.bmp", claiming(74, 94 + 65536), false},
        {"taller-claim.bmp", claiming(74, 94 + 7 * 65536), false},
        {"wide-claim.bmp", claiming(74 + 65536, 94), false},
        {"top-down-tall-claim.bmp", claiming(74, -(94 + 65536)), false},
        {"tall.bmp", BmpBytes(tall, BmpForm::Bits8), false},
        {"tall.png", PngBytes(tall), false},
        {"limit.bmp", BmpBytes(limit, BmpForm::Bits24), true},
        {"limit.png", PngBytes(limit), true},
    };
    for (const auto& f : files) {
        ASSERT_TRUE(WriteFile(dir.filePath(f.name), f.bytes)) << f.name;
        Surface box = WhiteBox();
        EXPECT_EQ(LoadFile(box, dir.filePath(f.name)), f.drawn) << f.name;
        if (f.drawn)
            EXPECT_TRUE(ShowsPicture(box, limit)) << f.name;
        else
            EXPECT_TRUE(AllWhite(box)) << f.name;
    }
}

TEST(PictureLoading, DrawnPictureIsNewToTheBackgroundRepaint)
{
    APIravlo library;
    QTemporaryDir dir;
    const QImage loaded = StripePicture(16);
    ASSERT_TRUE(WriteFile(dir.filePath("a.bmp"), BmpBytes(loaded, BmpForm::Bits24)));
    // One library object serves all the repaints, so whatever it keeps from one call would show in
    // the next. ColorRef has red in its lowest byte, which makes 0x0000FF red.
    const auto repaintedRed = [&library] {
        Surface box = WhiteBox();
        box.setPixel(5, 5, kBlack);
        library.E_SETBACKCOLOR(box, ColorRef(0x0000FF), 0);
        return box;
    };
    // A repaint after a new picture starts from that picture's own top-left colour.
    Surface cleared = repaintedRed();
    // After clearing, the box is one colour again, so a repaint must turn all of it green, with
    // nothing left over from the red repaint or the black pixel.
    ClearBox(cleared);
    library.E_SETBACKCOLOR(cleared, ColorRef(0x00FF00), 0);
    EXPECT_TRUE(allOf(cleared, ColorRef(0x00FF00)));

    Surface box = repaintedRed();
    ASSERT_TRUE(LoadFile(box, dir.filePath("a.bmp")));
    // Taken before the repaint, to count the pixels that have the top-left colour.
    const Surface picture = box;
    // A colour the picture does not contain, as the next line makes sure: pixels that have it
    // after the repaint can only come from the repaint, and their number must equal the earlier
    // count.
    const ColorRef unused(0x010203);
    ASSERT_EQ(countOf(picture, unused), 0);
    library.E_SETBACKCOLOR(box, unused, 0);
    EXPECT_EQ(countOf(box, unused), countOf(picture, picture.pixel(0, 0)));
}

} // namespace

namespace {

// Only whole rows count. 54 + 41 * 224 + 100 bytes hold 41 rows and part of the next, so 41 is
// reported; losing just the last row's 2 bytes of padding gives 93. A top-down file is named as
// such before missing data is considered, cut or not. An empty text does not prove a file whole:
// one too short for its headers gets it too.
TEST(BmpShortfall, SaysWhatTheFileHoldsShortOfAWholePicture)
{
    const QImage many = StripePicture(200);
    const QByteArray eightBit = BmpBytes(many, BmpForm::Bits8);
    const QByteArray rle8 = BmpBytes(many, BmpForm::Rle8);
    const struct {
        const char* label;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"whole 8-bit", eightBit, ""},
        {"whole 24-bit", BmpBytes(many, BmpForm::Bits24), ""},
        {"whole RLE", BmpBytes(many, BmpForm::Rle8), ""},
        {"headers and palette only", eightBit.left(PixelOffset(eightBit)), "pixel data missing: 0 of 94 rows"},
        {"24-bit cut after 41 rows", BmpBytes(many, BmpForm::Bits24).left(54 + 41 * 224 + 100), "pixel data missing: 41 of 94 rows"},
        {"24-bit without its last row's padding", BmpBytes(many, BmpForm::Bits24).chopped(2), "pixel data missing: 93 of 94 rows"},
        {"RLE cut in its first row", rle8.left(PixelOffset(rle8) + 20), "pixel data missing: 0 of 94 rows"},
        {"RLE without its end mark", rle8.chopped(2), ""},
        {"top-down", BmpBytes(many, BmpForm::Bits24, true), "top-down BMP: the header says 74 x -94"},
        {"top-down, cut", BmpBytes(many, BmpForm::Bits24, true).left(60), "top-down BMP: the header says 74 x -94"},
        {"too short for a header", eightBit.left(20), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeBmpShortfall(c.bytes).toStdString(), c.says) << c.label;
}

} // namespace
