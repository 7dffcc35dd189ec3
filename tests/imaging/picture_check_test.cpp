/*
 * Tests the quick check that decides from a file's first bytes whether it is a picture of 74 x 94.
 * A table of cases builds file contents, writes them under a chosen name and runs the check with
 * the format that name stands for. The remaining tests call the check directly, with the format
 * given, on odd names, links, special files and files that cannot be opened. The check reads size
 * fields and does not decode the picture, so headers with no pixel data behind them can pass.
 */
#include "PictureFiles.h"
#include "imaging/PictureFormat.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>

using namespace PictureFiles;

namespace {

// One bit per pixel can tell just two colours apart, so that form gets a two-colour picture; the
// others get 16.
QByteArray Bmp74x94(BmpForm form = BmpForm::Bits24)
{
    return BmpBytes(StripePicture(form == BmpForm::Bits1 ? 2 : 16), form);
}

QByteArray Png74x94()
{
    return PngBytes(StripePicture(16));
}

// The contents are held as a function, so they are built when the case runs and not while the
// static table is being set up.
struct CheckCase {
    const char* label;
    const char* name; // the file's name; its extension is what the check is given
    std::function<QByteArray()> bytes;
    bool passes;
};

// GoogleTest finds this overload through the type's namespace, so it must stay in the same one as
// CheckCase. A case is then printed by its label instead of as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.label;
}

// The header test as the listing makes it: by the format the name's extension names.
bool CheckFile(const QString& path)
{
    // A name with no known extension yields no format, and the file is refused before its contents
    // matter. The cases below show .bmp and .BMP accepted but .Bmp refused.
    const std::optional<PictureFormat> format = PictureFormatOfPath(path);
    return format && CheckPictureSize(HeaderFile(path), *format);
}

class PictureCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PictureCheck, DecidesByTheHeaderSizeFields)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(GetParam().name));
    // Writing has to succeed first, or a case expecting false would pass merely because the file
    // was missing.
    ASSERT_TRUE(WriteFile(path, GetParam().bytes()));
    EXPECT_EQ(CheckFile(path), GetParam().passes);
}

// The pixel data stays that of a 74 x 94 picture while the header states another size. This gives
// small files that claim to be huge.
QByteArray WithBmpSize(int32_t width, int32_t height)
{
    QByteArray b = Bmp74x94();
    SetBmpSize(b, width, height);
    return b;
}

// The shortest passing lengths follow from where the size fields end. A BMP keeps width in bytes
// 18 to 21 and height in 22 to 25, so 26 bytes are enough and 25 are not. A PNG keeps them
// big-endian in bytes 16 to 19 and 20 to 23, so 24 are enough. The sizes off by a multiple of
// 65536 or 256 match 74 or 94 in their low bytes, and would pass if fewer than all four bytes were
// compared.
const CheckCase kCases[] = {
    {"1-bit BMP", "a.bmp", [] { return Bmp74x94(BmpForm::Bits1); }, true},
    {"4-bit BMP", "a.bmp", [] { return Bmp74x94(BmpForm::Bits4); }, true},
    {"8-bit BMP", "a.bmp", [] { return Bmp74x94(BmpForm::Bits8); }, true},
    {"4-bit RLE BMP", "a.bmp", [] { return Bmp74x94(BmpForm::Rle4); }, true},
    {"8-bit RLE BMP", "a.bmp", [] { return Bmp74x94(BmpForm::Rle8); }, true},
    {"24-bit BMP", "a.BMP", [] { return Bmp74x94(BmpForm::Bits24); }, true},
    {"32-bit BMP", "a.bmp", [] { return Bmp74x94(BmpForm::Bits32); }, true},
    {"75 x 94 BMP", "a.bmp", [] { return BmpBytes(StripePicture(16, 75, 94), BmpForm::Bits24); }, false},
    {"74 x 93 BMP", "a.bmp", [] { return BmpBytes(StripePicture(16, 74, 93), BmpForm::Bits24); }, false},
    {"74 x 95 BMP", "a.bmp", [] { return BmpBytes(StripePicture(16, 74, 95), BmpForm::Bits24); }, false},
    {"top-down BMP (height -94)", "a.bmp", [] { return BmpBytes(StripePicture(16), BmpForm::Bits24, true); }, false},
    // The whole fields are compared: a small file that states a size 65536 larger must not be
    // listed (and decoded) as a picture of the box's size.
    {"BMP width 74 + 65536", "a.bmp", [] { return WithBmpSize(74 + 65536, 94); }, false},
    {"BMP height 94 + 65536", "a.bmp", [] { return WithBmpSize(74, 94 + 65536); }, false},
    {"BMP height 94 + 3 * 65536", "a.bmp", [] { return WithBmpSize(74, 94 + 3 * 65536); }, false},
    {"BMP width 74 - 65536", "a.bmp", [] { return WithBmpSize(74 - 65536, 94); }, false},
    {"BMP width 74 + 256", "a.bmp", [] { return WithBmpSize(74 + 256, 94); }, false},
    {"BMP without the BM mark", "a.bmp", [] { return Bmp74x94().replace(0, 2, "XX"); }, true},
    {"BMP of exactly 26 bytes", "a.bmp", [] { return Bmp74x94().left(26); }, true},
    {"BMP of 25 bytes", "a.bmp", [] { return Bmp74x94().left(25); }, false},
    {"empty .bmp", "a.bmp", [] { return QByteArray(); }, false},
    {"PNG 74 x 94", "a.png", Png74x94, true},
    {"PNG 74 x 94 named .PNG", "a.PNG", Png74x94, true},
    {"PNG 75 x 94", "a.png", [] { return PngBytes(StripePicture(16, 75, 94)); }, false},
    {"PNG 74 x 93", "a.png", [] { return PngBytes(StripePicture(16, 74, 93)); }, false},
    {"PNG header width 65536 + 74", "a.png", [] { return PngHeaderBytes(65536 + 74, 94); }, false},
    {"PNG header height 65536 + 94", "a.png", [] { return PngHeaderBytes(74, 65536 + 94); }, false},
    {"PNG header height 2^31 + 94", "a.png", [] { return PngHeaderBytes(74, 0x8000005Eu); }, false},
    {"PNG header 74 x 94 alone", "a.png", [] { return PngHeaderBytes(74, 94); }, true},
    {"PNG of exactly 24 bytes", "a.png", [] { return Png74x94().left(24); }, true},
    {"PNG of 23 bytes", "a.png", [] { return Png74x94().left(23); }, false},
    {"PNG with a damaged signature", "a.png", [] { return Png74x94().replace(1, 1, "Q"); }, false},
    {"PNG with the signature's last byte damaged", "a.png", [] { return Png74x94().replace(7, 1, "\x0b"); }, false},
    {"PNG named .bmp", "a.bmp", Png74x94, false},
    {"BMP named .png", "a.png", [] { return Bmp74x94(); }, false},
    // A PNG whose width reads 0x4A00 has bytes 18-21 = 74, 0, 0, 0, but its height and the bytes
    // after it do not make the BMP height 94.
    {"PNG 18944 x 24064 named .bmp", "a.bmp", [] { return PngHeaderBytes(0x4A00, 0x5E00); }, false},
    {"BMP named .Bmp", "a.Bmp", [] { return Bmp74x94(); }, false},
    {"PNG named .pNg", "a.pNg", Png74x94, false},
    {"BMP named .gif", "a.gif", [] { return Bmp74x94(); }, false},
};

// Makes one test of each row, so a failing case does not hide the ones after it.
INSTANTIATE_TEST_SUITE_P(Files, PictureCheck, ::testing::ValuesIn(kCases));

TEST(PictureCheck, TheFormatsTestLooksAtTheFileWhateverItsName)
{
    QTemporaryDir dir;
    // The .bin extension stands for neither format, so these results can come only from the format
    // passed in and the file's bytes.
    const QString good = dir.filePath("good.bin");
    const QString wide = dir.filePath("wide.bin");
    ASSERT_TRUE(WriteFile(good, Png74x94()));
    ASSERT_TRUE(WriteFile(wide, PngHeaderBytes(75, 94)));
    EXPECT_TRUE(CheckPictureSize(HeaderFile(good), PictureFormat::Png));
    EXPECT_FALSE(CheckPictureSize(HeaderFile(wide), PictureFormat::Png));
    // The same good PNG fails when checked as a BMP, because the two formats keep their sizes at
    // different offsets and in opposite byte order.
    EXPECT_FALSE(CheckPictureSize(HeaderFile(good), PictureFormat::Bmp));
}

TEST(PictureCheck, SkipsWhatIsNotARegularFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.bmp");
    // Mode 0644 lets the owner read the FIFO, so a refusal is due to the kind of file and not to
    // its permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    // The folder's name ends in .png to show that a fitting name does not help something that is
    // not a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    // A FIFO nobody writes to would block an ordinary open; the check must answer at once.
    EXPECT_FALSE(CheckPictureSize(HeaderFile(fifo), PictureFormat::Bmp));
    EXPECT_FALSE(CheckPictureSize(HeaderFile(dir.filePath("folder.png")), PictureFormat::Png));
    // A device opens without trouble and never runs out of bytes, so neither a failed open nor a
    // short read would rule it out.
    EXPECT_FALSE(CheckPictureSize(HeaderFile("/dev/zero"), PictureFormat::Bmp));
    EXPECT_FALSE(CheckPictureSize(HeaderFile(dir.filePath("missing.bmp")), PictureFormat::Bmp));
    EXPECT_FALSE(CheckPictureSize(HeaderFile(dir.filePath("missing.png")), PictureFormat::Png));
}

TEST(PictureCheck, FollowsLinksToPictures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFile(dir.filePath("real.bmp"), Bmp74x94()));
    ASSERT_TRUE(QFile::link(dir.filePath("real.bmp"), dir.filePath("link.bmp")));
    // A symbolic link can be made to a name that does not exist, so creating it succeeds and only
    // following it fails.
    ASSERT_TRUE(QFile::link(dir.filePath("gone.bmp"), dir.filePath("dangling.bmp")));
    EXPECT_TRUE(CheckPictureSize(HeaderFile(dir.filePath("link.bmp")), PictureFormat::Bmp));
    EXPECT_FALSE(CheckPictureSize(HeaderFile(dir.filePath("dangling.bmp")), PictureFormat::Bmp));
}

TEST(PictureCheck, FileThatCannotBeOpenedFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("locked.bmp");
    ASSERT_TRUE(WriteFile(path, Bmp74x94()));
    // Leaves the owner the right to write but not to read, so the file exists with good contents
    // and opening it for reading is what fails.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    // Root can open the file in spite of its permissions. Trying it first avoids a false failure
    // for such a user.
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "permissions do not stop this user from reading";
    EXPECT_FALSE(CheckPictureSize(HeaderFile(path), PictureFormat::Bmp));
}

} // namespace
