/*
 * Saves small pictures with SaveBmp256 into a temporary folder and reads the raw bytes back,
 * checking 54 bytes of headers, 256 palette entries of 4 bytes and padded rows from offset 1078.
 * Later cases cover refusals and file errors: a picture that cannot be stored gives a code with
 * failure unset, while a file error sets failure and puts its number in the code. Where an old
 * file exists, a save that does not succeed must leave it as it was.
 */
#include "TestFiles.h"
#include "platform/ui/SurfaceImage.h"
#include "TestPictures.h"
#include "imaging/bmp256Save.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Gives an entry as 0x00RRGGBB: the file stores blue, green, red and a zero byte, so a
// little-endian read puts red highest. The table starts at 54, after the 14-byte file header and
// the 40-byte info header.
uint32_t PaletteEntry(const QByteArray& bytes, int entry)
{
    return LE32(bytes, 54 + entry * 4);
}

} // namespace

TEST(SaveBmp256, WritesAOneColorPictureAsTheFullByteLayout)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.bmp"));
    const ColorRef color = ColorRef::rgb(0x12, 0x34, 0x56);
    const Bmp256Result result = SaveBmp256(Surface(kPictureWidth, kPictureHeight, color), path, true);
    ASSERT_EQ(result.code, kBmp256Written);
    EXPECT_FALSE(result.failure);

    const QByteArray bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 8222);
    QByteArray header;
    // The size field holds 0x201E = 8222, which is 1078 + 94 rows of 76 bytes, and the pixel
    // offset 0x0436 = 1078.
    for (const uint8_t b : {0x42, 0x4D, 0x1E, 0x20, 0, 0, 0, 0, 0, 0, 0x36, 0x04, 0, 0, // file header
                            40, 0, 0, 0, 74, 0, 0, 0, 94, 0, 0, 0, 1, 0, 8, 0})        // info header
        header.append(char(b));
    header.append(QByteArray(24, '\0')); // compression, image size, resolutions, colours used, important
    EXPECT_EQ(bytes.left(54), header);

    // With the reserve the first colour goes to entry 10; the unused entries, reserved ones
    // included, stay black.
    for (int entry = 0; entry < 256; ++entry)
        EXPECT_EQ(PaletteEntry(bytes, entry), entry == 10 ? 0x00123456u : 0u) << entry;
    for (int row = 0; row < kPictureHeight; ++row) {
        const QByteArray fileRow = bytes.mid(1078 + row * 76, 76);
        EXPECT_EQ(fileRow, QByteArray(74, char(10)) + QByteArray(2, '\0')) << row;
    }
}

TEST(SaveBmp256, WritesAnyPictureSizeWithItsOwnRowPadding)
{
    // 5 x 2: rows of 8 bytes. Top row red, green, red, red, blue; bottom row all green.
    Surface picture(5, 2, ColorRef::rgb(0, 255, 0));
    picture.setPixel(0, 0, ColorRef::rgb(255, 0, 0));
    picture.setPixel(2, 0, ColorRef::rgb(255, 0, 0));
    picture.setPixel(3, 0, ColorRef::rgb(255, 0, 0));
    picture.setPixel(4, 0, ColorRef::rgb(0, 0, 255));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.bmp"));
    ASSERT_EQ(SaveBmp256(picture, path, false).code, kBmp256Written);

    const QByteArray bytes = ReadAll(path);
    // Five pixels are padded to 8 bytes, so two rows take 16 and the file is 1094 bytes long.
    ASSERT_EQ(bytes.size(), 1078 + 16);
    EXPECT_EQ(LE32(bytes, 2), 1094u);
    EXPECT_EQ(LE32(bytes, 18), 5u);
    EXPECT_EQ(LE32(bytes, 22), 2u);
    // Entries in reading order from entry 0 (no reserve): red, green, blue.
    EXPECT_EQ(PaletteEntry(bytes, 0), 0xFF0000u);
    EXPECT_EQ(PaletteEntry(bytes, 1), 0x00FF00u);
    EXPECT_EQ(PaletteEntry(bytes, 2), 0x0000FFu);
    EXPECT_EQ(PaletteEntry(bytes, 3), 0u);
    // The bottom row comes first.
    EXPECT_EQ(bytes.mid(1078), QByteArray::fromHex("0101010101000000" "0001000002000000"));
}

TEST(SaveBmp256, OrdersThePaletteTopDownWhileStoringRowsBottomUp)
{
    // White is read first and takes entry 10. Numbering the colours in storage order would give 10
    // to the bottom-left pixel's colour instead, so the entries checked below tell the two orders
    // apart.
    Surface picture(kPictureWidth, kPictureHeight, kWhite);
    picture.setPixel(5, 0, ColorRef::rgb(1, 2, 3));                  // top row: the second colour read
    picture.setPixel(0, kPictureHeight - 1, ColorRef::rgb(9, 8, 7)); // bottom row: the third
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("order.bmp"));
    ASSERT_EQ(SaveBmp256(picture, path, true).code, kBmp256Written);

    const QByteArray bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 8222);
    EXPECT_EQ(PaletteEntry(bytes, 10), 0xFFFFFFu);
    EXPECT_EQ(PaletteEntry(bytes, 11), 0x010203u);
    EXPECT_EQ(PaletteEntry(bytes, 12), 0x090807u);
    EXPECT_EQ(uint8_t(bytes[1078]), 12);               // the file's first row is the bottom row
    EXPECT_EQ(uint8_t(bytes[1078 + 93 * 76 + 5]), 11); // and its last row the top row

    // Qt's own reader has to accept the file and turn the rows the right way up again.
    const QImage read(path);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(SurfaceOf(read), picture);
}

TEST(SaveBmp256, GivesBlackAnEntryOfItsOwnAfterTheReservedOnes)
{
    Surface picture(kPictureWidth, kPictureHeight, kBlack);
    picture.setPixel(3, 3, kWhite);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("black.bmp"));
    ASSERT_EQ(SaveBmp256(picture, path, true).code, kBmp256Written);
    const QByteArray bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 8222);
    // Unused entries hold black too, so a search of the whole table would find entry 0; the pixels
    // must point at 10, past the reserve.
    EXPECT_EQ(PaletteEntry(bytes, 10), 0u);
    EXPECT_EQ(PaletteEntry(bytes, 11), 0xFFFFFFu);
    EXPECT_EQ(uint8_t(bytes[1078]), 10);
}

TEST(SaveBmp256, TakesAtMost236ColorsWithTheReserveAnd256Without)
{
    struct Case {
        int colors;
        bool reserve;
        int32_t code;
    };
    // The reserve takes 20 of the 256 entries, ten at each end, which leaves 10 to 245 for 236
    // colours.
    const Case cases[] = {{236, true, kBmp256Written}, {237, true, kBmp256TooManyColors},
                          {256, false, kBmp256Written}, {257, false, kBmp256TooManyColors}};
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.bmp"));
        const Surface picture = PictureOfDistinctColors(c.colors);
        const Bmp256Result result = SaveBmp256(picture, path, c.reserve);
        ASSERT_EQ(result.code, c.code) << c.colors;
        EXPECT_FALSE(result.failure);
        if (c.code != kBmp256Written) {
            EXPECT_FALSE(QFile::exists(path)) << c.colors; // nothing is created
            continue;
        }
        const QByteArray bytes = ReadAll(path);
        ASSERT_EQ(bytes.size(), 8222) << c.colors;
        const int first = c.reserve ? 10 : 0;
        for (int entry = 0; entry < 256; ++entry) {
            // With the reserve, entry 9 gives -1 and entry 246 gives 236, both outside the
            // colours, so black is expected there. Colour 100 is looked up at x 26, y 1, which
            // relies on the picture's first pixels all being different.
            const int i = entry - first; // the colour read i-th from the top left
            const uint32_t expected = i >= 0 && i < c.colors ? picture.pixel(i % kPictureWidth, i / kPictureWidth).toQRgb() & 0xFFFFFF : 0u;
            EXPECT_EQ(PaletteEntry(bytes, entry), expected) << c.colors << " entry " << entry;
        }
        EXPECT_EQ(SurfaceOf(QImage(path)), picture);
    }
}

TEST(SaveBmp256, TooManyColorsLeaveAnExistingFileAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.bmp"));
    ASSERT_TRUE(WriteAll(path, "old contents"));
    // One colour over the limit with the reserve; the refusal must come before anything replaces
    // the target.
    EXPECT_EQ(SaveBmp256(PictureOfDistinctColors(237), path, true).code, kBmp256TooManyColors);
    EXPECT_EQ(ReadAll(path), QByteArray("old contents"));
}

TEST(SaveBmp256, ReplacesALongerFileByExactlyTheNewBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.bmp"));
    // Far longer than the 8222 bytes to come, so writing over the start without cutting off the
    // rest would leave a tail of old bytes.
    ASSERT_TRUE(WriteAll(path, QByteArray(50000, 'x')));
    ASSERT_EQ(SaveBmp256(Surface(kPictureWidth, kPictureHeight, kWhite), path, true).code, kBmp256Written);
    const QByteArray bytes = ReadAll(path);
    EXPECT_EQ(bytes.size(), 8222);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
}

TEST(SaveBmp256, RefusesAnEmptyPictureWithoutTouchingTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.bmp"));
    const Bmp256Result result = SaveBmp256(Surface(), path, true);
    EXPECT_EQ(result.code, kBmp256EmptyPicture);
    EXPECT_FALSE(result.failure);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(SaveBmp256, ReportsAMissingFolderByItsNumber)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no such folder/p.bmp"));
    const Bmp256Result result = SaveBmp256(Surface(kPictureWidth, kPictureHeight, kWhite), path, true);
    ASSERT_TRUE(result.failure);
    // For a file error the code is the error's number and failure names its kind; the save must
    // not create the missing folder either.
    EXPECT_EQ(result.code, 76);
    EXPECT_EQ(result.failure, WriteFailure::PathNotFound);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no such folder"))));
}

TEST(SaveBmp256, ReportsAFolderAsTheTargetName)
{
    QTemporaryDir dir;
    const Bmp256Result result = SaveBmp256(Surface(kPictureWidth, kPictureHeight, kWhite), dir.path(), true);
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.code, 52);
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST(SaveBmp256, ReportsAReadOnlyFolderAndLeavesItsFileAsItWas)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("p.bmp"));
    ASSERT_TRUE(WriteAll(path, "old contents"));
    const ReadOnlyFolder locked(folder);
    // An account such as root can write despite the permissions; the save would then succeed, so
    // the test is skipped.
    if (!locked.stopsWriting())
        GTEST_SKIP() << "permissions do not stop this user from writing";

    const Bmp256Result result = SaveBmp256(Surface(kPictureWidth, kPictureHeight, kWhite), path, true);
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.code, 70);
    EXPECT_EQ(result.failure, WriteFailure::WriteDenied);
    EXPECT_EQ(ReadAll(path), QByteArray("old contents"));
    // Hidden files are listed too, since a temporary file with a leading dot would otherwise go
    // unnoticed.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.bmp")}); // no temporary left
}

TEST(SaveBmp256, DoesNotReplaceAReadOnlyFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    ASSERT_TRUE(WriteAll(path, "old contents"));
    // On Unix-like systems, replacing a file by renaming needs write permission on the folder
    // alone. The folder stays writable here, so the save is refused only if it respects the file's
    // own permission.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    if (QFileInfo(path).isWritable())
        GTEST_SKIP() << "permissions do not stop this user from writing";

    const Bmp256Result result = SaveBmp256(Surface(kPictureWidth, kPictureHeight, kWhite), path, true);
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.code, 70);
    EXPECT_EQ(ReadAll(path), QByteArray("old contents"));
}
