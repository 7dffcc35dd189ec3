/*
 * Tests the writing of a picture as BMP or PNG and checks the files byte by byte as well as by
 * reading them back. A BMP save uses the 8-bit form while the colours fit and otherwise falls back
 * to 24 bits, and the outcome names the form written or the failure. The prediction of the form is
 * held against what a save really writes. The last test runs over the format table, so that each
 * row's own functions and mark must agree with its save.
 */
#include "SaveFormPrinter.h"
#include "TestFiles.h"
#include "platform/ui/SurfaceImage.h"
#include "TestPictures.h"
#include "imaging/SavePicture.h"
#include "platform/PngLibrary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Reads the 16-bit little-endian depth at offset 28, so the file must have at least 30 bytes. The
// casts keep a byte above 127 from being sign-extended; 18 00 in hex gives 24.
int BitsPerPixel(const QByteArray& bmp)
{
    return uint8_t(bmp[28]) | uint8_t(bmp[29]) << 8;
}

// Forms are compared by address, so the outcome must point to the very same form object, not to an
// equal copy.
void ExpectSaved(const SaveOutcome& outcome, const SaveForm* form)
{
    EXPECT_EQ(outcome.savedAs, form);
    EXPECT_FALSE(outcome.failure);
}

void ExpectFailure(const SaveOutcome& outcome, WriteFailure failure)
{
    EXPECT_EQ(outcome.savedAs, nullptr);
    EXPECT_EQ(outcome.failure, failure);
}

} // namespace

TEST(PictureFormatOf, KnowsTheExtensionsInTheirTwoSpellings)
{
    EXPECT_EQ(PictureFormatOf(QStringLiteral("bmp")), PictureFormat::Bmp);
    EXPECT_EQ(PictureFormatOf(QStringLiteral("BMP")), PictureFormat::Bmp);
    EXPECT_EQ(PictureFormatOf(QStringLiteral("png")), PictureFormat::Png);
    EXPECT_EQ(PictureFormatOf(QStringLiteral("PNG")), PictureFormat::Png);
    // Mixed case, an empty extension and a trailing space are not recognised: the match is exact,
    // with no folding or trimming.
    for (const char* other : {"Bmp", "bMP", "Png", "jpg", "", "bmp "})
        EXPECT_EQ(PictureFormatOf(QString::fromUtf8(other)), std::nullopt) << other;
}

TEST(SavePictureAs, WritesAFewColorBmpAs256Colors)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    const Surface picture = PictureOfDistinctColors(236);
    ExpectSaved(SavePictureAs(picture, path, PictureFormat::Bmp), &kBmp256Form);
    const QByteArray bytes = ReadAll(path);
    // 54 header bytes, 1024 for a table of 256 entries and 94 rows of 74 pixels padded to 76
    // bytes: 54 + 1024 + 7144 = 8222.
    ASSERT_EQ(bytes.size(), 8222);
    EXPECT_EQ(BitsPerPixel(bytes), 8);
    EXPECT_EQ(SurfaceOf(QImage(path)), picture);
}

TEST(SavePictureAs, FallsBackToAFullColorBmpReplacingTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    // Puts an 8-bit file at the path first, so that the full-colour save has to replace a file of
    // another form and size.
    ASSERT_EQ(SavePictureAs(Surface(kPictureWidth, kPictureHeight, kWhite), path, PictureFormat::Bmp).savedAs,
              &kBmp256Form);
    const Surface picture = PictureOfDistinctColors(237);
    ExpectSaved(SavePictureAs(picture, path, PictureFormat::Bmp), &kFullColorBmpForm);
    const QByteArray bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 54 + 94 * 224); // 74 pixels of 3 bytes padded to 224
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(BitsPerPixel(bytes), 24);
    // The header fields in turn: file size at 2, start of the pixels at 10, info header size at
    // 14, width at 18 and height at 22. The positive height means that the rows run bottom-up.
    EXPECT_EQ(LE32(bytes, 2), uint32_t(bytes.size()));
    EXPECT_EQ(LE32(bytes, 10), 54u);
    EXPECT_EQ(LE32(bytes, 14), 40u);
    EXPECT_EQ(LE32(bytes, 18), 74u);
    EXPECT_EQ(LE32(bytes, 22), 94u);
    // The six fields from 30 to 50 (compression, image size, both resolutions and the two colour
    // counts) are zero, which a plain uncompressed BMP allows.
    for (int offset = 30; offset < 54; offset += 4)
        EXPECT_EQ(LE32(bytes, offset), 0u) << offset;
    // The bottom row first, blue, green, red.
    const ColorRef bottomLeft = picture.pixel(0, kPictureHeight - 1);
    EXPECT_EQ(uint8_t(bytes[54]), bottomLeft.blue());
    EXPECT_EQ(uint8_t(bytes[55]), bottomLeft.green());
    EXPECT_EQ(uint8_t(bytes[56]), bottomLeft.red());
    EXPECT_EQ(SurfaceOf(QImage(path)), picture);
}

TEST(SavePictureAs, WritesThePictureAsPng)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.png"));
    const Surface picture = RandomPicture(9, 5000, 256);
    ExpectSaved(SavePictureAs(picture, path, PictureFormat::Png), &kPngForm);
    EXPECT_EQ(ReadAll(path).left(8), QByteArray("\x89PNG\r\n\x1a\n"));
    Surface read(kPictureWidth, kPictureHeight);
    // ASSERT, because comparing the pixels says nothing once the read has failed.
    ASSERT_EQ(PngLibrary::DCReadPNG(path, read), PngLibrary::kPngOk);
    EXPECT_EQ(read, picture);
}

TEST(SavePictureAs, ReportsEveryFormsFailureInAMissingFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("gone"));
    // One case for each form: 10 colours for the 8-bit BMP, 300 for the full-colour one, and the
    // PNG. The failure must come through the fallback as well.
    const struct {
        int colors;
        PictureFormat format;
        const char* name;
    } cases[] = {{10, PictureFormat::Bmp, "a.bmp"}, {300, PictureFormat::Bmp, "b.bmp"}, {10, PictureFormat::Png, "c.png"}};
    for (const auto& c : cases) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(c.name));
        ExpectFailure(SavePictureAs(PictureOfDistinctColors(c.colors), path, c.format), WriteFailure::PathNotFound);
    }
    // The save must not create the missing folder on its way to failing.
    EXPECT_FALSE(QFile::exists(folder));
}

TEST(SavePictureAs, LeavesTheOldFileWhenTheFolderIsReadOnly)
{
    QTemporaryDir dir;
    const QDir folder(dir.filePath(QStringLiteral("locked")));
    QDir().mkpath(folder.path());
    // Kept in alphabetical order, because the folder's sorted listing is compared with this list
    // at the end.
    const QStringList names{QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("c.png")};
    for (const QString& name : names)
        ASSERT_TRUE(WriteAll(folder.filePath(name), "old contents"));
    // Locked after the old files are written, as they could not be created afterwards.
    const ReadOnlyFolder locked(folder.path());
    // Root, for one, may write despite the permission bits, and then no refusal could be observed.
    if (!locked.stopsWriting())
        GTEST_SKIP() << "permissions do not stop this user from writing";

    const WriteFailure refused = WriteFailure::WriteDenied;
    ExpectFailure(SavePictureAs(PictureOfDistinctColors(10), folder.filePath(names[0]), PictureFormat::Bmp), refused);
    ExpectFailure(SavePictureAs(PictureOfDistinctColors(300), folder.filePath(names[1]), PictureFormat::Bmp), refused);
    ExpectFailure(SavePictureAs(PictureOfDistinctColors(10), folder.filePath(names[2]), PictureFormat::Png), refused);
    for (const QString& name : names)
        EXPECT_EQ(ReadAll(folder.filePath(name)), QByteArray("old contents")) << name.toStdString();
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), names); // no temporary file left behind
}

TEST(SavePictureAs, WritesNothingForAnEmptyPicture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    // No form and no failure together mean that there was nothing to save, which is not an error.
    const SaveOutcome outcome = SavePictureAs(Surface(), path, PictureFormat::Bmp);
    EXPECT_EQ(outcome.savedAs, nullptr);
    EXPECT_FALSE(outcome.failure);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(SaveKindOf, SaysWhatTheSaveWrites)
{
    QTemporaryDir dir;
    // 236 and 237 lie on the two sides of the 8-bit limit; 1 and 1000 lie well away from it.
    for (int colours : {1, 236, 237, 1000}) {
        const Surface picture = PictureOfDistinctColors(colours);
        // Confirms the test picture itself, since the expected form depends on its exact number of
        // colours.
        EXPECT_EQ(DistinctColorCount(picture), colours);
        for (const PictureFormat format : {PictureFormat::Bmp, PictureFormat::Png}) {
            const QString path = dir.filePath(QStringLiteral("p%1.%2").arg(colours).arg(format == PictureFormat::Bmp ? "bmp" : "png"));
            // The prediction is made from the picture alone and must name the same form object as
            // the real save. The file name holds the colour count and the extension, so each round
            // writes a new file.
            EXPECT_EQ(SaveKindOf(picture, format), SavePictureAs(picture, path, format).savedAs) << colours;
        }
    }
    EXPECT_EQ(SaveKindOf(Surface(0, 0), PictureFormat::Bmp), nullptr);
}

// Every format's row round trip: what its save writes begins with the format's mark, passes its
// header test, draws back into a box as it was saved, and is the form the row says it writes.
TEST(EveryFormat, SavesWhatItsRowReadsBack)
{
    QTemporaryDir dir;
    for (const PictureFormatRow& row : PictureFormats()) {
        // One count below the 8-bit limit and one above it, so that the BMP row goes through both
        // its forms.
        for (const int colours : {10, 1000}) {
            const QString path = dir.filePath(QStringLiteral("p%1.%2").arg(colours).arg(QLatin1String(row.name)));
            const Surface picture = PictureOfDistinctColors(colours);
            const SaveOutcome outcome = SavePictureAs(picture, path, row.format);
            // The form is dereferenced below, so a failed save has to end the test here.
            ASSERT_NE(outcome.savedAs, nullptr) << path.toStdString();
            EXPECT_EQ(outcome.savedAs, row.saveKind(picture)) << path.toStdString();
            // Looks at the first character of each string: neither text may be empty.
            EXPECT_TRUE(*outcome.savedAs->words && *outcome.savedAs->savedMessage) << path.toStdString();
            // The mark is compared by its stored length and not up to a terminating zero.
            EXPECT_TRUE(ReadAll(path).startsWith(QByteArrayView(row.mark.data(), qsizetype(row.mark.size())))) << path.toStdString();
            EXPECT_TRUE(CheckPictureSize(HeaderFile(path), row.format)) << path.toStdString();
            Surface box(kPictureWidth, kPictureHeight);
            ASSERT_TRUE(row.loadToBox(box, path)) << path.toStdString();
            EXPECT_EQ(box, picture) << path.toStdString();
        }
    }
}
