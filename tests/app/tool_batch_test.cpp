// ravlo-tool over folders (batch convert), its info command, and names that are not text.
#include "FullDisk.h"
#include "platform/ui/SurfaceImage.h"
#include "PictureFiles.h"
#include "Shim.h"
#include "TestFiles.h"
#include "TestPictures.h"
#include "ToolRun.h"
#include "app/tool/Commands.h"
#include "app/tool/Conversion.h"
#include "browser/FolderListing.h"
#include "platform/FolderStream.h"
#include "platform/LeftoverSweep.h"
#include "platform/ReplacingFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTemporaryDir>

#include <cstdio>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <sys/wait.h>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>

namespace {

// Every name in a folder, as bytes ("." and ".." left out).
std::set<QByteArray> NamesIn(const QByteArray& folder)
{
    // The set sorts the names, so comparisons do not depend on the order in which the folder
    // yields them.
    std::set<QByteArray> names;
    FolderStream stream(folder);
    while (const dirent* entry = stream.next())
        if (QByteArray(entry->d_name) != "." && QByteArray(entry->d_name) != "..")
            names.insert(entry->d_name);
    return names;
}

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(source());
        QDir().mkpath(target());
        ASSERT_TRUE(ImageOf(few).save(in("b.bmp"), "BMP"));
        ASSERT_TRUE(ImageOf(many).save(in("a.png"), "PNG"));
        ASSERT_TRUE(ImageOf(many).save(in("C.BMP"), "BMP"));
        ASSERT_TRUE(ImageOf(Surface(75, 94, kWhite)).save(in("wide.bmp"), "BMP"));
        ASSERT_TRUE(WriteAll(in("notes.txt"), "text"));
        for (const QByteArray& name : NamesIn(QFile::encodeName(source())))
            sourceBytes[name] = ReadAll(in(QString::fromUtf8(name)));
    }
    QString source() const { return dir.filePath(QStringLiteral("src")); }
    QString target() const { return dir.filePath(QStringLiteral("dest")); }
    QString in(const QString& name) const { return source() + QLatin1Char('/') + name; }
    QString out(const QString& name) const { return target() + QLatin1Char('/') + name; }
    void expectSourceUntouched() const
    {
        EXPECT_EQ(NamesIn(QFile::encodeName(source())).size(), sourceBytes.size());
        for (const auto& [name, bytes] : sourceBytes)
            EXPECT_EQ(ReadAll(in(QString::fromUtf8(name))), bytes) << name.constData();
    }

    QTemporaryDir dir;
    const Surface few = RandomPicture(3, 12, 256);    // an 8-bit BMP when saved
    // 900 is well past the 236 colours up to which a BMP is saved as 8-bit, so this picture stays
    // 24-bit unless it is reduced.
    const Surface many = RandomPicture(4, 900, 256);  // a 24-bit BMP when saved
    std::map<QByteArray, QByteArray> sourceBytes;
};

TEST_F(BatchTest, ConvertsEveryListedPictureAsTheSingleConvertDoes)
{
    const ToolRun run = RunTool({QStringLiteral("convert"), source(), target()});
    EXPECT_EQ(run.exitCode, 0);
    // The order ignores case: by bytes, C.BMP would come first. Neither wide.bmp nor notes.txt
    // gets a line or a place in the counts.
    EXPECT_EQ(run.out, QStringLiteral("a.png -> a.png: PNG\n"
                                      "b.bmp -> b.bmp: 8-bit BMP, 12 colours\n"
                                      "C.BMP -> C.BMP: 24-bit BMP\n"
                                      "3 converted, 0 failed\n"));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(NamesIn(QFile::encodeName(target())), (std::set<QByteArray>{"a.png", "b.bmp", "C.BMP"}));
    // The expected bytes come from the save function called directly in this process, so the tool
    // is held to the editor's result byte for byte.
    EXPECT_EQ(ReadAll(out("a.png")), SavedBytes(many, "a.png", PictureFormat::Png));
    EXPECT_EQ(ReadAll(out("b.bmp")), SavedBytes(few, "b.bmp", PictureFormat::Bmp));
    EXPECT_EQ(ReadAll(out("C.BMP")), SavedBytes(many, "C.BMP", PictureFormat::Bmp));
    expectSourceUntouched();
}

TEST_F(BatchTest, ToAFormatRenamesAndReducesAsAsked)
{
    const ToolRun run = RunTool({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("bmp"),
                                 QStringLiteral("--colors=200"), source(), target()});
    EXPECT_EQ(run.exitCode, 0);
    // The new extension replaces the old one and the rest of the name keeps its case, so C.BMP
    // becomes C.bmp. The colour number is an upper limit: b.bmp keeps its 12 colours under a limit
    // of 200.
    EXPECT_EQ(run.out, QStringLiteral("a.png -> a.bmp: 8-bit BMP, 200 colours\n"
                                      "b.bmp -> b.bmp: 8-bit BMP, 12 colours\n"
                                      "C.BMP -> C.bmp: 8-bit BMP, 200 colours\n"
                                      "3 converted, 0 failed\n"));
    EXPECT_EQ(ReadAll(out("a.bmp")), SavedBytes(ReducedTo(many, 200), "a.bmp", PictureFormat::Bmp));
    EXPECT_EQ(ReadAll(out("C.bmp")), SavedBytes(ReducedTo(many, 200), "C.bmp", PictureFormat::Bmp));
    expectSourceUntouched();
}

TEST_F(BatchTest, DryRunSaysTheSameAndWritesNothing)
{
    const QString palette = dir.filePath(QStringLiteral("palette.bmp"));
    ASSERT_TRUE(WriteAll(palette, SavedBytes(RandomPicture(8, 40, 256), QStringLiteral("palette.bmp"), PictureFormat::Bmp)));
    for (const QStringList& options :
         {QStringList{}, QStringList{QStringLiteral("--to=png")},
          QStringList{QStringLiteral("--colors=8"), QStringLiteral("--shared")},
          QStringList{QStringLiteral("--palette-from"), palette}}) {
        const ToolRun wet = RunTool(QStringList{QStringLiteral("convert")} + options + QStringList{source(), target()});
        QDir(target()).removeRecursively();
        QDir().mkpath(target());
        const ToolRun dry = RunTool(QStringList{QStringLiteral("convert"), QStringLiteral("--dry-run")} + options
                                    + QStringList{source(), target()});
        EXPECT_EQ(dry.exitCode, 0);
        EXPECT_EQ(dry.out, QString(wet.out).replace(QStringLiteral(" converted, "), QStringLiteral(" to convert, ")));
        EXPECT_TRUE(NamesIn(QFile::encodeName(target())).empty());
        expectSourceUntouched();
    }
}

TEST_F(BatchTest, ASingleDryRunSaysWhatItWouldWriteAndWritesNothing)
{
    // The output's extension picks the format whatever its case, so b.PNG gives a PNG from a BMP
    // source. C.BMP has too many colours for 8 bits and is announced as 24-bit.
    const struct {
        const char* in;
        const char* out;
        const char* said;
    } cases[] = {
        {"b.bmp", "b.bmp", "8-bit BMP, 12 colours"},
        {"C.BMP", "c.bmp", "24-bit BMP"},
        {"b.bmp", "b.PNG", "PNG"},
    };
    for (const auto& c : cases) {
        // Inside the loop this string hides the fixture's target() function; the check after the
        // loop calls the function again.
        const QString target = out(QString::fromUtf8(c.out));
        const ToolRun run = RunTool({QStringLiteral("convert"), QStringLiteral("--dry-run"), in(QString::fromUtf8(c.in)), target});
        EXPECT_EQ(run.exitCode, 0);
        // A single conversion prints the output path as it was given and no summary line, unlike a
        // batch, which prints bare names and counts.
        EXPECT_EQ(run.out, target + QStringLiteral(": ") + QString::fromUtf8(c.said) + QLatin1Char('\n'));
    }
    EXPECT_TRUE(NamesIn(QFile::encodeName(target())).empty());
}

TEST_F(BatchTest, TwoPicturesForOneNameConvertOnlyTheFirst)
{
    ASSERT_TRUE(ImageOf(few).save(in("a.bmp"), "BMP")); // a.bmp and a.png both become a.png
    const ToolRun run = RunTool({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("png"), source(), target()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QStringLiteral("a.bmp -> a.png: PNG\n"
                                      "b.bmp -> b.png: PNG\n"
                                      "C.BMP -> C.png: PNG\n"
                                      "3 converted, 1 failed\n"));
    EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + in("a.png")
                           + QStringLiteral(": not converted, another picture of the batch takes the name a.png\n"));
    EXPECT_EQ(ReadAll(out("a.png")), SavedBytes(few, "a.png", PictureFormat::Png));
    EXPECT_EQ(ReadAll(out("C.png")), SavedBytes(many, "C.png", PictureFormat::Png));
}

TEST_F(BatchTest, AWriteThatFailsIsReportedAndTheOthersGoOn)
{
    // A file cannot be renamed over a folder, so this makes exactly one of the three writes fail,
    // and it does so for root too, whom file permissions would not stop.
    QDir().mkpath(out("b.bmp")); // a folder where b.bmp would go
    const ToolRun run = RunTool({QStringLiteral("convert"), source(), target()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QStringLiteral("a.png -> a.png: PNG\n"
                                      "C.BMP -> C.BMP: 24-bit BMP\n"
                                      "2 converted, 1 failed\n"));
    // Just the start of the message is compared: the tool's name and the output path, not the
    // source path. The reason after it is left open.
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("ravlo-tool: ") + out("b.bmp") + QStringLiteral(": "))) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(out("b.bmp")).isDir());
}

TEST_F(BatchTest, InPlaceEachPictureIsReplacedByItsOwnConversionOnly)
{
    const ToolRun run = RunTool({QStringLiteral("convert"), QStringLiteral("--colors"), QStringLiteral("4"), source(), source()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadAll(in("b.bmp")), SavedBytes(ReducedTo(few, 4), "b.bmp", PictureFormat::Bmp));
    EXPECT_EQ(ReadAll(in("a.png")), SavedBytes(ReducedTo(many, 4), "a.png", PictureFormat::Png));
    EXPECT_EQ(ReadAll(in("wide.bmp")), sourceBytes["wide.bmp"]);
    EXPECT_EQ(NamesIn(QFile::encodeName(source())).size(), sourceBytes.size()); // no temporary file left

    // A new name that is another picture's: that picture is kept, not overwritten.
    ASSERT_TRUE(ImageOf(few).save(in("a.bmp"), "BMP"));
    const ToolRun clash = RunTool({QStringLiteral("convert"), QStringLiteral("--to=png"), source(), source()});
    EXPECT_EQ(clash.exitCode, 1);
    EXPECT_TRUE(clash.err.contains(in("a.bmp") + QStringLiteral(": not converted, another picture of the batch takes the name a.png")))
        << clash.err.toStdString();
    EXPECT_EQ(ReadAll(in("a.png")), SavedBytes(ReducedTo(many, 4), "a.png", PictureFormat::Png));
}

// A batch killed at any moment leaves every output its old file or its complete new one.
TEST_F(BatchTest, AKilledBatchLeavesEachOutputOldOrWhole)
{
    QDir(source()).removeRecursively();
    QDir().mkpath(source());
    std::map<QString, QByteArray> newBytes; // by output name
    for (int i = 0; i < 300; ++i) { // more than a batch's group
        const Surface picture = RandomPicture(uint32_t(100 + i), 8 + i % 300, 256);
        const QString name = QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0'));
        ASSERT_TRUE(ImageOf(picture).save(in(name + QStringLiteral(".png")), "PNG"));
        newBytes[name + QStringLiteral(".bmp")] = SavedBytes(picture, name + QStringLiteral(".bmp"), PictureFormat::Bmp);
    }
    // After its first lines (a group of pictures on the disk), and at moments from the start on.
    for (const int wait : {-1, 0, 5, 20, 60, 150}) {
        for (const auto& [name, bytes] : newBytes)
            ASSERT_TRUE(WriteAll(out(name), "old contents"));
        QProcess tool;
        tool.start(ToolPath(), {QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("bmp"), source(), target()});
        ASSERT_TRUE(tool.waitForStarted());
        if (wait < 0)
            tool.waitForReadyRead(30000);
        else
            QThread::msleep(ulong(wait));
        tool.kill();
        ASSERT_TRUE(tool.waitForFinished(30000));
        int renewed = 0;
        for (const auto& [name, bytes] : newBytes) {
            const QByteArray now = ReadAll(out(name));
            EXPECT_TRUE(now == "old contents" || now == bytes) << name.toStdString() << " after " << wait << " ms";
            renewed += now == bytes;
        }
        if (wait < 0)
            EXPECT_GT(renewed, 0) << "the lines said come after their files are in place";
    }
}

// Onto a full disk every picture of the batch fails and says so, and the old files stay.
TEST_F(BatchTest, OntoAFullDiskEveryOldOutputStays)
{
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "only root may mount the small filesystem";
    // The old files are written before the disk is filled, while there is still room for them.
    for (const char* name : {"a.png", "b.bmp", "C.BMP"})
        ASSERT_TRUE(WriteAll(disk.filePath(QString::fromUtf8(name)), "old contents"));
    ASSERT_TRUE(disk.fill());
    const ToolRun run = RunTool({QStringLiteral("convert"), source(), disk.filePath(QString())});
    EXPECT_EQ(run.exitCode, 1);
    // Failed pictures get no line on standard output, just their place in the count. Their paths
    // are looked for on standard error below.
    EXPECT_EQ(run.out, QStringLiteral("0 converted, 3 failed\n"));
    for (const char* name : {"a.png", "b.bmp", "C.BMP"}) {
        EXPECT_TRUE(run.err.contains(disk.filePath(QString::fromUtf8(name)))) << run.err.toStdString();
        EXPECT_EQ(ReadAll(disk.filePath(QString::fromUtf8(name))), QByteArray("old contents")) << name;
    }
    // The three old files and the filler are all that may be there, so a temporary file left by a
    // failed write would show up as an extra name.
    EXPECT_EQ(disk.names(), (QStringList{"C.BMP", "a.png", "b.bmp", FullDisk::kFillerName}));
}

// A disk with a little room left, too little for any picture: each failure names the system's own
// reason for the write that failed, not one guessed from how much room the disk shows afterwards.
TEST_F(BatchTest, OntoANearlyFullDiskEveryFailureSaysTheDiskIsFull)
{
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "only root may mount the small filesystem";
    ASSERT_TRUE(disk.fill(4096));
    for (const QStringList& options : {QStringList{}, QStringList{QStringLiteral("--colors=8"), QStringLiteral("--shared")}}) {
        const ToolRun run = RunTool(QStringList{QStringLiteral("convert")} + options + QStringList{source(), disk.filePath(QString())});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QStringLiteral("0 converted, 3 failed\n")) << options.join(' ').toStdString();
        const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), 3) << run.err.toStdString();
        for (const QString& line : lines)
            EXPECT_TRUE(line.endsWith(QStringLiteral(": No space left on device (error 61)"))) << line.toStdString();
        EXPECT_EQ(disk.names(), QStringList{FullDisk::kFillerName});
    }
}

// A destination that is a file, not a folder, is one error, said before any picture is read.
TEST_F(BatchTest, AFileAsTheDestinationIsOneError)
{
    const QString file = dir.filePath(QStringLiteral("plain-file"));
    ASSERT_TRUE(WriteAll(file, "not a folder"));
    for (const QStringList& options : {QStringList{}, QStringList{QStringLiteral("--to=png")}, QStringList{QStringLiteral("-n")}}) {
        const ToolRun run = RunTool(QStringList{QStringLiteral("convert")} + options + QStringList{source(), file});
        EXPECT_EQ(run.exitCode, 1) << options.join(' ').toStdString();
        EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + file + QStringLiteral(": Not a directory\n"))
            << options.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(ReadAll(file), "not a folder");
    }
}

// The destination is the source folder however it is written: each picture is still replaced only
// by its own conversion, and a picture another one's new name would take is kept.
TEST_F(BatchTest, TheSourceFolderWrittenAnotherWayIsStillInPlace)
{
    ASSERT_TRUE(ImageOf(few).save(in("a.bmp"), "BMP"));
    const QByteArray png = ReadAll(in("a.png"));
    QDir().mkpath(dir.filePath(QStringLiteral("other")));
    const QString spellings[] = {source() + QStringLiteral("/"), source() + QStringLiteral("/."),
                                 dir.filePath(QStringLiteral("other/../src"))};
    for (const QString& destination : spellings) {
        const ToolRun run = RunTool({QStringLiteral("convert"), QStringLiteral("--to=png"), source(), destination});
        EXPECT_EQ(run.exitCode, 1) << destination.toStdString();
        EXPECT_TRUE(run.err.contains(in("a.bmp") + QStringLiteral(": not converted, another picture of the batch takes the name a.png")))
            << destination.toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(ReadAll(in("a.png")), SavedBytes(SurfaceOf(QImage::fromData(png)), "a.png", PictureFormat::Png))
            << destination.toStdString();
    }
}

// Pictures wait for the disk in groups of 256: a folder of more converts every one of them,
// plain and onto one palette.
TEST_F(BatchTest, AFolderOfMoreThanOneGroupConvertsEveryPicture)
{
    const QString many = dir.filePath(QStringLiteral("many"));
    QDir().mkpath(many);
    const QByteArray bytes = SavedBytes(few, QStringLiteral("p.bmp"), PictureFormat::Bmp);
    constexpr int kPictures = 2 * 256 + 1;
    for (int i = 0; i < kPictures; ++i)
        ASSERT_TRUE(WriteAll(many + QStringLiteral("/p%1.bmp").arg(i, 3, 10, QLatin1Char('0')), bytes));
    for (const QStringList& options : {QStringList{}, QStringList{QStringLiteral("--colors=8"), QStringLiteral("--shared")}}) {
        QDir(target()).removeRecursively();
        QDir().mkpath(target());
        const ToolRun run = RunTool(QStringList{QStringLiteral("convert"), QStringLiteral("-q")} + options + QStringList{many, target()});
        EXPECT_EQ(run.exitCode, 0) << options.join(' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(NamesIn(QFile::encodeName(target())).size(), size_t(kPictures)) << options.join(' ').toStdString();
        const ToolRun said = RunTool(QStringList{QStringLiteral("convert"), QStringLiteral("-n")} + options + QStringList{many, target()});
        EXPECT_TRUE(said.out.endsWith(QStringLiteral("%1 to convert, 0 failed\n").arg(kPictures))) << said.out.right(80).toStdString();
    }
}

// Every count from one colour to the most an 8-bit palette holds may be shared.
TEST_F(BatchTest, ASharedPaletteTakesEveryCountFromOneTo256)
{
    for (const char* colors : {"1", "255", "256"}) {
        QDir(target()).removeRecursively();
        QDir().mkpath(target());
        const ToolRun run = RunTool({QStringLiteral("convert"), QStringLiteral("--colors"), QString::fromLatin1(colors),
                                     QStringLiteral("--shared"), source(), target()});
        EXPECT_EQ(run.exitCode, 0) << colors << ": " << run.err.toStdString();
        EXPECT_EQ(NamesIn(QFile::encodeName(target())).size(), 3u) << colors;
    }
}

TEST_F(BatchTest, FoldersThatAreNotThereAreSaid)
{
    const ToolRun noSource = RunTool({QStringLiteral("convert"), source() + QStringLiteral("/gone/"), target()});
    // Exit code 1 stands for files or folders that could not be used. The last two runs expect 2,
    // for a request that is wrong in itself: --to with single files, and a format the tool does
    // not write.
    EXPECT_EQ(noSource.exitCode, 1);
    const ToolRun noTarget = RunTool({QStringLiteral("convert"), source(), dir.filePath(QStringLiteral("gone"))});
    EXPECT_EQ(noTarget.exitCode, 1);
    EXPECT_EQ(noTarget.err, QStringLiteral("ravlo-tool: ") + dir.filePath(QStringLiteral("gone")) + QStringLiteral(": No such file or directory\n"));
    const ToolRun toOnAFile = RunTool({QStringLiteral("convert"), QStringLiteral("--to=png"), in("b.bmp"), out("b.png")});
    EXPECT_EQ(toOnAFile.exitCode, 2);
    const ToolRun badTo = RunTool({QStringLiteral("convert"), QStringLiteral("--to=gif"), source(), target()});
    EXPECT_EQ(badTo.exitCode, 2);
    EXPECT_TRUE(NamesIn(QFile::encodeName(target())).empty());
}

// A shared palette: one median cut of all the pictures' colours, every output an 8-bit BMP with
// the same colour table, each pixel its nearest palette colour; info says they share it.
TEST_F(BatchTest, ASharedPaletteGivesEveryOutputOneColourTable)
{
    const ToolRun run = RunTool({QStringLiteral("convert"), QStringLiteral("--colors"), QStringLiteral("16"),
                                 QStringLiteral("--shared"), source(), target()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("3 converted, 0 failed\n"))) << run.out.toStdString();
    // No --to is given, yet a.png becomes a.bmp and C.BMP becomes C.bmp: a shared palette makes
    // each output a BMP with a lower-case extension.
    const QStringList outputs{out("a.bmp"), out("b.bmp"), out("C.bmp")};
    // The colour table follows the 14-byte file header and the 40-byte info header, hence offset
    // 54; 256 entries of 4 bytes make 1024.
    const QByteArray table = ReadAll(outputs[0]).mid(54, 1024);
    ASSERT_EQ(table.size(), 1024);
    std::vector<uint32_t> palette;
    for (int e = 10; e < 256; ++e) {
        // An entry is stored as blue, green, red and a spare byte. Bytes 10 20 30 00 in
        // hexadecimal become 0x302010, the same layout as a QRgb without its alpha.
        const uint32_t entry = uint32_t(uchar(table[4 * e + 2])) << 16 | uint32_t(uchar(table[4 * e + 1])) << 8 | uchar(table[4 * e]);
        // The 16 palette colours are taken from entries 10 to 25 of the table, so this check
        // depends on where the writer places them.
        if (e < 10 + 16)
            palette.push_back(entry);
    }
    // Both a.bmp and C.bmp were made from the same picture, so each is compared with it.
    const std::map<QString, Surface> sources{{outputs[0], many}, {outputs[1], few}, {outputs[2], many}};
    for (const auto& [output, picture] : sources) {
        const QByteArray bytes = ReadAll(output);
        // 54 bytes of headers, 1024 of colour table and 94 rows of 76 bytes: a row's 74 pixels are
        // padded to a multiple of 4. That is 1078 + 7144 = 8222.
        ASSERT_EQ(bytes.size(), 8222) << output.toStdString();
        EXPECT_EQ(bytes.mid(54, 1024), table) << output.toStdString();
        const QImage written(output);
        for (int y = 0; y < 94; ++y)
            for (int x = 0; x < 74; ++x) {
                const QRgb from = picture.pixel(x, y).toQRgb();
                // The sum of the squared differences in red, green and blue. From (10, 0, 0) to
                // (13, 4, 0) it is 9 + 16 = 25; no root is needed to compare distances.
                const auto distance = [&](uint32_t e) {
                    return (qRed(from) - int(e >> 16)) * (qRed(from) - int(e >> 16))
                           + (qGreen(from) - int(e >> 8 & 0xFF)) * (qGreen(from) - int(e >> 8 & 0xFF))
                           + (qBlue(from) - int(e & 0xFF)) * (qBlue(from) - int(e & 0xFF));
                };
                // min_element returns the first of equal minima, so a tie goes to the lower table
                // entry. The tool has to settle ties the same way for the comparison below to
                // hold.
                const uint32_t nearest = *std::min_element(palette.begin(), palette.end(),
                                                           [&](uint32_t a, uint32_t b) { return distance(a) < distance(b); });
                // The mask drops the alpha byte, which the palette values do not have.
                ASSERT_EQ(written.pixel(x, y) & 0xFFFFFFu, nearest) << output.toStdString() << " at " << x << "," << y;
            }
    }
    const ToolRun info = RunTool(QStringList{QStringLiteral("info")} + outputs);
    EXPECT_TRUE(info.out.endsWith(QStringLiteral("\nall 3 pictures share one palette\n"))) << info.out.toStdString();
    // The source b.bmp is a 24-bit file without a colour table, so the closing line about a shared
    // palette must not appear.
    const ToolRun mixed = RunTool({QStringLiteral("info"), outputs[0], in("b.bmp")});
    EXPECT_FALSE(mixed.out.contains(QStringLiteral("share"))) << mixed.out.toStdString();
}

// A one-palette batch killed while it writes (after its first file, half way, after its last)
// leaves the folder's old pictures whole: every file is written before any is placed, so the
// folder never holds pictures of two palettes. The batch runs in a child process killed from
// within its writes.
TEST_F(BatchTest, AKilledOnePaletteBatchLeavesTheOldPicturesWhole)
{
    QDir(source()).removeRecursively();
    QDir().mkpath(source());
    constexpr int kPictures = 300; // more than a batch of pictures of their own palettes waits for the disk at once
    for (int i = 0; i < kPictures; ++i)
        ASSERT_TRUE(ImageOf(RandomPicture(uint32_t(300 + i), 50, 256)).save(in(QStringLiteral("p%1.bmp").arg(i, 3, 10, QLatin1Char('0'))), "BMP"));
    std::map<QByteArray, QByteArray> before;
    for (const QByteArray& name : NamesIn(QFile::encodeName(source())))
        before[name] = ReadAll(in(QString::fromUtf8(name)));
    for (const int killedAt : {1, kPictures / 2, kPictures}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::atomic<int> writes = 0;
            const InjectedSlowWrite killer([&] {
                if (++writes == killedAt)
                    ::raise(SIGKILL);
            });
            std::FILE* nowhere = std::fopen("/dev/null", "w");
            Console console(nowhere, nowhere);
            ConvertOptions options;
            options.colors = 8;
            options.shared = true;
            ConvertFolder(QFile::encodeName(source()), QFile::encodeName(source()), options, console);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << killedAt;
        EXPECT_EQ(ListFolderEntries(QFile::encodeName(source()), TypeFilter::All).size(), kPictures) << killedAt;
        for (const auto& [name, bytes] : before)
            EXPECT_EQ(ReadAll(in(QString::fromUtf8(name))), bytes) << name.constData() << " killed at " << killedAt;
    }
}

// One picture with a palette of its own is the editor's reduction of it.
TEST_F(BatchTest, ASharedPaletteOfOnePictureIsThePlainReduction)
{
    QDir(source()).removeRecursively();
    QDir().mkpath(source());
    ASSERT_TRUE(ImageOf(many).save(in("one.png"), "PNG"));
    for (const int N : {2, 16, 200}) {
        const ToolRun run = RunTool({QStringLiteral("convert"), QStringLiteral("--colors=%1").arg(N), QStringLiteral("--shared"),
                                     source(), target()});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(SurfaceOf(QImage(out("one.bmp"))), ReducedTo(many, N)) << N;
    }
}

namespace {

// The mean over the pixels of the squared distance between the colours of two pictures.
double MeanSquaredError(const Surface& a, const Surface& b)
{
    double sum = 0;
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x) {
            const QRgb p = a.pixel(x, y).toQRgb(), q = b.pixel(x, y).toQRgb();
            sum += (qRed(p) - qRed(q)) * (qRed(p) - qRed(q)) + (qGreen(p) - qGreen(q)) * (qGreen(p) - qGreen(q))
                   + (qBlue(p) - qBlue(q)) * (qBlue(p) - qBlue(q));
        }
    return sum / (74 * 94);
}

} // namespace

// --quality best comes nearer to each picture than the editor's reduction, alone, in a batch and
// with one shared palette, and keeps to the count; --quality editor is the default's every byte.
TEST_F(BatchTest, TheBestQualityComesNearerThanTheEditorsReduction)
{
    const struct { QStringList options; QString output; } cases[] = {
        {{QStringLiteral("--colors=16"), in("a.png"), out("a.bmp")}, out("a.bmp")},
        {{QStringLiteral("--colors=16"), source(), target()}, out("a.png")},
        {{QStringLiteral("--colors=16"), QStringLiteral("--shared"), source(), target()}, out("C.bmp")},
    };
    for (const auto& c : cases) {
        const std::string shown = c.options.join(' ').toStdString();
        ASSERT_EQ(RunTool(QStringList{QStringLiteral("convert")} + c.options).exitCode, 0) << shown;
        const QByteArray plain = ReadAll(c.output);
        ASSERT_EQ(RunTool(QStringList{QStringLiteral("convert"), QStringLiteral("--quality=editor")} + c.options).exitCode, 0) << shown;
        EXPECT_EQ(ReadAll(c.output), plain) << shown;
        const ToolRun best = RunTool(QStringList{QStringLiteral("convert"), QStringLiteral("--quality"), QStringLiteral("best")} + c.options);
        ASSERT_EQ(best.exitCode, 0) << shown << best.err.toStdString();
        const Surface written = SurfaceOf(QImage(c.output));
        EXPECT_LE(ColorsOf(written).size(), 16u) << shown;
        QImage editors;
        ASSERT_TRUE(editors.loadFromData(plain)) << shown;
        EXPECT_LT(MeanSquaredError(many, written), MeanSquaredError(many, SurfaceOf(editors))) << shown;
    }
}

// Onto another picture's palette: every output has that picture's colour table, and each pixel
// is its nearest colour of it.
TEST_F(BatchTest, APaletteFromAPictureIsEveryOutputsColourTable)
{
    // Lies beside src and dest rather than in them, so it is neither converted with the batch nor
    // counted among the outputs.
    const QString palette = dir.filePath(QStringLiteral("palette.bmp"));
    // 40 colours are few enough for the save to write an 8-bit BMP, the kind --palette-from asks
    // for.
    ASSERT_TRUE(WriteAll(palette, SavedBytes(RandomPicture(8, 40, 256), QStringLiteral("palette.bmp"), PictureFormat::Bmp)));
    const ToolRun run = RunTool({QStringLiteral("convert"), QStringLiteral("--palette-from"), palette, source(), target()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // All 1024 bytes have to match, so the order of the entries is taken over along with the
    // colours.
    for (const char* name : {"a.bmp", "b.bmp", "C.bmp"})
        EXPECT_EQ(ReadAll(out(QString::fromUtf8(name))).mid(54, 1024), ReadAll(palette).mid(54, 1024)) << name;

    // C.BMP is stored as 24-bit and has no colour table to take over, which makes this a failure
    // with exit code 1 rather than a usage error.
    const ToolRun notEight = RunTool({QStringLiteral("convert"), QStringLiteral("--palette-from"), in("C.BMP"), source(), target()});
    EXPECT_EQ(notEight.exitCode, 1);
    EXPECT_TRUE(notEight.err.contains(QStringLiteral("not an 8-bit BMP"))) << notEight.err.toStdString();
}

// A damaged picture of the folder (its pixel data missing) fails and the others go on, whichever
// way the batch maps its colours.
TEST_F(BatchTest, EveryBatchCountsADamagedPictureAsFailedAndGoesOn)
{
    QByteArray pastTheEnd = sourceBytes["b.bmp"]; // the pixel data is said to start 4 KB after the file's end
    for (int i = 0; i < 4; ++i)
        pastTheEnd[10 + i] = char(uint32_t(pastTheEnd.size() + 4096) >> (8 * i) & 0xFF);
    ASSERT_TRUE(WriteAll(in("b.bmp"), pastTheEnd));
    const QString palette = dir.filePath(QStringLiteral("palette.bmp"));
    ASSERT_TRUE(WriteAll(palette, SavedBytes(RandomPicture(8, 40, 256), QStringLiteral("palette.bmp"), PictureFormat::Bmp)));
    const struct {
        QStringList arguments;
        std::set<QByteArray> written;
    } batches[] = {
        {{QStringLiteral("convert"), source(), target()}, {"C.BMP", "a.png"}},
        {{QStringLiteral("convert"), QStringLiteral("--colors=16"), QStringLiteral("--shared"), source(), target()}, {"C.bmp", "a.bmp"}},
        {{QStringLiteral("convert"), QStringLiteral("--palette-from"), palette, source(), target()}, {"C.bmp", "a.bmp"}},
    };
    for (const auto& batch : batches) {
        RemoveContents(QFile::encodeName(target()));
        const ToolRun run = RunTool(batch.arguments);
        const std::string shown = batch.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(run.exitCode, 1) << shown;
        EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + in(QStringLiteral("b.bmp")) + QStringLiteral(": pixel data missing: 0 of 94 rows\n"))
            << shown;
        EXPECT_TRUE(run.out.endsWith(QStringLiteral("2 converted, 1 failed\n"))) << shown << "\n" << run.out.toStdString();
        EXPECT_EQ(NamesIn(QFile::encodeName(target())), batch.written) << shown;
    }
}

// A palette file that cannot be read says why, and a FIFO is not waited on.
TEST_F(BatchTest, APaletteFileThatCannotBeReadSaysWhy)
{
    const QString fifo = dir.filePath(QStringLiteral("fifo.bmp"));
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here. A tool that waited would run into RunTool's 60 seconds and come back with exit
    // code -1.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.bmp"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QString palette;
        const char* says;
    } cases[] = {
        {fifo, ": not a regular file"},
        {folder, ": Is a directory"},
        {dir.filePath(QStringLiteral("missing.bmp")), ": No such file or directory"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool({QStringLiteral("convert"), QStringLiteral("--palette-from"), c.palette, source(), target()});
        EXPECT_EQ(run.exitCode, 1) << c.says;
        // The whole of standard error is compared, so the reason has to be said once and with
        // nothing else beside it.
        EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + c.palette + QString::fromUtf8(c.says) + QLatin1Char('\n'));
        // The palette has to be read before the first picture is written; otherwise a bad palette
        // would leave part of a batch behind.
        EXPECT_TRUE(NamesIn(QFile::encodeName(target())).empty()) << c.says;
    }
}

TEST_F(BatchTest, ASharedPaletteIsAskedForWithItsColoursAndFolders)
{
    const QStringList wrong[] = {
        {QStringLiteral("convert"), QStringLiteral("--shared"), source(), target()},
        {QStringLiteral("convert"), QStringLiteral("--colors=300"), QStringLiteral("--shared"), source(), target()},
        {QStringLiteral("convert"), QStringLiteral("--colors=16"), QStringLiteral("--shared"), QStringLiteral("--to=png"), source(), target()},
        {QStringLiteral("convert"), QStringLiteral("--colors=16"), QStringLiteral("--shared"), in("b.bmp"), out("b.bmp")},
        {QStringLiteral("convert"), QStringLiteral("--colors=16"), QStringLiteral("--palette-from"), in("b.bmp"), source(), target()},
        {QStringLiteral("convert"), QStringLiteral("--palette-from"), in("b.bmp"), QStringLiteral("--to=png"), source(), target()},
    };
    for (const QStringList& arguments : wrong) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(NamesIn(QFile::encodeName(target())).empty());
    }
}

TEST_F(BatchTest, InfoTellsSizeTypeDepthColoursAndWhatTheEditorSaves)
{
    ASSERT_TRUE(WriteAll(in("eight.bmp"), PictureFiles::BmpBytes(ImageOf(few), PictureFiles::BmpForm::Bits8)));
    const QString manyColours = QString::number(ColorsOf(many).size());
    const ToolRun run = RunTool({QStringLiteral("info"), in("b.bmp"), in("C.BMP"), in("a.png"), in("eight.bmp"), in("wide.bmp")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.toStdString(), (in("b.bmp") + QStringLiteral(": 74 x 94, BMP, 24-bit, 12 colours; the editor saves it as 8-bit BMP\n")
                           + in("C.BMP") + QStringLiteral(": 74 x 94, BMP, 24-bit, ") + manyColours + QStringLiteral(" colours; the editor saves it as 24-bit BMP (more than 236 colours)\n")
                           + in("a.png") + QStringLiteral(": 74 x 94, PNG, 8-bit RGB, ") + manyColours + QStringLiteral(" colours; the editor saves it as PNG\n")
                           + in("eight.bmp") + QStringLiteral(": 74 x 94, BMP, 8-bit, 12 colours; the editor saves it as 8-bit BMP\n")).toStdString());
    EXPECT_EQ(run.err, QStringLiteral("ravlo-tool: ") + in("wide.bmp")
                           + QStringLiteral(": the picture is 75 x 94 pixels; only 74 x 94 pictures are accepted\n"));
}

// Names that are not text (not UTF-8), and names holding a newline.
class ByteNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = QFile::encodeName(dir.path());
        ASSERT_TRUE(ImageOf(few).save(dir.filePath(QStringLiteral("plain.bmp")), "BMP"));
        picture = ReadAll(dir.filePath(QStringLiteral("plain.bmp")));
    }
    void TearDown() override { RemoveContents(folder); }
    // Writes the picture's file under a name given as bytes.
    void put(const QByteArray& name) const
    {
        QFile file;
        const int fd = ::open((folder + '/' + name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(file.open(fd, QIODevice::WriteOnly, QFile::AutoCloseHandle));
        ASSERT_EQ(file.write(picture), picture.size());
    }

    QTemporaryDir dir;
    QByteArray folder;
    const Surface few = RandomPicture(5, 7, 256);
    QByteArray picture;
    const QByteArray latin1 = "caf\xe9.bmp";      // "café" in Latin-1: not UTF-8
    const QByteArray broken = "x\xff\xfe.bmp";
    const QByteArray newline = "two\nlines.bmp";
};

TEST_F(ByteNameTest, ListPrintsNamesByteForByteAndNulSeparatedOnRequest)
{
    put(latin1);
    put(newline);
    const ToolBytesRun lines = RunToolBytes({"list", folder});
    EXPECT_EQ(lines.exitCode, 0);
    // The name holding a newline comes out as two lines, so a reader cannot tell it from two
    // names. The NUL-separated form below removes that doubt.
    EXPECT_EQ(lines.out, "caf\xe9.bmp\nplain.bmp\ntwo\nlines.bmp\n");
    for (const QByteArray& option : {QByteArray("-0"), QByteArray("--null")}) {
        const ToolBytesRun nul = RunToolBytes({"list", option, folder});
        EXPECT_EQ(nul.exitCode, 0);
        // The length is given because the constructor would otherwise stop at the first NUL. The
        // three names take 8, 9 and 13 bytes, and with one NUL after each that makes 33.
        EXPECT_EQ(nul.out, QByteArray("caf\xe9.bmp\0plain.bmp\0two\nlines.bmp\0", 33)) << option.constData();
    }
}

TEST_F(ByteNameTest, ConvertReadsAndWritesExactlyTheNamesGiven)
{
    put(latin1);
    const QByteArray target = folder + "/" + broken;
    // Both paths hold bytes that are not UTF-8, so this covers reading from such a name as well as
    // writing to one.
    const ToolBytesRun run = RunToolBytes({"convert", "--colors", "3", folder + "/" + latin1, target});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, target + ": 8-bit BMP, 3 colours\n");
    // The exact set of names is compared, so a lossy text conversion that produced a similar name
    // would fail, as would a temporary file left over.
    EXPECT_EQ(NamesIn(folder), (std::set<QByteArray>{"plain.bmp", latin1, broken}));
    QFile written;
    const int fd = ::open(target.constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(written.open(fd, QIODevice::ReadOnly, QFile::AutoCloseHandle));
    // The name handed to SavedBytes differs from the real output's name; the saved bytes are
    // expected to depend on the picture and the format, not on the name.
    EXPECT_EQ(written.readAll(), SavedBytes(ReducedTo(few, 3), "out.bmp", PictureFormat::Bmp));

    // Replacing it leaves only it: no other name is ever written.
    EXPECT_EQ(RunToolBytes({"convert", folder + "/plain.bmp", target}).exitCode, 0);
    EXPECT_EQ(NamesIn(folder), (std::set<QByteArray>{"plain.bmp", latin1, broken}));

    const ToolBytesRun info = RunToolBytes({"info", folder + "/" + latin1});
    EXPECT_EQ(info.out, folder + "/" + latin1 + ": 74 x 94, BMP, 24-bit, 7 colours; the editor saves it as 8-bit BMP\n");
    // The path in the message has to carry the same raw byte as the argument, with no replacement
    // character put in its place.
    const ToolBytesRun missing = RunToolBytes({"convert", folder + "/no\xff.bmp", target});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "ravlo-tool: " + folder + "/no\xff.bmp: No such file or directory\n");
}

// Contents of a stream the tool wrote to, from its start.
QByteArray Written(std::FILE* stream)
{
    // Going back to the start also makes the switch from writing to reading valid, which C streams
    // require.
    std::rewind(stream);
    QByteArray bytes;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;)
        bytes.append(buffer, qsizetype(n));
    return bytes;
}

// A batch says a picture is converted only once its new name is on the disk: where the sync of
// the folder fails, every picture of it is a failure, plain or onto one palette.
TEST_F(BatchTest, APictureIsConvertedOnlyOnceItsFolderIsOnTheDisk)
{
    const struct {
        QList<QByteArray> options;
        QStringList outputs;
    } cases[] = {
        {{}, {"a.png", "b.bmp", "C.BMP"}},
        {{"--colors", "8", "--shared"}, {"a.bmp", "b.bmp", "C.bmp"}},
    };
    for (const auto& [options, outputs] : cases) {
        std::FILE* said = std::tmpfile();
        std::FILE* problems = std::tmpfile();
        ASSERT_TRUE(said && problems);
        int status = -1;
        {
            const InjectedWriteFault fault(WriteStep::FolderSync);
            Console console(said, problems);
            status = RunRavloTool(QList<QByteArray>{"convert"} + options
                                      + QList<QByteArray>{QFile::encodeName(source()), QFile::encodeName(target())},
                                  console);
        }
        const QByteArray lines = Written(said);
        const QByteArray errors = Written(problems);
        EXPECT_EQ(status, 1) << options.join(' ').constData();
        EXPECT_TRUE(lines.endsWith("0 converted, 3 failed\n")) << lines.constData();
        for (const QString& name : outputs)
            EXPECT_TRUE(errors.contains(QFile::encodeName(out(name)) + ": the folder could not be synced to the disk"))
                << name.toStdString() << " in " << errors.constData();
        std::fclose(said);
        std::fclose(problems);
    }
}

// A picture bound for a name that is not text is written under a temporary name and renamed;
// when that last rename fails, the conversion fails and leaves nothing behind. The rename lasts
// only once the folder is synced: where the sync after it fails, the conversion fails too.
TEST_F(ByteNameTest, AFailedFinalRenameIsAFailure)
{
    put(latin1);
    const QByteArray target = folder + "/" + broken;
    const struct {
        WriteStep step; // the save's own rename and sync pass
        std::set<QByteArray> names;
    } cases[] = {
        {WriteStep::Rename, {"plain.bmp", latin1}},
        {WriteStep::FolderSync, {"plain.bmp", latin1, broken}},
    };
    for (const auto& c : cases) {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        ASSERT_TRUE(out && err);
        int status = -1;
        {
            const InjectedWriteFault fault(c.step, 1);
            Console console(out, err);
            status = RunRavloTool({"convert", folder + "/" + latin1, target}, console);
        }
        EXPECT_EQ(status, 1) << int(c.step);
        EXPECT_EQ(Written(err), "ravlo-tool: " + target + ": the new file could not be put in place: Input/output error\n")
            << int(c.step);
        EXPECT_TRUE(Written(out).isEmpty()) << int(c.step);
        EXPECT_EQ(NamesIn(folder), c.names) << int(c.step);
        std::fclose(out);
        std::fclose(err);
    }
}

// A write to a name that is not text that runs over a minute (a one-palette batch places its
// files at its end) may see another write's sweep take the temporary file it made first: its own
// rename makes the name again, and the new picture lands whole.
TEST_F(ByteNameTest, AWriteWhoseFirstTemporaryFileIsSweptMeanwhileStillLandsWhole)
{
    BytePath out(folder + "/" + broken);
    const QString path = out.writable();
    ASSERT_FALSE(path.isEmpty());
    std::set<QByteArray> made = NamesIn(folder);
    made.erase("plain.bmp");
    ASSERT_EQ(made.size(), 1u);
    const QByteArray temporary = *made.begin();
    ASSERT_TRUE(AgeName(folder + "/" + temporary, 600));
    RemoveLeftovers(folder);
    EXPECT_EQ(NamesIn(folder), (std::set<QByteArray>{"plain.bmp"}));
    ASSERT_TRUE(WriteWholeFile(path, picture));
    EXPECT_TRUE(out.finishWrite());
    EXPECT_EQ(NamesIn(folder), (std::set<QByteArray>{"plain.bmp", broken}));
    QFile written;
    const int fd = ::open((folder + "/" + broken).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(written.open(fd, QIODevice::ReadOnly, QFile::AutoCloseHandle));
    EXPECT_EQ(written.readAll(), picture);
}

// The new file of a name that is not text takes the old one's mode; where the filesystem refuses
// that mode (here a preloaded failing fchmodat), nothing is written and the old file stays as it
// was: a private picture never becomes readable by others.
TEST_F(ByteNameTest, ANewFileThatCannotTakeTheOldModeIsNotWritten)
{
    if (!UnderShim()) {
        EXPECT_TRUE(PassesUnderShim({QStringLiteral("RAVLO_FAIL_FCHMODAT=%1").arg(EPERM)}));
        return;
    }
    put(latin1);
    put(broken);
    const QByteArray target = folder + "/" + broken;
    ASSERT_EQ(::chmod(target.constData(), 0600), 0);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out && err);
    Console console(out, err);
    EXPECT_EQ(RunRavloTool({"convert", "--colors", "3", folder + "/" + latin1, target}, console), 1);
    EXPECT_EQ(Written(err), "ravlo-tool: " + target + ": Operation not permitted (error 61)\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, picture.size());
    EXPECT_EQ(NamesIn(folder), (std::set<QByteArray>{"plain.bmp", latin1, broken}));
    std::fclose(out);
    std::fclose(err);
}

// Before that rename the new picture lies whole under a temporary name of the replacing writer's
// own, where a kill leaves it: no listing takes it for a picture, and a later write into the folder
// removes it once it is over a minute old (a younger one may be a write in progress).
TEST_F(ByteNameTest, AConversionKilledBeforeItsFinalRenameLeavesNothingListedAndIsSweptLater)
{
    put(latin1);
    {
        BytePath in(folder + "/" + latin1);
        BytePath out(folder + "/" + broken);
        const Converted written = WriteConversion(in, out, PictureFormat::Bmp, {});
        ASSERT_TRUE(written.ok) << written.problem.constData();
    } // never placed, as when the program is killed here
    std::set<QByteArray> left = NamesIn(folder);
    left.erase("plain.bmp");
    left.erase(latin1);
    ASSERT_EQ(left.size(), 1u);
    const QByteArray leftover = *left.begin();
    EXPECT_TRUE(QRegularExpression("^\\.ravlo-[A-Za-z0-9]{6}\\.part$").match(QString::fromLatin1(leftover)).hasMatch())
        << leftover.constData();
    EXPECT_EQ(ReadAll(dir.filePath(QString::fromLatin1(leftover))), SavedBytes(few, "out.bmp", PictureFormat::Bmp));

    EXPECT_EQ(RunToolBytes({"list", folder}).out, "caf\xe9.bmp\nplain.bmp\n");
    EXPECT_EQ(ListFolderEntries(folder, TypeFilter::All), (QList<QByteArray>{latin1, "plain.bmp"}));

    ASSERT_EQ(RunToolBytes({"convert", folder + "/plain.bmp", folder + "/copy.bmp"}).exitCode, 0);
    EXPECT_EQ(NamesIn(folder), (std::set<QByteArray>{"plain.bmp", latin1, leftover, "copy.bmp"}));
    ASSERT_TRUE(AgeName(folder + "/" + leftover, 61));
    const ToolBytesRun later = RunToolBytes({"convert", folder + "/plain.bmp", folder + "/" + broken});
    EXPECT_EQ(later.exitCode, 0) << later.err.constData();
    EXPECT_EQ(NamesIn(folder), (std::set<QByteArray>{"plain.bmp", latin1, "copy.bmp", broken}));
}

// A batch writes every picture whatever their number, even where the tool may open few files at
// once: outputs named in bytes that are not text, which wait together to be put in place (all of
// them at the end for one palette), share their folder's one descriptor.
TEST_F(ByteNameTest, ABatchOfManyNamesThatAreNotTextWritesEveryPictureUnderALowFileLimit)
{
    const QByteArray source = folder + "/src";
    const QByteArray target = folder + "/dest";
    ASSERT_EQ(::mkdir(source.constData(), 0755), 0);
    ASSERT_EQ(::mkdir(target.constData(), 0755), 0);
    std::set<QByteArray> names;
    for (int i = 0; i < 300; ++i)
        names.insert("src/p\xff" + QByteArray::number(i) + ".bmp");
    for (const QByteArray& name : names)
        put(name);
    std::set<QByteArray> written;
    for (const QByteArray& name : names)
        written.insert(name.mid(4));
    const QList<QByteArray> batches[] = {{"convert", source, target},
                                         {"convert", "--colors", "16", "--shared", source, target}};
    for (const QList<QByteArray>& batch : batches) {
        RemoveContents(target);
        const ToolBytesRun run = RunToolBytes(batch, {.openFiles = 128});
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_TRUE(run.out.endsWith("\n300 converted, 0 failed\n")) << run.out.right(200).constData();
        EXPECT_EQ(NamesIn(target), written) << batch.join(' ').constData();
    }
}

TEST_F(ByteNameTest, BatchConvertKeepsEveryNameWhateverItsBytesAndFolder)
{
    put(latin1);
    put(newline);
    // The literal is split after the escape because d and e are hexadecimal digits: written in one
    // piece, they would be read as part of it.
    const QByteArray target = folder + "/\xfe" "dest";
    // The target lies inside the source folder. It must not be taken for a picture, and the count
    // of three below confirms that.
    ASSERT_EQ(::mkdir(target.constData(), 0755), 0);
    const ToolBytesRun run = RunToolBytes({"convert", "--to", "png", folder, target});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // Names are printed as their raw bytes, so the one holding a newline breaks its line twice,
    // once on each side of the arrow.
    EXPECT_EQ(run.out, "caf\xe9.bmp -> caf\xe9.png: PNG\nplain.bmp -> plain.png: PNG\ntwo\nlines.bmp -> two\nlines.png: PNG\n"
                       "3 converted, 0 failed\n");
    EXPECT_EQ(NamesIn(target), (std::set<QByteArray>{"caf\xe9.png", "plain.png", "two\nlines.png"}));
}

} // namespace
