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
#include <QTemporaryDir>

namespace {

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(picture.image().save(path(QStringLiteral("in.bmp")), "BMP"));
        ASSERT_TRUE(picture.image().save(path(QStringLiteral("in.png")), "PNG"));
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    const Surface picture = RandomPicture(21, 900, 256);
};

} // namespace

TEST_F(ToolTest, HelpExplainsBothCommands)
{
    for (const QStringList& arguments : {QStringList{QStringLiteral("--help")},
                                         QStringList{QStringLiteral("convert"), QStringLiteral("--help")}}) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.contains(QStringLiteral("ravlo-tool list [--type all|bmp|png] [-0|--null] DIR")));
        EXPECT_TRUE(run.out.contains(QStringLiteral("ravlo-tool convert [--colors N] [--dry-run] IN OUT")));
        EXPECT_TRUE(run.err.isEmpty());
    }
}

TEST_F(ToolTest, WrongUsageExitsWithTwo)
{
    const QString in = path(QStringLiteral("in.bmp")), out = path(QStringLiteral("out.bmp"));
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
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(ToolTest, ListsTheAcceptablePicturesInListingOrder)
{
    const QDir folder(path(QStringLiteral("pictures")));
    QDir().mkpath(folder.path());
    const Surface small(10, 10, kWhite);
    ASSERT_TRUE(picture.image().save(folder.filePath(QStringLiteral("b.bmp")), "BMP"));
    ASSERT_TRUE(picture.image().save(folder.filePath(QStringLiteral("A.png")), "PNG"));
    ASSERT_TRUE(picture.image().save(folder.filePath(QStringLiteral("c.BMP")), "BMP"));
    ASSERT_TRUE(picture.image().save(folder.filePath(QStringLiteral("d.Bmp")), "BMP")); // not an extension listed
    ASSERT_TRUE(small.image().save(folder.filePath(QStringLiteral("small.bmp")), "BMP"));
    ASSERT_TRUE(WriteAll(folder.filePath(QStringLiteral("note.txt")), "text"));
    QDir().mkpath(folder.filePath(QStringLiteral("folder.png")));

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
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(empty.out.isEmpty());
    EXPECT_TRUE(empty.err.contains(QStringLiteral("no such folder")));
}

TEST_F(ToolTest, ConvertWritesExactlyWhatTheEditorSaves)
{
    const struct {
        const char* in;
        const char* out;
        QStringList options;
        Surface expected;
        PictureFormat format;
        const char* said;
    } cases[] = {
        {"in.bmp", "o1.bmp", {QStringLiteral("--colors"), QStringLiteral("16")}, ReducedTo(picture, 16), PictureFormat::Bmp, "256形式で保存しました"},
        {"in.bmp", "o2.bmp", {}, picture, PictureFormat::Bmp, "フルカラー形式で保存しました(bmp)"},
        {"in.png", "o3.BMP", {QStringLiteral("--colors=236")}, ReducedTo(picture, 236), PictureFormat::Bmp, "256形式で保存しました"},
        {"in.png", "o4.png", {QStringLiteral("--colors"), QStringLiteral("300")}, ReducedTo(picture, 300), PictureFormat::Png, "保存しました(png)"},
        {"in.bmp", "o5.PNG", {QStringLiteral("--colors"), QStringLiteral("0")}, Surface(74, 94, kBlack), PictureFormat::Png, "保存しました(png)"},
    };
    for (const auto& c : cases) {
        const QString out = path(QString::fromUtf8(c.out));
        const ToolRun run = RunTool(QStringList{QStringLiteral("convert")} + c.options +
                                    QStringList{path(QString::fromUtf8(c.in)), out});
        EXPECT_EQ(run.exitCode, 0) << c.out;
        EXPECT_EQ(run.out, out + QStringLiteral(": ") + QString::fromUtf8(c.said) + QLatin1Char('\n'));
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        EXPECT_EQ(ReadAll(out), SavedBytes(c.expected, QString::fromUtf8(c.out), c.format)) << c.out;
    }
}

TEST_F(ToolTest, ConvertReplacesAnExistingOutput)
{
    const QString out = path(QStringLiteral("out.bmp"));
    ASSERT_TRUE(WriteAll(out, QByteArray(20000, 'x')));
    EXPECT_EQ(RunTool({QStringLiteral("convert"), QStringLiteral("--colors"), QStringLiteral("2"),
                       path(QStringLiteral("in.bmp")), out}).exitCode, 0);
    EXPECT_EQ(ReadAll(out), SavedBytes(ReducedTo(picture, 2), QStringLiteral("out.bmp"), PictureFormat::Bmp));
}

TEST_F(ToolTest, ConvertRefusesWhatItCannotRead)
{
    const QString out = path(QStringLiteral("out.bmp"));
    ASSERT_TRUE(Surface(75, 94, kWhite).image().save(path(QStringLiteral("wide.bmp")), "BMP"));
    ASSERT_TRUE(Surface(74, 93, kWhite).image().save(path(QStringLiteral("short.png")), "PNG"));
    ASSERT_TRUE(WriteAll(path(QStringLiteral("text.bmp")), "not a picture at all"));
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("in.bmp")), path(QStringLiteral("in.gif"))));

    const struct {
        const char* in;
        const char* says;
    } cases[] = {
        {"wide.bmp", "the picture is 75 x 94 pixels; only 74 x 94 pictures are accepted"},
        {"short.png", "the picture is 74 x 93 pixels; only 74 x 94 pictures are accepted"},
        {"text.bmp", "not a readable picture"},
        {"in.gif", "not a .bmp or .png file"},
        {"missing.bmp", "no such file"},
    };
    for (const auto& c : cases) {
        const QString in = path(QString::fromUtf8(c.in));
        const ToolRun run = RunTool({QStringLiteral("convert"), in, out});
        EXPECT_EQ(run.exitCode, 1) << c.in;
        EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + in + QStringLiteral(": ") + QString::fromUtf8(c.says) + QLatin1Char('\n'));
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(QFile::exists(out)) << c.in;
    }
}

TEST_F(ToolTest, ConvertOntoAFullDiskFailsAndKeepsTheOldOutput)
{
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "only root may mount the small filesystem";
    for (const char* name : {"out.bmp", "out.png"})
        ASSERT_TRUE(WriteAll(disk.filePath(QString::fromUtf8(name)), "old contents"));
    ASSERT_TRUE(disk.fill());
    for (const char* name : {"out.bmp", "out.png"}) {
        const QString out = disk.filePath(QString::fromUtf8(name));
        const ToolRun run = RunTool({QStringLiteral("convert"), path(QStringLiteral("in.bmp")), out});
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + out + QStringLiteral(": エラー番号 61 ファイルを書き込めませんでした。\n"));
        EXPECT_TRUE(run.out.isEmpty()) << name;
        EXPECT_EQ(ReadAll(out), QByteArray("old contents")) << name;
    }
    EXPECT_EQ(disk.names(), (QStringList{FullDisk::kFillerName, "out.bmp", "out.png"}));
}

// A broken BMP is drawn as the browser draws it, and standard error says what was read.
TEST_F(ToolTest, ConvertSaysWhatItReadOfABrokenBmp)
{
    const QByteArray whole = ReadAll(path(QStringLiteral("in.bmp")));
    QByteArray pastTheEnd = whole; // the pixel data is said to start 4 KB after the file's end
    for (int i = 0; i < 4; ++i)
        pastTheEnd[10 + i] = char(uint32_t(whole.size() + 4096) >> (8 * i) & 0xFF);
    ASSERT_TRUE(WriteAll(path(QStringLiteral("past-the-end.bmp")), pastTheEnd));
    QByteArray topDown = whole;
    for (int i = 0; i < 4; ++i)
        topDown[22 + i] = char(uint32_t(-94) >> (8 * i) & 0xFF);
    ASSERT_TRUE(WriteAll(path(QStringLiteral("top-down.bmp")), topDown));

    const QString headers = path(QStringLiteral("past-the-end.bmp"));
    const QString out = path(QStringLiteral("out.bmp"));
    ToolRun run = RunTool({QStringLiteral("convert"), headers, out});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + headers + QStringLiteral(": pixel data missing: 0 of 94 rows\n"));
    EXPECT_EQ(ReadAll(out), SavedBytes(Surface(kPictureWidth, kPictureHeight, kWhite), QStringLiteral("w.bmp"), PictureFormat::Bmp));

    const QString top = path(QStringLiteral("top-down.bmp"));
    run = RunTool({QStringLiteral("convert"), top, path(QStringLiteral("out2.bmp"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + top + QStringLiteral(": top-down BMP: the header says 74 x -94\n")
                           + QStringLiteral("ravlo-tool: ") + top + QStringLiteral(": not a readable picture\n"));
}

TEST_F(ToolTest, ConvertReportsAWriteFailureAsTheEditorDoes)
{
    for (const char* name : {"gone/out.bmp", "gone/out.png"}) {
        const QString out = path(QString::fromUtf8(name));
        const ToolRun run = RunTool({QStringLiteral("convert"), path(QStringLiteral("in.bmp")), out});
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + out + QStringLiteral(": エラー番号 76 パスが見つかりません。\n"));
        EXPECT_TRUE(run.out.isEmpty());
    }
}
