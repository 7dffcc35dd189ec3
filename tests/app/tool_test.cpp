/*
 * Runs ravlo-tool on real files and compares its exit code, standard output and standard error
 * with exact texts. Each test starts from a 900-colour picture saved as a BMP and as a PNG, and
 * files written by convert are compared byte for byte with what the imaging code gives for the
 * same picture. Exit code 0 means success, 1 a file that could not be read or written, and 2 wrong
 * usage. The failure tests build broken, misnamed, unreadable or special files and also check that
 * no output is left behind. Tests that depend on the user's rights or on a mounted filesystem skip
 * themselves where these are not to be had.
 */
#include "ExpectedFormatWords.h"
#include "platform/ui/SurfaceImage.h"
#include "FullDisk.h"
#include "TestFiles.h"
#include "TestPictures.h"
#include "ToolRun.h"
#include "imaging/BitmapOp.h"
#include "imaging/SavePicture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The picture has far more than 256 colours, so a BMP of it stays 24-bit unless --colors reduces
// it. Tests can therefore tell from the depth alone whether a reduction took place. Both input
// files hold the same picture, so either can serve as the source for one expected result.
class ToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(ImageOf(picture).save(path(QStringLiteral("in.bmp")), "BMP"));
        ASSERT_TRUE(ImageOf(picture).save(path(QStringLiteral("in.png")), "PNG"));
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    const Surface picture = RandomPicture(21, 900, 256);
};

} // namespace

TEST_F(ToolTest, HelpExplainsEachCommand)
{
    // The format names come from the shared expected words, so a new format changes them there and
    // not in each usage line.
    const QString kListUsage = "ravlo-tool list [--type all|" + kExpectedNames + "] [--full] [-0|--null] DIR";
    const QString kFolderConvertUsage = "ravlo-tool convert [--colors N] [--quality editor|best] [--to " + kExpectedNames
                                        + "] [-n|--dry-run] [-q|--quiet] SRC_DIR DEST_DIR";
    // says lists pieces that must occur somewhere in the help, not the whole text. The case with
    // -h between two names shows that help wins wherever it stands: in.bmp is a relative name here
    // and the conversion is not tried.
    const struct {
        QStringList arguments;
        QStringList says;
    } cases[] = {
        {{"--help"}, {kListUsage,
                      "ravlo-tool convert [--colors N] [--quality editor|best] [-n|--dry-run] [-q|--quiet] IN OUT",
                      "ravlo-tool info [--format text|tsv|json] PICTURE..."}},
        {{"-h"}, {kListUsage}},
        {{"list", "--help"}, {kListUsage, "--full"}},
        {{"convert", "--help"}, {"ravlo-tool convert [--colors N] [--quality editor|best] [-n|--dry-run] [-q|--quiet] IN OUT",
                                 kFolderConvertUsage,
                                 "-q, --quiet"}},
        {{"convert", "in.bmp", "-h", "out.bmp"}, {"-n, --dry-run"}},
        {{"info", "--help"}, {"ravlo-tool info [--format text|tsv|json] PICTURE...", "--format json"}},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments.join(' ').toStdString();
        for (const QString& text : c.says)
            EXPECT_TRUE(run.out.contains(text)) << c.arguments.join(' ').toStdString() << ": " << text.toStdString();
        EXPECT_TRUE(run.err.isEmpty());
    }
    // A command's own help keeps to that command, unlike the general help, which shows the usage
    // of all three.
    EXPECT_FALSE(RunTool({"list", "--help"}).out.contains("convert"));
}

// --quality best chooses its own palette: the help names the median cut only for the default.
TEST_F(ToolTest, TheConvertHelpSaysTheMedianCutIsTheDefaultQualitysOnly)
{
    QString help = RunTool({QStringLiteral("convert"), QStringLiteral("--help")}).out;
    // The help is wrapped and indented for the terminal. Turning every run of white space into one
    // space lets a sentence be compared whole, wherever its lines break.
    help.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    EXPECT_TRUE(help.contains("--colors N first reduce the picture to at most N colours (N from 1 to 256): by median cut, "
                              "exactly as the editor's reduction does, unless --quality best "))
        << help.toStdString();
    EXPECT_TRUE(help.contains("one palette of at most N colours from all the pictures' colours together (by median cut, "
                              "unless --quality best)"))
        << help.toStdString();
    // Exactly the two mentions checked above, so a third one, without the limit to the default
    // quality, would fail here.
    EXPECT_EQ(help.count(QStringLiteral("median")), 2);
}

TEST_F(ToolTest, VersionIsTheProgramsVersion)
{
    const ToolRun run = RunTool({QStringLiteral("--version")});
    EXPECT_EQ(run.exitCode, 0);
    // The version is written out in full, so this line has to change together with the program's
    // version.
    EXPECT_EQ(run.out, QStringLiteral("ravlo-tool 2.02\n"));
    EXPECT_TRUE(run.err.isEmpty());
}

TEST_F(ToolTest, WrongUsageExitsWithTwo)
{
    const QString in = path(QStringLiteral("in.bmp")), out = path(QStringLiteral("out.bmp"));
    // Here the exit code matters and not the wording. 2.5 is refused rather than rounded, as only
    // whole numbers count. out.Bmp is refused although .bmp and .BMP are both accepted: an
    // extension must be all small or all capital letters.
    const QStringList cases[] = {
        {},
        {QStringLiteral("paint")},
        {QStringLiteral("list")},
        {QStringLiteral("list"), dir.path(), dir.path()},
        {QStringLiteral("list"), QStringLiteral("--type"), QStringLiteral("gif"), dir.path()},
        {QStringLiteral("list"), QStringLiteral("--size"), QStringLiteral("4"), dir.path()},
        {QStringLiteral("list"), dir.path(), QStringLiteral("--type")},
        {QStringLiteral("convert"), in},
        {QStringLiteral("convert"), QStringLiteral("--colors"), QStringLiteral("many"), in, out},
        {QStringLiteral("convert"), QStringLiteral("--colors=32768"), in, out},
        {QStringLiteral("convert"), QStringLiteral("--colors"), QStringLiteral("2.5"), in, out},
        {QStringLiteral("convert"), in, path(QStringLiteral("out.jpg"))},
        {QStringLiteral("convert"), in, path(QStringLiteral("out.Bmp"))},
    };
    for (const QStringList& arguments : cases) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("ravlo-tool: "))) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // The one refused output that would have been a good name; no case may get as far as writing
    // it.
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(ToolTest, ListsTheAcceptablePicturesInListingOrder)
{
    const QDir folder(path(QStringLiteral("pictures")));
    QDir().mkpath(folder.path());
    // A sound picture of the wrong size, which the listing must leave out, since only 74 x 94
    // pictures are accepted.
    const Surface small(10, 10, kWhite);
    ASSERT_TRUE(ImageOf(picture).save(folder.filePath(QStringLiteral("b.bmp")), "BMP"));
    ASSERT_TRUE(ImageOf(picture).save(folder.filePath(QStringLiteral("A.png")), "PNG"));
    ASSERT_TRUE(ImageOf(picture).save(folder.filePath(QStringLiteral("c.BMP")), "BMP"));
    ASSERT_TRUE(ImageOf(picture).save(folder.filePath(QStringLiteral("d.Bmp")), "BMP")); // not an extension listed
    ASSERT_TRUE(ImageOf(small).save(folder.filePath(QStringLiteral("small.bmp")), "BMP"));
    // Misnamed: the extension says the format, so neither is a picture of either type.
    ASSERT_TRUE(ImageOf(picture).save(folder.filePath(QStringLiteral("e.bmp")), "PNG"));
    // Together with e.bmp this covers both directions: a PNG called .bmp and a BMP called .png.
    ASSERT_TRUE(ImageOf(picture).save(folder.filePath(QStringLiteral("f.png")), "BMP"));
    ASSERT_TRUE(WriteAll(folder.filePath(QStringLiteral("note.txt")), "text"));
    // A folder whose name ends like a picture's must not be listed either. Of the nine entries
    // made here, three remain: A.png, b.bmp and c.BMP.
    QDir().mkpath(folder.filePath(QStringLiteral("folder.png")));

    // No --type and --type all must give the same listing. The type is matched without regard to
    // the two accepted spellings, so bmp finds c.BMP as well.
    const struct {
        QStringList options;
        const char* listing;
    } cases[] = {
        {{}, "A.png\nb.bmp\nc.BMP\n"},
        {{QStringLiteral("--type"), QStringLiteral("all")}, "A.png\nb.bmp\nc.BMP\n"},
        {{QStringLiteral("--type=bmp")}, "b.bmp\nc.BMP\n"},
        {{QStringLiteral("--type"), QStringLiteral("png")}, "A.png\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(QStringList{QStringLiteral("list")} + c.options + QStringList{folder.path()});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, QString::fromUtf8(c.listing)) << c.options.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.isEmpty());
    }

    const ToolRun empty = RunTool({QStringLiteral("list"), path(QStringLiteral("nothing here"))});
    // A folder that does not exist is a failure (1) and not wrong usage (2), because the arguments
    // themselves were in order.
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(empty.out.isEmpty());
    EXPECT_EQ(empty.err, QStringLiteral("ravlo-tool: ") + path(QStringLiteral("nothing here")) + QStringLiteral(": No such file or directory\n"));
}

TEST_F(ToolTest, ConvertWritesExactlyWhatTheEditorSaves)
{
    // Each case pairs a source and options with the surface the file should hold. Unreduced, the
    // 900 colours need a 24-bit BMP; reduced to 16 or 236 they fit an 8-bit one, and the message
    // gives the count. For a PNG the message is just "PNG", whatever the colours. 1 and 256 are
    // the two ends of the range that --colors accepts.
    const struct {
        const char* in;
        const char* out;
        QStringList options;
        Surface expected;
        PictureFormat format;
        const char* said;
    } cases[] = {
        {"in.bmp", "o1.bmp", {QStringLiteral("--colors"), QStringLiteral("16")}, ReducedTo(picture, 16), PictureFormat::Bmp, "8-bit BMP, 16 colours"},
        {"in.bmp", "o2.bmp", {}, picture, PictureFormat::Bmp, "24-bit BMP"},
        {"in.png", "o3.BMP", {QStringLiteral("--colors=236")}, ReducedTo(picture, 236), PictureFormat::Bmp, "8-bit BMP, 236 colours"},
        {"in.png", "o4.png", {QStringLiteral("--colors"), QStringLiteral("256")}, ReducedTo(picture, 256), PictureFormat::Png, "PNG"},
        {"in.bmp", "o5.PNG", {QStringLiteral("--colors"), QStringLiteral("1")}, ReducedTo(picture, 1), PictureFormat::Png, "PNG"},
    };
    for (const auto& c : cases) {
        const QString out = path(QString::fromUtf8(c.out));
        const ToolRun run = RunTool(QStringList{QStringLiteral("convert")} + c.options +
                                    QStringList{path(QString::fromUtf8(c.in)), out});
        EXPECT_EQ(run.exitCode, 0) << c.out;
        EXPECT_EQ(run.out, out + QStringLiteral(": ") + QString::fromUtf8(c.said) + QLatin1Char('\n'));
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        // Comparing bytes and not pixels also fixes the header, the colour table and the
        // compression, so the tool has to save in the very same way as SavedBytes does.
        EXPECT_EQ(ReadAll(out), SavedBytes(c.expected, QString::fromUtf8(c.out), c.format)) << c.out;
    }
}

TEST_F(ToolTest, ConvertReplacesAnExistingOutput)
{
    const QString out = path(QStringLiteral("out.bmp"));
    // The old file is longer than any 8-bit BMP of this size, which takes at most 54 + 1024 + 94 x
    // 76 = 8222 bytes. If the new data were written over the old without cutting it, the leftover
    // x's would show in the comparison.
    ASSERT_TRUE(WriteAll(out, QByteArray(20000, 'x')));
    EXPECT_EQ(RunTool({QStringLiteral("convert"), QStringLiteral("--colors"), QStringLiteral("2"),
                       path(QStringLiteral("in.bmp")), out}).exitCode, 0);
    EXPECT_EQ(ReadAll(out), SavedBytes(ReducedTo(picture, 2), QStringLiteral("out.bmp"), PictureFormat::Bmp));
}

TEST_F(ToolTest, ConvertRefusesWhatItCannotRead)
{
    const QString out = path(QStringLiteral("out.bmp"));
    // One pixel too wide here and one too low in the next file, so each dimension is tested by
    // itself at the nearest wrong value.
    ASSERT_TRUE(ImageOf(Surface(75, 94, kWhite)).save(path(QStringLiteral("wide.bmp")), "BMP"));
    ASSERT_TRUE(ImageOf(Surface(74, 93, kWhite)).save(path(QStringLiteral("short.png")), "PNG"));
    ASSERT_TRUE(WriteAll(path(QStringLiteral("text.bmp")), "not a picture at all"));
    // The content is a good BMP, so the refusal can come only from the extension.
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("in.bmp")), path(QStringLiteral("in.gif"))));
    // Opening a FIFO to read waits until something opens it to write. Nothing here does, so a tool
    // that opened it would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.bmp"))).constData(), 0600), 0);

    const struct {
        const char* in;
        QByteArray says;
    } cases[] = {
        {"wide.bmp", "the picture is 75 x 94 pixels; only 74 x 94 pictures are accepted"},
        {"short.png", "the picture is 74 x 93 pixels; only 74 x 94 pictures are accepted"},
        {"text.bmp", "not a readable picture"},
        {"in.gif", "not a " + kExpectedDottedNames + " file"},
        {"missing.bmp", "No such file or directory"},
        {"fifo.bmp", "not a regular file"},
    };
    for (const auto& c : cases) {
        const QString in = path(QString::fromUtf8(c.in));
        const ToolRun run = RunTool({QStringLiteral("convert"), in, out});
        // The command was well formed and the file was at fault, hence 1 and not 2.
        EXPECT_EQ(run.exitCode, 1) << c.in;
        EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + in + QStringLiteral(": ") + QString::fromUtf8(c.says) + QLatin1Char('\n'));
        EXPECT_TRUE(run.out.isEmpty());
        // All cases share one output name, so a file written by any of them would be caught here
        // at the latest.
        EXPECT_FALSE(QFile::exists(out)) << c.in;
    }
}

TEST_F(ToolTest, ConvertOntoAFullDiskFailsAndKeepsTheOldOutput)
{
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "only root may mount the small filesystem";
    // The old files must be written before the disk is filled, since afterwards there is no room
    // for them. The input stays in the test's own folder, so only the writing of the output can
    // fail.
    for (const char* name : {"out.bmp", "out.png"})
        ASSERT_TRUE(WriteAll(disk.filePath(QString::fromUtf8(name)), "old contents"));
    ASSERT_TRUE(disk.fill());
    for (const char* name : {"out.bmp", "out.png"}) {
        const QString out = disk.filePath(QString::fromUtf8(name));
        const ToolRun run = RunTool({QStringLiteral("convert"), path(QStringLiteral("in.bmp")), out});
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + out + QStringLiteral(": No space left on device (error 61)\n"));
        EXPECT_TRUE(run.out.isEmpty()) << name;
        // The old contents can survive only if the output is not cut or overwritten before the new
        // data is known to fit.
        EXPECT_EQ(ReadAll(out), QByteArray("old contents")) << name;
    }
    // Nothing but the filler and the two old files may remain, so a half-written temporary file
    // would fail the test.
    EXPECT_EQ(disk.names(), (QStringList{FullDisk::kFillerName, "out.bmp", "out.png"}));
}

// A picture cut short anywhere (its header, its colour table, its pixels), or a PNG whose pixel
// data is damaged, is a failure of info and convert alike, said in one line, and nothing is written.
TEST_F(ToolTest, APictureCutShortFailsInfoAndConvert)
{
    const QByteArray eightBit = SavedBytes(ReducedTo(picture, 200), QStringLiteral("x.bmp"), PictureFormat::Bmp);
    // A 24-bit row takes 74 x 3 = 222 bytes, padded to 224, so the pixels take 94 x 224 = 21056
    // bytes. Without the last 5000 there are 16056 left, which is 71 whole rows and part of
    // another.
    const QByteArray fullColor = ReadAll(path(QStringLiteral("in.bmp")));
    // The PNG cuts fall in different places. 30 bytes end inside the checksum of the header chunk,
    // which is complete only at byte 33 (8 of signature, 8 of length and type, 13 of data, 4 of
    // checksum). Dropping the last 4 bytes removes just the checksum of the end chunk, when all
    // the pixels are already there.
    const QByteArray png = ReadAll(path(QStringLiteral("in.png")));
    // The offset is little-endian, and its two low bytes are enough for a file this small: 0x36
    // and 0x04 would give 54 + 1024 = 1078. The casts keep a byte above 127 from turning negative,
    // and << binds tighter than |, so only the second byte is shifted.
    const int pixels = uint8_t(eightBit[10]) | uint8_t(eightBit[11]) << 8; // where the 8-bit file's pixel data starts
    QByteArray damagedPng = png;
    // Exclusive or with a value other than zero always changes the byte, while the file keeps its
    // length. The damage has to be noticed from the content, for instance by a chunk's checksum,
    // and not from a missing end.
    damagedPng[png.size() / 2] = char(damagedPng[png.size() / 2] ^ 0x5A);
    // The BMP headers take 54 bytes, so cuts at 30 and 40 both end inside them, yet the messages
    // differ: after 40 bytes the size is known and the missing rows can be counted. The next cut
    // leaves 100 four-byte entries of the colour table. An 8-bit row is 74 bytes padded to 76, so
    // 41 x 76 + 30 bytes of pixels make 41 whole rows; the started 42nd is not counted.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"size-fields.bmp", eightBit.left(30), "the picture is damaged and cannot be read"},
        {"info-header.bmp", eightBit.left(40), "pixel data missing: 0 of 94 rows"},
        {"colour-table.bmp", eightBit.left(54 + 4 * 100), "pixel data missing: 0 of 94 rows"},
        {"no-pixels.bmp", eightBit.left(pixels), "pixel data missing: 0 of 94 rows"},
        {"mid-pixels-8.bmp", eightBit.left(pixels + 41 * 76 + 30), "pixel data missing: 41 of 94 rows"},
        {"mid-pixels-24.bmp", fullColor.chopped(5000), "pixel data missing: 71 of 94 rows"},
        {"header-chunk.png", png.left(30), "the picture is damaged and cannot be read"},
        {"mid-pixels.png", png.chopped(png.size() / 2), "the picture is damaged and cannot be read"},
        {"end-chunk.png", png.chopped(4), "the picture is damaged and cannot be read"},
        {"damaged.png", damagedPng, "the picture is damaged and cannot be read"},
    };
    for (const auto& c : cases) {
        const QString in = path(QString::fromUtf8(c.name));
        ASSERT_TRUE(WriteAll(in, c.bytes)) << c.name;
        // One expected text serves both commands, so info and convert cannot drift apart in what
        // they say about the same file.
        const QString said = QStringLiteral("ravlo-tool: ") + in + QStringLiteral(": ") + QString::fromUtf8(c.says) + QLatin1Char('\n');
        const ToolRun info = RunTool({QStringLiteral("info"), in});
        EXPECT_EQ(info.exitCode, 1) << c.name;
        EXPECT_EQ(info.err.toStdString(), said.toStdString()) << c.name;
        EXPECT_TRUE(info.out.isEmpty()) << c.name;
        // The output keeps the input's extension, so convert has no reason to refuse the name and
        // must fail on the picture.
        const QString out = path(QStringLiteral("out-") + QString::fromUtf8(c.name));
        const ToolRun convert = RunTool({QStringLiteral("convert"), in, out});
        EXPECT_EQ(convert.exitCode, 1) << c.name;
        EXPECT_EQ(convert.err.toStdString(), said.toStdString()) << c.name;
        EXPECT_TRUE(convert.out.isEmpty()) << c.name;
        EXPECT_FALSE(QFile::exists(out)) << c.name;
    }
}

// A top-down BMP says what its header holds before it is refused.
TEST_F(ToolTest, ConvertSaysWhatItReadOfATopDownBmp)
{
    QByteArray topDown = ReadAll(path(QStringLiteral("in.bmp")));
    // A negative height marks a BMP whose rows run from the top down. The height is the four bytes
    // from 22 on, lowest first: -94 is 0xFFFFFFA2, so A2 FF FF FF is written. The conversion to
    // uint32_t makes the shifts work on plain bits, and >> is applied before &.
    for (int i = 0; i < 4; ++i)
        topDown[22 + i] = char(uint32_t(-94) >> (8 * i) & 0xFF);
    const QString top = path(QStringLiteral("top-down.bmp"));
    ASSERT_TRUE(WriteAll(top, topDown));
    const ToolRun run = RunTool({QStringLiteral("convert"), top, path(QStringLiteral("out2.bmp"))});
    EXPECT_EQ(run.exitCode, 1);
    // Two lines for one file: first what the header says, then the refusal, which shows the height
    // with its sign.
    EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + top + QStringLiteral(": top-down BMP: the header says 74 x -94\n")
                           + QStringLiteral("ravlo-tool: ") + top + QStringLiteral(": the picture is 74 x -94 pixels; only 74 x 94 pictures are accepted\n"));
}

// A dry run checks what the real run checks before writing, and fails the same way.
TEST_F(ToolTest, AWriteFailureIsSaidWithItsReasonAndNumberAndADryRunSaysItToo)
{
    QDir().mkpath(path(QStringLiteral("into/in.bmp"))); // a folder where the picture would go
    // out is what the command is given and shown is what the message names. They differ in the
    // last case: into is a folder, so the picture would become into/in.bmp, and that is the name
    // to report. The other two fail because the folder gone does not exist.
    const struct {
        const char* out;
        const char* shown; // the file the message names
        const char* says;
    } cases[] = {
        {"gone/out.bmp", "gone/out.bmp", "No such file or directory (error 76)"},
        {"gone/out.png", "gone/out.png", "No such file or directory (error 76)"},
        {"into", "into/in.bmp", "Is a directory (error 52)"},
    };
    for (const auto& c : cases) {
        // The expected text does not depend on dry, so both runs are held to the same message and
        // exit code.
        for (const bool dry : {false, true}) {
            const QString out = path(QString::fromUtf8(c.out));
            const QStringList options = dry ? QStringList{QStringLiteral("--dry-run")} : QStringList{};
            const ToolRun run = RunTool(QStringList{QStringLiteral("convert")} + options + QStringList{path(QStringLiteral("in.bmp")), out});
            EXPECT_EQ(run.exitCode, 1) << c.out << dry;
            EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + path(QString::fromUtf8(c.shown)) + QStringLiteral(": ")
                                   + QString::fromUtf8(c.says) + QLatin1Char('\n')) << dry;
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
}

TEST_F(ToolTest, AFolderThatMayNotBeWrittenIsSaidBeforeAndWhenWriting)
{
    const ReadOnlyFolder locked(path(QStringLiteral("locked")));
    // Permission bits do not stop a privileged user such as root, and then there would be no
    // failure to test.
    if (!locked.stopsWriting())
        GTEST_SKIP() << "this user may write into a read-only folder";
    const QString out = path(QStringLiteral("locked/out.bmp"));
    // The loop value goes in as an option of its own: --colors=8 makes a real run and --dry-run a
    // trial. Both must give the same error.
    for (const char* dry : {"--colors=8", "--dry-run"}) {
        const ToolRun run = RunTool({QStringLiteral("convert"), QString::fromUtf8(dry), path(QStringLiteral("in.bmp")), out});
        EXPECT_EQ(run.exitCode, 1) << dry;
        EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + out + QStringLiteral(": Permission denied (error 70)\n")) << dry;
    }
    EXPECT_FALSE(QFile::exists(out));
}

// What is not a regular file is said to be so, and nothing is opened (a FIFO would block).
TEST_F(ToolTest, InfoOnWhatIsNotAFileSaysWhatItIs)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.png"))).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("folder.bmp"))));
    // Three kinds of thing are told apart: a FIFO and a device share one message, a folder has its
    // own, and a missing name gives the system's. Unlike failures of the output, these carry no
    // error number.
    const struct {
        QString name;
        const char* says;
    } cases[] = {
        {path(QStringLiteral("fifo.png")), "not a regular file"},
        {QStringLiteral("/dev/null"), "not a regular file"},
        {path(QStringLiteral("folder.bmp")), "Is a directory"},
        {path(QStringLiteral("missing.bmp")), "No such file or directory"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool({QStringLiteral("info"), c.name});
        EXPECT_EQ(run.exitCode, 1) << c.says;
        EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + c.name + QStringLiteral(": ") + QString::fromUtf8(c.says) + QLatin1Char('\n'));
        EXPECT_TRUE(run.out.isEmpty());
    }
}

// A file that may not be read is said in one line: the system's reason, nothing of Qt's own.
TEST_F(ToolTest, AFileThatMayNotBeReadIsSaidInOneLine)
{
    const QString in = path(QStringLiteral("secret.bmp"));
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("in.bmp")), in));
    // Write permission alone leaves the file in place and visible but not readable, so the failure
    // comes from opening it and not from finding it.
    ASSERT_TRUE(QFile::setPermissions(in, QFileDevice::WriteOwner));
    // Tries the very thing that should fail. For a user whom permissions do not bind, such as
    // root, the file opens and the test has nothing to show.
    if (QFile(in).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user may read a file without read permission";
    for (const QStringList& arguments : {QStringList{QStringLiteral("info"), in},
                                         QStringList{QStringLiteral("convert"), in, path(QStringLiteral("out.png"))}}) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, 1);
        // The whole of standard error is compared, so an extra warning printed by a library would
        // fail the test.
        EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + in + QStringLiteral(": Permission denied\n"));
        EXPECT_TRUE(run.out.isEmpty());
    }
}
