// ravlo-tool over both BMP header forms at every depth: list, info and convert take exactly the
// files the browser lists, and info says the depth the file has.
#include "PictureFiles.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace PictureFiles;

namespace {

// One test run per header case. The case's core flag decides whether the three commands must
// accept the file or refuse it.
class ToolBmpHeaderForms : public ::testing::TestWithParam<BmpHeaderCase> {};

TEST_P(ToolBmpHeaderForms, ListInfoAndConvertAgreeWithTheBrowser)
{
    const BmpHeaderCase c = GetParam();
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("a.bmp"));
    const QString out = dir.filePath(QStringLiteral("out.bmp"));
    // A 1-bit picture can hold two colours at most, so that form gets two and the deeper ones get
    // eight.
    const int colors = c.form == BmpForm::Bits1 ? 2 : 8;
    ASSERT_TRUE(WriteFile(in, BmpBytes(PrimariesPicture(colors), c)));

    const ToolRun list = RunTool({QStringLiteral("list"), dir.path()});
    const ToolRun info = RunTool({QStringLiteral("info"), in});
    const ToolRun convert = RunTool({QStringLiteral("convert"), in, out});
    if (!c.core) {
        EXPECT_EQ(list.out, "a.bmp\n");
        EXPECT_EQ(info.exitCode, 0);
        // arg() binds to the literal before the path is joined on, so a percent sign in the
        // temporary path is not taken for a placeholder.
        EXPECT_EQ(info.out, in + QStringLiteral(": 74 x 94, BMP, %1-bit, %2 colours; the editor saves it as 8-bit BMP\n")
                                     .arg(BitCount(c.form))
                                     .arg(colors));
        EXPECT_EQ(convert.exitCode, 0);
        EXPECT_EQ(convert.out, out + QStringLiteral(": 8-bit BMP, %1 colours\n").arg(colors));
        return;
    }
    const QString refusal = QStringLiteral("ravlo-tool: ") + in
                            + QStringLiteral(": a BMP with the 12-byte core header; only BMPs with the 40-byte info "
                                             "header (or a later one) are accepted\n");
    // From here the file has the core header: list passes over it silently, while info and convert
    // name it and exit with 1, and convert must not leave an output behind.
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(info.exitCode, 1);
    EXPECT_EQ(info.err, refusal);
    EXPECT_EQ(convert.exitCode, 1);
    EXPECT_EQ(convert.err, refusal);
    EXPECT_FALSE(QFile::exists(out));
}

// The label becomes part of the test's name, so it has to be unique and made of characters
// googletest allows there.
INSTANTIATE_TEST_SUITE_P(EveryDepth, ToolBmpHeaderForms, ::testing::ValuesIn(BmpHeaderCases()),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
