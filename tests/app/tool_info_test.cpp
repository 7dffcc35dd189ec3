// ravlo-tool info in its machine-readable forms, and list --full handing names on.
#include "TestFiles.h"
#include "platform/ui/SurfaceImage.h"
#include "TestPictures.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

// SetUp leaves two pictures in a fresh folder: few.bmp with 9 colours, few enough for an 8-bit
// BMP, and many.png with more than a palette holds. The tests hand names to the tool as bytes,
// since a file name need not be valid UTF-8.
class InfoFormatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = QFile::encodeName(dir.path());
        ASSERT_TRUE(ImageOf(few).save(dir.filePath("few.bmp"), "BMP"));
        ASSERT_TRUE(ImageOf(many).save(dir.filePath("many.png"), "PNG"));
    }
    // Runs before the members are destroyed, so files with names that do not survive a trip
    // through QString are removed by their byte path before QTemporaryDir clears the folder
    // itself.
    void TearDown() override { RemoveContents(folder); }
    // Copies a picture under a name given as bytes; the path.
    QByteArray put(const QByteArray& name, const char* from) const
    {
        const QByteArray bytes = ReadAll(dir.filePath(from));
        const QByteArray path = folder + '/' + name;
        // open takes the name byte for byte, where QFile would need it as a QString. The checks
        // here are EXPECT, because ASSERT cannot be used in a function that returns a value.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
        return path;
    }

    QTemporaryDir dir;
    QByteArray folder;
    const Surface few = RandomPicture(6, 9, 256);
    const Surface many = RandomPicture(7, 900, 256);
};

} // namespace

TEST_F(InfoFormatTest, TsvIsAHeaderAndOneLineAPictureWithNamesEscaped)
{
    // This name holds a real tab and the next a real newline and one backslash. Each would break
    // or blur a tab-separated line, so the output must show them as \t, \n and a doubled
    // backslash.
    const QByteArray tab = put("a\tb.bmp", "few.bmp");
    const QByteArray newline = put("two\nlines\\.png", "many.png");
    // Counted from the picture itself, so the expected line holds whatever number of distinct
    // colours the random picture ends up with.
    const QByteArray manyColours = QByteArray::number(qsizetype(ColorsOf(many).size()));
    const ToolBytesRun run = RunToolBytes({"info", "--format=tsv", tab, newline, folder + "/missing.bmp"});
    // One missing file makes the whole run fail, yet the two readable pictures still get their
    // lines.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "name\twidth\theight\ttype\tdepth\tcolours\tsaved as\n"
                           + folder + "/a\\tb.bmp\t74\t94\tBMP\t24-bit\t9\t8-bit BMP\n"
                           + folder + "/two\\nlines\\\\.png\t74\t94\tPNG\t8-bit RGB\t" + manyColours + "\tPNG\n");
    EXPECT_EQ(run.err, "ravlo-tool: " + folder + "/missing.bmp: No such file or directory\n");
}

TEST_F(InfoFormatTest, JsonIsOneArrayWithEveryNameKept)
{
    // Quotes, a backslash and a control character all need escaping in JSON, but the name is valid
    // UTF-8 and so needs no base64 copy.
    const QByteArray quoted = put("say \"hi\" \\ \x01.bmp", "few.bmp");
    // A lone 0xE9 byte is not valid UTF-8, so JSON text cannot carry this name exactly.
    const QByteArray latin1 = put("caf\xe9.png", "many.png");
    const ToolBytesRun run = RunToolBytes({"info", "--format", "json", quoted, latin1});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.constData();
    const QJsonArray pictures = document.array();
    ASSERT_EQ(pictures.size(), 2);

    const QJsonObject first = pictures[0].toObject();
    EXPECT_EQ(first["name"].toString().toUtf8(), quoted);
    EXPECT_FALSE(first.contains("name_base64"));
    EXPECT_EQ(first["width"].toInt(), 74);
    EXPECT_EQ(first["height"].toInt(), 94);
    EXPECT_EQ(first["type"].toString(), "BMP");
    EXPECT_EQ(first["depth"].toString(), "24-bit");
    EXPECT_EQ(first["colours"].toInt(), 9);
    EXPECT_EQ(first["saved_as"].toString(), "8-bit BMP");

    const QJsonObject second = pictures[1].toObject();
    // The base64 field holds the whole path as given, folder included; the readable name beside it
    // has U+FFFD in place of the bad byte.
    EXPECT_EQ(QByteArray::fromBase64(second["name_base64"].toString().toLatin1()), latin1);
    EXPECT_EQ(second["name"].toString(), QString::fromUtf8(folder) + QStringLiteral("/caf\uFFFD.png"));
    EXPECT_EQ(second["saved_as"].toString(), "PNG");

    const ToolBytesRun none = RunToolBytes({"info", "--format=json", folder + "/missing.png"});
    EXPECT_EQ(none.exitCode, 1);
    // With nothing to report the output is still a valid, empty array, so a reader can parse it
    // whatever the exit code.
    EXPECT_EQ(none.out, "[]\n");
}

TEST_F(InfoFormatTest, TheTextFormIsTheDefault)
{
    const ToolBytesRun plain = RunToolBytes({"info", folder + "/few.bmp"});
    const ToolBytesRun text = RunToolBytes({"info", "--format=text", folder + "/few.bmp"});
    EXPECT_EQ(plain.out, folder + "/few.bmp: 74 x 94, BMP, 24-bit, 9 colours; the editor saves it as 8-bit BMP\n");
    EXPECT_EQ(text.out, plain.out);
}

// list --full | xargs -d '\n' ravlo-tool info, from another folder.
TEST_F(InfoFormatTest, FullNamesFromListOpenFromAnywhere)
{
    const ToolBytesRun list = RunToolBytes({"list", "--full", folder});
    ASSERT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, folder + "/few.bmp\n" + folder + "/many.png\n");
    QList<QByteArray> arguments{"info"};
    // The listing ends in a newline, so splitting two names gives three pieces, the last one
    // empty; passed on, it would count as a third picture.
    for (const QByteArray& name : list.out.split('\n'))
        if (!name.isEmpty())
            arguments.append(name);
    const ToolBytesRun info = RunToolBytes(arguments);
    EXPECT_EQ(info.exitCode, 0) << info.err.constData();
    EXPECT_EQ(info.out.count('\n'), 2);
}
