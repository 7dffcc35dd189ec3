/*
 * Tests the save commands from the dialog's opening request to the message shown after the write.
 * The picture's path gives the dialog its starting name and type, the answer's path and type give
 * the target path, and the save asks before it replaces a file there. The outcome holds a form, a
 * failure or neither, and the message is chosen from it. Paths travel as bytes and dialog names as
 * text, so the ChosenPath tests check how a name that does not decode gets its bytes back. The
 * tests that write do so in temporary folders and read the files back from disk.
 */
#include "Confirm.h"
#include "platform/ui/SurfaceImage.h"
#include "DialogFilters.h"
#include "PictureFiles.h"
#include "SaveFormPrinter.h"
#include "TestFiles.h"
#include "imaging/SaveCommands.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <vector>

namespace {

// The colour count is what decides the BMP form in these tests: 5 or 236 colours give an 8-bit
// file, 237 a 24-bit one.
Surface PictureOfColors(int colors)
{
    return SurfaceOf(PictureFiles::StripePicture(colors));
}

// Types count from 1, as the dialog's filters do: 1 is BMP and 2 is PNG.
SaveAnswer Answer(const QString& path, int type)
{
    return {path, type};
}

} // namespace

TEST(SaveAsDialogRequest, StartsFromThePictureWithoutItsExtensionAndItsType)
{
    // Just the spellings "bmp" and "BMP" start the dialog on type 1. "a.Bmp" starts on PNG, yet
    // its extension is still cut off. A dot in a folder's name is no extension, so "/my.pics/a"
    // stays whole, and "a.b.bmp" loses its last part alone.
    const struct {
        const char* start;
        int type;
        const char* name;
    } cases[] = {{"/pics/a.bmp", 1, "/pics/a"},   {"/pics/a.BMP", 1, "/pics/a"},   {"/pics/a.png", 2, "/pics/a"},
                 {"/pics/a.PNG", 2, "/pics/a"},   {"/pics/a.Bmp", 2, "/pics/a"},   {"/my.pics/a", 2, "/my.pics/a"},
                 {"/pics/a.b.bmp", 1, "/pics/a.b"}};
    for (const auto& c : cases) {
        const SaveRequest request = SaveAsDialogRequest(QByteArray(c.start));
        EXPECT_EQ(request.filter, kSaveDialogFilter);
        EXPECT_EQ(request.title, "名前を付けて保存");
        EXPECT_EQ(request.filterIndex, c.type) << c.start;
        EXPECT_EQ(request.initialName, QString::fromUtf8(c.name)) << c.start;
    }
}

TEST(SaveAsTargetPath, GivesTheChosenTypesExtensionWhateverWasTyped)
{
    // Types start at 1, so the table's size is its last valid type and one more is the first
    // number past it, however many rows it has.
    const int afterTheLast = int(PictureFormats().size()) + 1;
    // The type wins over a typed extension: "/d/pic.png" with type 1 becomes "/d/pic.bmp". What
    // follows the last dot of the name is replaced, so "x.tar.gz" keeps ".tar" and "pic." does not
    // end up with two dots.
    const struct {
        const char* chosen;
        int type;
        const char* target;
    } cases[] = {{"/d/pic.png", 1, "/d/pic.bmp"},   {"/d/pic", 2, "/d/pic.png"},         {"/a.b/name", 1, "/a.b/name.bmp"},
                 {"/d/pic.BMP", 1, "/d/pic.bmp"},   {"/d/x.tar.gz", 2, "/d/x.tar.png"},  {"/d/pic.", 1, "/d/pic.bmp"},
                 // a type the dialog does not list (0: a filter it renamed) saves as PNG
                 {"/d/pic", 0, "/d/pic.png"},       {"/d/pic", afterTheLast, "/d/pic.png"}};
    for (const auto& c : cases)
        EXPECT_EQ(SaveAsTargetPath(Answer(QString::fromUtf8(c.chosen), c.type)), QString::fromUtf8(c.target)) << c.chosen;
}

TEST(FormatOfSaveDialogType, SavesAnUnlistedTypeAsPngWhateverRowComesLast)
{
    // a table with a third row, a BMP one, last: an unlisted type still saves as PNG
    const std::vector<PictureFormatRow> rows{FormatRow(PictureFormat::Bmp), FormatRow(PictureFormat::Png),
                                             FormatRow(PictureFormat::Bmp)};
    // Three rows make 1 to 3 the listed types, so these values lie below and above them. Falling
    // back to the last row instead of to PNG would give BMP here and fail.
    for (int type : {0, 4, -1})
        EXPECT_EQ(FormatOfSaveDialogType(type, rows), PictureFormat::Png) << type;
    EXPECT_EQ(FormatOfSaveDialogType(3, rows), PictureFormat::Bmp);
    EXPECT_EQ(FormatOfSaveDialogType(2, rows), PictureFormat::Png);
    EXPECT_EQ(FormatOfSaveDialogType(1, rows), PictureFormat::Bmp);
}

TEST(SaveUnderName, WritesTheChosenTypeIntoAFolderWithADotInItsName)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("a.b");
    ASSERT_TRUE(QDir().mkpath(folder));
    const Surface picture = PictureOfColors(5);
    // Answers yes to every question and counts them in asked, so the zero at the end shows that no
    // question came up for new files.
    Confirm confirm{true};

    const SaveAsResult bmp = SaveUnderName(picture, Answer(folder + "/name", 1), "/pics/start.bmp", confirm.fn());
    // The target is the file name's bytes, so the expected text is encoded before it is compared.
    EXPECT_EQ(bmp.target, QFile::encodeName(folder + "/name.bmp"));
    EXPECT_FALSE(bmp.declined);
    EXPECT_EQ(bmp.outcome.savedAs, &kBmp256Form);
    EXPECT_EQ(SurfaceOf(QImage(folder + "/name.bmp")), picture);

    // The typed "pic.bmp" becomes "pic.png" under type 2. The name.bmp saved before is another
    // file, so again nothing is replaced.
    const SaveAsResult png = SaveUnderName(picture, Answer(folder + "/pic.bmp", 2), "/pics/start.bmp", confirm.fn());
    EXPECT_EQ(png.outcome.savedAs, &kPngForm);
    EXPECT_EQ(ReadAll(folder + "/pic.png").left(4), QByteArray("\x89PNG"));
    // Hidden files are listed too, so that a temporary file left beside the saved ones would show
    // up.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"name.bmp", "pic.png"}));
    EXPECT_EQ(confirm.asked, 0);
}

TEST(SaveUnderName, AsksOnceBeforeReplacingAndCancelLeavesTheFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("pic.bmp");
    ASSERT_TRUE(PictureFiles::WriteFile(target, "old contents"));

    Confirm no{false};
    // The typed name is pic.png, which does not exist, but type 1 makes the target pic.bmp, which
    // does. The question must therefore depend on the final target and not on the name as typed.
    const SaveAsResult declined = SaveUnderName(PictureOfColors(5), Answer(dir.filePath("pic.png"), 1), "/pics/start.bmp", no.fn());
    EXPECT_EQ(no.asked, 1);
    EXPECT_TRUE(declined.declined);
    // A refusal leaves the form null just as a failed write does; the declined flag tells the two
    // apart.
    EXPECT_EQ(declined.outcome.savedAs, nullptr);
    EXPECT_EQ(ReadAll(target), QByteArray("old contents"));

    Confirm yes{true};
    const SaveAsResult replaced = SaveUnderName(PictureOfColors(5), Answer(target, 1), "/pics/start.bmp", yes.fn());
    EXPECT_EQ(yes.asked, 1);
    EXPECT_EQ(replaced.outcome.savedAs, &kBmp256Form);
    // The old text is no BMP, so a depth of 8 shows that the contents were really replaced.
    EXPECT_EQ(BmpBitsPerPixel(ReadAll(target)), 8);
}

TEST(SaveUnderName, AsksAlsoWhenTheFolderCannotBeListedButHoldsTheFile)
{
    // The listing misses the file here as it misses "A.BMP" when "a.bmp" is typed on a case-blind
    // disk: the path itself still leads to it.
    QTemporaryDir dir;
    const QString folder = dir.filePath("hidden");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + "/pic.bmp";
    ASSERT_TRUE(PictureFiles::WriteFile(target, "old contents"));
    // Mode 0300 allows writing and passing through but not reading: the folder cannot be listed,
    // while a path to a file inside it still opens. The checks up to the restoring chmod are
    // EXPECTs, which do not leave the test early, so the temporary folder can be listed again and
    // removed.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0300), 0);

    Confirm no{false};
    EXPECT_TRUE(ReplacesFile(QFile::encodeName(target)));
    EXPECT_TRUE(SaveUnderName(PictureOfColors(5), Answer(target, 1), "/pics/start.bmp", no.fn()).declined);
    EXPECT_EQ(no.asked, 1);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    EXPECT_EQ(ReadAll(target), QByteArray("old contents"));
}

TEST(SaveUnderName, DoesNotAskForAFolderOfTheTargetsNameAndReportsTheBadName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("pic.bmp")));
    Confirm yes{true};
    // "pic" with type 1 leads to pic.bmp, which is a folder here. A file cannot take its place, so
    // the save reports a bad name without asking first.
    const SaveAsResult result = SaveUnderName(PictureOfColors(5), Answer(dir.filePath("pic"), 1), "/pics/start.bmp", yes.fn());
    EXPECT_EQ(yes.asked, 0);
    EXPECT_EQ(result.outcome.savedAs, nullptr);
    EXPECT_EQ(result.outcome.failure, WriteFailure::BadFileName);
    EXPECT_TRUE(QFileInfo(dir.filePath("pic.bmp")).isDir());
}

TEST(SaveOver, WritesByTheExtensionAndNothingForAnyOther)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        // An empty optional means that SaveOver gave no outcome at all, which differs from an
        // outcome whose form is null.
        std::optional<const SaveForm*> savedAs;
    } cases[] = {{"a.bmp", &kBmp256Form}, {"b.BMP", &kBmp256Form}, {"c.png", &kPngForm},
                 {"d.PNG", &kPngForm},    {"e.Bmp", std::nullopt},    {"f.jpg", std::nullopt},
                 {"g", std::nullopt}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        // The file has to exist beforehand, or a save that did nothing could not be told from one
        // that harmed the file.
        ASSERT_TRUE(PictureFiles::WriteFile(path, "old contents"));
        const std::optional<SaveOutcome> outcome = SaveOver(PictureOfColors(5), QFile::encodeName(path));
        EXPECT_EQ(outcome ? std::optional(outcome->savedAs) : std::nullopt, c.savedAs) << c.name;
        // The negation tests whether the optional is empty, not the pointer in it: the old
        // contents must remain exactly where no outcome is expected.
        EXPECT_EQ(ReadAll(path) == "old contents", !c.savedAs) << c.name;
    }
}

TEST(SaveOver, WritesAFullColorBmpFromTheFirstColorTooMany)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bmp");
    // 236 colours are the most that fit the 8-bit form and 237 the first too many. The return to
    // 236 writes the smaller file over the larger one at the same path.
    for (const auto& [colors, bits] : {std::pair{236, 8}, std::pair{237, 24}, std::pair{236, 8}}) {
        const Surface picture = PictureOfColors(colors);
        // This checks just that the extension was accepted; the depth and the pixels read back
        // below show that the write worked.
        ASSERT_TRUE(SaveOver(picture, QFile::encodeName(path)));
        EXPECT_EQ(BmpBitsPerPixel(ReadAll(path)), bits) << colors;
        EXPECT_EQ(SurfaceOf(QImage(path)), picture) << colors;
    }
}

TEST(SaveOutcomeMessage, ConfirmsEachFormAndReportsAFailureByNumber)
{
    const struct {
        SaveOutcome outcome;
        const char* title;
        const char* text;
        MsgIcon icon;
    } cases[] = {
        {{&kBmp256Form, std::nullopt}, "ravlo", "256形式で保存しました", MsgIcon::None},
        {{&kFullColorBmpForm, std::nullopt}, "ravlo", "フルカラー形式で保存しました(bmp)", MsgIcon::None},
        {{&kPngForm, std::nullopt}, "ravlo", "保存しました(png)", MsgIcon::None},
        {{nullptr, WriteFailure::PathNotFound}, "エラー発生！", "エラー番号 76 パスが見つかりません。", MsgIcon::Exclamation},
        {{nullptr, WriteFailure::WriteDenied}, "エラー発生！", "エラー番号 70 書き込みが許可されていません。", MsgIcon::Exclamation},
        {{nullptr, WriteFailure::BadFileName}, "エラー発生！", "エラー番号 52 ファイル名が正しくありません。", MsgIcon::Exclamation},
        {{nullptr, WriteFailure::WriteError}, "エラー発生！", "エラー番号 61 ファイルを書き込めませんでした。", MsgIcon::Exclamation},
    };
    for (const auto& c : cases) {
        const std::optional<MessageRequest> m = SaveOutcomeMessage(c.outcome);
        // Stops the test here when there is no message, since the lines below dereference it.
        ASSERT_TRUE(m) << c.text;
        EXPECT_EQ(m->title, QString::fromUtf8(c.title));
        EXPECT_EQ(m->text, QString::fromUtf8(c.text));
        EXPECT_EQ(m->icon, c.icon);
        EXPECT_EQ(m->buttons, MsgButtons::Ok);
    }
    // Neither a form nor a failure, as when there was nothing to save, gives no message.
    EXPECT_FALSE(SaveOutcomeMessage({nullptr, std::nullopt}));
}

// A name that is not text reads with replacement characters and keeps its bytes when the user
// keeps it in a dialog that started from it; a name typed anew is the text typed.
TEST(ChosenPath, AStartNameKeptKeepsItsBytes)
{
    // The byte that does not decode becomes U+FFFD, while the one after it reads as a plain L.
    EXPECT_EQ(ShownName(kShiftJisName), QStringLiteral("\uFFFDL.bmp"));
    EXPECT_EQ(ShownName(kLatin1Name), QStringLiteral("caf\uFFFD.bmp"));
    const QByteArray start = "/pics/" + kLatin1Name;
    const struct {
        QString chosen;
        QByteArray path;
    } cases[] = {
        {QStringLiteral("/other/caf\uFFFD.bmp"), "/other/" + kLatin1Name},
        {QStringLiteral("/other/caf\uFFFD.png"), "/other/caf\xe9.png"},
        {QStringLiteral("/other/caf\uFFFD"), "/other/caf\xe9"},
        {QStringLiteral("/other/café.bmp"), "/other/caf\xc3\xa9.bmp"},
        {QStringLiteral("/other/b.bmp"), "/other/b.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChosenPath(c.chosen, start), c.path) << c.chosen.toStdString();
    EXPECT_EQ(ChosenPath(QStringLiteral("/other/a.png"), "/pics/a.bmp"), "/other/a.png");
}

// A folder that is not text keeps its bytes where the dialog's answer stays in it (the start's
// folder, as it reads), whatever the name; a folder that only reads like it, or another, is the
// text chosen.
TEST(ChosenPath, TheStartFolderKeptKeepsItsBytes)
{
    const struct {
        QByteArray start;
        QString chosen;
        QByteArray path;
    } cases[] = {
        {"/pics/\x94\x4c/a.bmp", QStringLiteral("/pics/\uFFFDL/b.png"), "/pics/\x94\x4c/b.png"},
        {"/pics/caf\xe9/a.bmp", QStringLiteral("/pics/caf\uFFFD/a.bmp"), "/pics/caf\xe9/a.bmp"},
        {"/bad\xff/" + kShiftJisName, QStringLiteral("/bad\uFFFD/\uFFFDL.bmp"), "/bad\xff/" + kShiftJisName},
        {"/bad\xff/" + kShiftJisName, QStringLiteral("/bad\uFFFD/sub/\uFFFDL.bmp"), "/bad\xef\xbf\xbd/sub/" + kShiftJisName},
        {"/pics/caf\xe9/a.bmp", QStringLiteral("/other/a.bmp"), "/other/a.bmp"},
        {"/pics/café/a.bmp", QStringLiteral("/pics/café/b.bmp"), "/pics/caf\xc3\xa9/b.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChosenPath(c.chosen, c.start), c.path) << c.chosen.toStdString();
}

// The editor's plain save and a save-as over a name that is not text write to exactly its bytes,
// and the file replaced keeps its mode.
TEST(SaveOver, WritesOverANameThatIsNotTextAndKeepsItsMode)
{
    ByteNameFolder folder;
    const Surface picture = PictureOfColors(5);
    QTemporaryDir text;
    // The same picture saved under a plain name is the reference: the name must not change a byte
    // of the contents.
    const QString plain = text.filePath("a.bmp");
    ASSERT_TRUE(SaveOver(picture, QFile::encodeName(plain)));
    for (const QByteArray& name : {kShiftJisName, kLatin1Name}) {
        const QByteArray path = folder.file(name);
        ASSERT_TRUE(WriteBytes(path, "old contents"));
        // 0640 differs from the common 0600 and 0644 of new files, so a replacement that did not
        // take over the old mode would show.
        ASSERT_EQ(::chmod(path.constData(), 0640), 0);
        const std::optional<SaveOutcome> outcome = SaveOver(picture, path);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->savedAs, &kBmp256Form);
        EXPECT_EQ(ReadBytes(path), ReadAll(plain));
        struct stat st {};
        ASSERT_EQ(::stat(path.constData(), &st), 0);
        // The mask drops the file type bits that st_mode also holds and leaves the permissions.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
    Confirm yes{true};
    // The answer carries the shown name with its replacement characters. The start path passed
    // beside it is what lets the save find the real bytes, and so the existing file it has to ask
    // about.
    const SaveAsResult again = SaveUnderName(picture, Answer(ShownName(folder.file(kShiftJisName)), 1),
                                             folder.file(kShiftJisName), yes.fn());
    EXPECT_EQ(yes.asked, 1) << "the file of those bytes is there";
    EXPECT_EQ(again.target, folder.file(kShiftJisName));
    EXPECT_EQ(again.outcome.savedAs, &kBmp256Form);
}
