// How ravlo-tool takes its options apart: as GNU tools do.
#include "ExpectedFormatWords.h"
#include "platform/ui/SurfaceImage.h"
#include "TestFiles.h"
#include "TestPictures.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Holds one picture of 40 colours in three places: in.bmp for single conversions, and a.bmp and
// b.png in a folder, one of each type, so that a type filter leaves exactly one name.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(ImageOf(picture).save(path("in.bmp"), "BMP"));
        ASSERT_TRUE(QDir().mkpath(path("pictures")));
        ASSERT_TRUE(ImageOf(picture).save(path("pictures/a.bmp"), "BMP"));
        ASSERT_TRUE(ImageOf(picture).save(path("pictures/b.png"), "PNG"));
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    const Surface picture = RandomPicture(8, 40, 256);
};

QString FirstLine(const QString& text)
{
    // Without a newline indexOf gives -1, and left(-1) returns the whole text, so a message of one
    // unfinished line is still compared in full.
    return text.left(text.indexOf(QLatin1Char('\n')));
}

} // namespace

TEST_F(OptionsTest, WrongUsageIsSaidAndExitsWithTwo)
{
    const QString in = path("in.bmp");
    const QString out = path("out.bmp");
    // says is the end of the first error line, not all of it, because some messages begin with a
    // path, as the one for out.jpg does. A long option with a value is reported without it:
    // --frob=1 gives '--frob'. Short options may be joined and are checked letter by letter: in
    // -0x the 0 is accepted for list and x is refused. An option belongs to its command, so -q is
    // unknown to list though convert takes it.
    const struct {
        QStringList arguments;
        QByteArray says;
    } cases[] = {
        {{}, "no command given"},
        {{"paint"}, "unknown command 'paint'"},
        {{"-q"}, "unknown option '-q'"},
        {{"--frob=1", "list"}, "unknown option '--frob'"},
        {{"convert", "-q", "-x", in, out}, "unknown option '-x'"},
        {{"convert", in, out, "--frob"}, "unknown option '--frob'"},
        {{"list", "-q", dir.path()}, "unknown option '-q'"},
        {{"list", "-0x", dir.path()}, "unknown option '-x'"},
        {{"list", "--full=yes", dir.path()}, "option '--full' takes no value"},
        {{"list", dir.path(), "--type"}, "option '--type' needs a value"},
        {{"list", "--type", "gif", dir.path()}, "--type must be all, " + kExpectedNameChoice + ", not 'gif'"},
        {{"list", dir.path(), dir.path()}, "list takes one folder"},
        {{"convert", in}, "convert takes an input and an output (two files or two folders)"},
        {{"convert", "--colors", "many", in, out}, "--colors must be a whole number from 1 to 256, not 'many'"},
        {{"convert", in, out, "--colors=32768"}, "--colors must be a whole number from 1 to 256, not '32768'"},
        {{"convert", "--colors", "0", in, out}, "--colors must be a whole number from 1 to 256, not '0'"},
        {{"convert", "--colors=-3", in, out}, "--colors must be a whole number from 1 to 256, not '-3'"},
        {{"convert", "--colors", "257", in, out}, "--colors must be a whole number from 1 to 256, not '257'"},
        {{"convert", "--colors=0", "--shared", path("pictures"), path("pictures")}, "--colors must be a whole number from 1 to 256, not '0'"},
        {{"convert", "--colors=8", "--quality=fast", in, out}, "--quality must be editor or best, not 'fast'"},
        {{"convert", "--quality", "best", in, out}, "--quality chooses how --colors N reduces; it needs --colors N"},
        {{"convert", "--to=gif", in, "-"}, "--to must be " + kExpectedNameChoice + ", not 'gif'"},
        {{"convert", in, "-"}, "writing to standard output needs " + kExpectedToChoice},
        {{"convert", "--to=png", in, path("out.png")}, "--to is for a folder or standard output; a single output is named with its extension"},
        {{"convert", "-", path("pictures")}, "standard input has no name to write into a folder"},
        {{"convert", path("pictures"), "-"}, "a folder is converted into a folder, not onto standard output"},
        {{"convert", in, path("out.jpg")}, ": the output must end in " + kExpectedExtensions},
        {{"info"}, "info takes one picture or more"},
        {{"info", "--format=xml", in}, "--format must be text, tsv or json, not 'xml'"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(c.arguments);
        const std::string shown = c.arguments.join(' ').toStdString();
        // Wrong usage exits with 2, which keeps it apart from a run that was understood but
        // failed, which exits with 1.
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_TRUE(FirstLine(run.err).startsWith("ravlo-tool: ")) << shown;
        EXPECT_TRUE(FirstLine(run.err).endsWith(QString::fromUtf8(c.says))) << shown << ": " << run.err.toStdString();
        // The usage text comes after the message, which is why the checks above look at the first
        // line alone.
        EXPECT_TRUE(run.err.contains("usage: ravlo-tool ")) << shown;
        EXPECT_TRUE(run.out.isEmpty()) << shown;
    }
    // Many of the cases name this file as their output, so its absence shows that the arguments
    // were refused before anything was written.
    EXPECT_FALSE(QFile::exists(out));
}

// Options in any place, in their long and short forms, with their values joined or apart.
TEST_F(OptionsTest, OptionsTakeEveryFormAndPlace)
{
    const QString folder = path("pictures");
    // The NULs are added as QChar(0), since a plain C string would end at the first one. The
    // expected output is a.bmp, NUL, b.png, NUL: the last name is ended too, not merely separated.
    const QString nul = QStringLiteral("a.bmp") + QChar(0) + QStringLiteral("b.png") + QChar(0);
    // The convert cases share o.bmp. The dry runs print the line with the colour count the file
    // would have, 40 as it is or 2 after --colors 2, and -nq shows that two short options can be
    // joined. The last case is the one run without a dry run, so it must stay in the list for the
    // check after the loop to hold.
    const struct {
        QStringList arguments;
        QString out;
    } cases[] = {
        {{"list", "--type", "png", folder}, "b.png\n"},
        {{"list", "--type=png", folder}, "b.png\n"},
        {{"list", "--ty=png", folder}, "b.png\n"}, // an unambiguous beginning of a long name
        {{"list", folder, "--type", "bmp"}, "a.bmp\n"},
        {{"list", "-0", folder}, nul},
        {{"list", folder, "--null"}, nul},
        {{"list", "--full", folder}, folder + "/a.bmp\n" + folder + "/b.png\n"},
        {{"list", "--full", "-0", "--type=bmp", folder}, folder + "/a.bmp" + QChar(0)},
        {{"convert", "-n", path("in.bmp"), path("o.bmp")}, path("o.bmp") + ": 8-bit BMP, 40 colours\n"},
        {{"convert", path("in.bmp"), path("o.bmp"), "--dry-run", "--colors", "2"}, path("o.bmp") + ": 8-bit BMP, 2 colours\n"},
        {{"convert", "-nq", path("in.bmp"), path("o.bmp")}, ""},
        {{"convert", path("in.bmp"), "--quiet", path("o.bmp")}, ""},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments.join(' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
    EXPECT_TRUE(QFile::exists(path("o.bmp"))) << "the quiet run writes";
}

// After "--" every argument is a name, even one that looks like an option.
TEST_F(OptionsTest, TwoDashesEndTheOptions)
{
    // The names must be relative to begin with a dash, since a full path begins with a slash. The
    // runs are therefore given the test's folder as their second argument, and relative names are
    // found there.
    ASSERT_TRUE(ImageOf(picture).save(path("-q.png"), "PNG"));
    // An empty folder named like an option: listed as a folder it prints nothing, while --help
    // taken as an option would print the help and fail the check on the output.
    ASSERT_TRUE(QDir().mkpath(path("--help")));
    const ToolRun convert = RunTool({"convert", "--", "-q.png", "-n.bmp"}, dir.path());
    EXPECT_EQ(convert.exitCode, 0) << convert.err.toStdString();
    EXPECT_EQ(convert.out, "-n.bmp: 8-bit BMP, 40 colours\n");
    // If -n.bmp were read as options, no such file would be written; comparing the bytes shows it
    // was a name and a real run.
    EXPECT_EQ(ReadAll(path("-n.bmp")), SavedBytes(picture, "x.bmp", PictureFormat::Bmp));
    const ToolRun list = RunTool({"list", "--", "--help"}, dir.path());
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_TRUE(list.out.isEmpty());
    // The marker acts on what follows it, so here it comes too late for -q.png.
    const ToolRun info = RunTool({"info", "-q.png", "--"}, dir.path());
    EXPECT_EQ(info.exitCode, 2) << "before '--' it is an option";
}
