// ravlo-tool with its standard streams: a picture read from standard input or written to standard
// output, a folder as the output, its own output failing, quiet runs and progress on a terminal.
#include "ExpectedFormatWords.h"
#include "platform/ui/SurfaceImage.h"
#include "TestFiles.h"
#include "TestPictures.h"
#include "ToolRun.h"
#include "ZeroDevice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

// The picture has 30 colours, so it goes into an 8-bit BMP without any reduction. The folder
// pictures holds three files, the number behind the progress figures and line counts below, and
// out starts empty.
class StreamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(ImageOf(few).save(path("few.bmp"), "BMP"));
        ASSERT_TRUE(ImageOf(few).save(path("few.png"), "PNG"));
        ASSERT_TRUE(QDir().mkpath(path("pictures")));
        // The format follows the extension, because the tool takes a file whose content belies its
        // name for no picture at all.
        for (const char* name : {"a.bmp", "b.png", "c.bmp"})
            ASSERT_TRUE(ImageOf(few).save(path("pictures/") + name, QByteArray(name).endsWith("png") ? "PNG" : "BMP"));
        ASSERT_TRUE(QDir().mkpath(path("out")));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // RunToolBytes takes its arguments as bytes, so paths are encoded as file names first. Its
    // second argument gives, in order, the bytes for standard input, a file to use as standard
    // output, and whether the run is on a terminal.
    QByteArray bytesPath(const QString& name) const { return QFile::encodeName(path(name)); }

    QTemporaryDir dir;
    const Surface few = RandomPicture(12, 30, 256);
};

} // namespace

TEST_F(StreamsTest, APictureFromStandardInputIsConvertedAsAFileIs)
{
    for (const char* in : {"few.bmp", "few.png"}) {
        const QString out = path("from-input.png");
        QFile::remove(out); // each input writes its own
        // No name tells the type of piped data, so a BMP and a PNG are both tried with the same
        // command, and both must give the same reduced picture.
        const ToolBytesRun run = RunToolBytes({"convert", "--colors=4", "-", QFile::encodeName(out)}, {ReadAll(path(in))});
        EXPECT_EQ(run.exitCode, 0) << in << run.err.constData();
        EXPECT_EQ(run.out, QFile::encodeName(out) + ": PNG\n");
        EXPECT_EQ(ReadAll(out), SavedBytes(ReducedTo(few, 4), "x.png", PictureFormat::Png)) << in;
    }
    const ToolBytesRun text = RunToolBytes({"convert", "-", bytesPath("x.bmp")}, {"no picture here"});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.err, "ravlo-tool: standard input: not a " + kExpectedTypes + " picture\n");
    QByteArray wide = ReadAll(path("few.bmp"));
    // The width is a four-byte little-endian number starting at byte 18. 74 fits in its lowest
    // byte, so changing that one byte to 75 makes the picture one pixel too wide while the rest of
    // the file stays as it was.
    wide[18] = 75; // the header's width
    const ToolBytesRun refused = RunToolBytes({"convert", "-", bytesPath("x.bmp")}, {wide});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith("ravlo-tool: standard input: ")) << refused.err.constData();
    // Covers both refused runs above, the text and the wide picture, since they name the same
    // output.
    EXPECT_FALSE(QFile::exists(path("x.bmp")));
}

// info reads standard input for "-", as convert does, and names it "-"; standard input is read once,
// however often "-" is named.
TEST_F(StreamsTest, InfoReadsStandardInputForADash)
{
    for (const char* in : {"few.bmp", "few.png"}) {
        const ToolBytesRun named = RunToolBytes({"info", bytesPath(in)});
        // The dash stands on both sides of a real file. By the second dash the input is already
        // used up, so its line can be right only if the first reading was kept.
        const ToolBytesRun piped = RunToolBytes({"info", "-", bytesPath(in), "-"}, {ReadAll(path(in))});
        EXPECT_EQ(piped.exitCode, 0) << in << piped.err.constData();
        // Cuts the path off the line and keeps everything from the first colon, so that the same
        // description can be expected after "-".
        const QByteArray line = named.out.mid(named.out.indexOf(": "));
        EXPECT_EQ(piped.out, "-" + line + named.out + "-" + line) << in;
        const ToolBytesRun json = RunToolBytes({"info", "--format=json", "-"}, {ReadAll(path(in))});
        // Compared as raw text, which fixes the layout as well: the bracket on its own line, then
        // two spaces before each object.
        EXPECT_TRUE(json.out.startsWith("[\n  {\"name\": \"-\", \"width\": 74")) << json.out.constData();
    }
    const ToolBytesRun text = RunToolBytes({"info", "-"}, {"no picture here"});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.err, "ravlo-tool: standard input: not a " + kExpectedTypes + " picture\n");
    // A failed reading leaves no half line on standard output; the message goes to standard error,
    // where the input is called by its full words and not "-".
    EXPECT_TRUE(text.out.isEmpty());
}

TEST_F(StreamsTest, APictureToStandardOutputIsTheFileTheSaveWrites)
{
    const struct {
        const char* to;
        QByteArray expected;
    } cases[] = {
        {"bmp", SavedBytes(few, "x.bmp", PictureFormat::Bmp)},
        {"png", SavedBytes(few, "x.png", PictureFormat::Png)},
    };
    for (const auto& c : cases) {
        // A dash has no extension to say the format, so --to has to.
        const ToolBytesRun run = RunToolBytes({"convert", "--to", c.to, bytesPath("few.bmp"), "-"});
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        // Standard output must hold the picture's bytes and nothing else. The summary line that a
        // conversion to a file prints would spoil the picture here.
        EXPECT_EQ(run.out, c.expected) << c.to;
        EXPECT_TRUE(run.err.isEmpty());
    }
    const ToolBytesRun through = RunToolBytes({"convert", "--to=png", "-", "-"}, {ReadAll(path("few.bmp"))});
    EXPECT_EQ(through.exitCode, 0);
    EXPECT_EQ(through.out, SavedBytes(few, "x.png", PictureFormat::Png));
    const ToolBytesRun dry = RunToolBytes({"convert", "--dry-run", "--to=png", bytesPath("few.bmp"), "-"});
    EXPECT_EQ(dry.exitCode, 0);
    // A dry run to standard output prints neither the picture nor a summary, so a program reading
    // from it gets no bytes.
    EXPECT_TRUE(dry.out.isEmpty());
}

// As cp does: a picture converted into a folder keeps its name (with --to, its new extension).
TEST_F(StreamsTest, APictureConvertedIntoAFolderKeepsItsName)
{
    // The folder is given with and without a trailing slash. With --to=png only the extension
    // changes: few.bmp becomes few.png.
    const struct {
        QStringList arguments;
        const char* written;
        QByteArray expected;
    } cases[] = {
        {{"convert", path("few.bmp"), path("out")}, "out/few.bmp", SavedBytes(few, "x.bmp", PictureFormat::Bmp)},
        {{"convert", path("few.png"), path("out/")}, "out/few.png", SavedBytes(few, "x.png", PictureFormat::Png)},
        {{"convert", "--to=png", path("few.bmp"), path("out")}, "out/few.png", SavedBytes(few, "x.png", PictureFormat::Png)},
    };
    for (const auto& c : cases) {
        // The folder is emptied before each case because two of the cases write the same few.png.
        QDir(path("out")).removeRecursively();
        QDir().mkpath(path("out"));
        const ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.written << run.err.toStdString();
        EXPECT_EQ(ReadAll(path(c.written)), c.expected) << c.written;
        // Hidden files are counted too, so a temporary file left behind under a dotted name would
        // make the count 2.
        EXPECT_EQ(QDir(path("out")).entryList(QDir::Files | QDir::Hidden).size(), 1) << c.written;
    }
}

TEST_F(StreamsTest, AFailingStandardOutputIsAFailure)
{
    if (!IsCharDevice("/dev/full", 1, 7)) // the kernel's full device
        GTEST_SKIP() << "/dev/full is not the full device here";
    // Covers each kind of output: listings, descriptions, the summary lines of conversions, a
    // picture itself, help and version. Short texts matter as much as long ones, since buffered
    // output may fail only when it is flushed at the end.
    const QList<QByteArray> cases[] = {
        {"list", bytesPath("pictures")},
        {"list", "-0", "--full", bytesPath("pictures")},
        {"info", bytesPath("few.bmp")},
        {"info", "--format=json", bytesPath("few.bmp")},
        {"convert", bytesPath("few.bmp"), bytesPath("out/x.bmp")},
        {"convert", bytesPath("pictures"), bytesPath("out")},
        {"convert", "--to=png", bytesPath("few.bmp"), "-"},
        {"--help"},
        {"convert", "--help"},
        {"--version"},
    };
    for (const QList<QByteArray>& arguments : cases) {
        // No standard input, and the full device as standard output. Writing to it fails with "No
        // space left on device", which must turn an otherwise good run into exit code 1.
        const ToolBytesRun run = RunToolBytes(arguments, {{}, "/dev/full"});
        EXPECT_EQ(run.exitCode, 1) << arguments.join(' ').constData();
        EXPECT_EQ(run.err, "ravlo-tool: write error: No space left on device\n") << arguments.join(' ').constData();
    }
}

TEST_F(StreamsTest, QuietSaysOnlyErrors)
{
    // The batch keeps the names a.bmp, b.png and c.bmp, so b.png meets this folder and fails,
    // while a.bmp must still be written.
    ASSERT_TRUE(QDir().mkpath(path("out/b.png"))); // a folder where a picture would go
    for (const char* quiet : {"-q", "--quiet"}) {
        for (const char* written : {"out/a.bmp", "out/single.png"})
            QFile::remove(path(written)); // each spelling writes its own
        const ToolRun batch = RunTool({"convert", quiet, path("pictures"), path("out")});
        EXPECT_EQ(batch.exitCode, 1);
        EXPECT_TRUE(batch.out.isEmpty()) << batch.out.toStdString();
        // The whole of standard error is compared, so quiet leaves the one error line and adds
        // nothing around it.
        EXPECT_EQ(batch.err, "ravlo-tool: " + path("out/b.png") + ": Is a directory (error 52)\n");
        EXPECT_TRUE(QFile::exists(path("out/a.bmp")));
        const ToolRun single = RunTool({"convert", quiet, path("few.bmp"), path("out/single.png")});
        EXPECT_EQ(single.exitCode, 0);
        EXPECT_TRUE(single.out.isEmpty());
        EXPECT_TRUE(single.err.isEmpty());
        EXPECT_TRUE(QFile::exists(path("out/single.png"))) << quiet;
    }
}

TEST_F(StreamsTest, ABatchShowsItsProgressOnlyOnATerminal)
{
    const ToolBytesRun onTerminal = RunToolBytes({"convert", bytesPath("pictures"), bytesPath("out")}, {{}, {}, true});
    EXPECT_EQ(onTerminal.exitCode, 0);
    // Each figure follows a carriage return, so it is drawn over the one before on the same line.
    for (const char* done : {"1/3", "2/3", "3/3"})
        EXPECT_TRUE(onTerminal.err.contains(QByteArray("\r") + done)) << onTerminal.err.constData();
    EXPECT_EQ(onTerminal.out.count('\n'), 4) << "the lines on standard output are as always";

    // Quiet wins over the terminal: the progress is silenced along with the summary lines.
    const ToolBytesRun quiet = RunToolBytes({"convert", "-q", bytesPath("pictures"), bytesPath("out")}, {{}, {}, true});
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_TRUE(quiet.err.isEmpty()) << quiet.err.constData();

    const ToolBytesRun toFile = RunToolBytes({"convert", bytesPath("pictures"), bytesPath("out")});
    EXPECT_EQ(toFile.exitCode, 0);
    EXPECT_TRUE(toFile.err.isEmpty()) << toFile.err.constData();
}

// A batch onto one palette shows its progress while it reads the pictures' colours and while it
// writes them, not only at its end; the figure runs on through both passes (each picture a step
// of each) and never goes back. Standard output is the same as off a terminal.
TEST_F(StreamsTest, ABatchOntoOnePaletteShowsItsProgressThroughEachPass)
{
    // The third case below takes its palette from this file, so a failure here ends the test at
    // once. With 30 colours the picture is saved as an 8-bit BMP, which has a colour table.
    ASSERT_EQ(RunToolBytes({"convert", bytesPath("few.bmp"), bytesPath("palette.bmp")}).exitCode, 0); // an 8-bit BMP
    // Without a shared palette there is one pass and three steps. With --shared the colours are
    // read first, so three pictures make 2 x 3 = 6 steps. With --palette-from the palette is
    // already known, and the total is 3 again. In the last two cases the full figure is drawn
    // three more times at the end, and these repeats are part of what is expected.
    const struct {
        QList<QByteArray> options;
        QByteArray figures;
    } cases[] = {
        {{}, "1/3 2/3 3/3"},
        {{"--colors=8", "--shared"}, "1/6 2/6 3/6 4/6 5/6 6/6 6/6 6/6 6/6"},
        {{"--palette-from", bytesPath("palette.bmp")}, "1/3 2/3 3/3 3/3 3/3 3/3"},
    };
    for (const auto& c : cases) {
        const QList<QByteArray> arguments = QList<QByteArray>{"convert"} + c.options + QList<QByteArray>{bytesPath("pictures"), bytesPath("out")};
        const ToolBytesRun onTerminal = RunToolBytes(arguments, {{}, {}, true});
        EXPECT_EQ(onTerminal.exitCode, 0) << c.figures.constData();
        QList<QByteArray> figures;
        // Splitting at carriage returns gives one piece for each drawing. Empty pieces and those
        // that begin with an escape character, which are terminal control sequences, carry no
        // figure and are left out.
        for (const QByteArray& shown : onTerminal.err.split('\r'))
            if (!shown.isEmpty() && !shown.startsWith('\033'))
                figures.append(shown);
        EXPECT_EQ(figures.join(' '), c.figures) << onTerminal.err.constData();
        // The same command runs a second time over its own output, so this also relies on existing
        // files being replaced.
        const ToolBytesRun toFile = RunToolBytes(arguments);
        EXPECT_EQ(onTerminal.out, toFile.out) << c.figures.constData();
        EXPECT_TRUE(toFile.err.isEmpty()) << toFile.err.constData();
    }
}
