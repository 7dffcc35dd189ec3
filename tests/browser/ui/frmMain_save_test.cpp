/*
 * Runs the save-as command of a thumbnail's menu against scripted dialogs. A test queues the save
 * dialog's answer, and the replies to any questions, before the command runs, then checks the
 * recorded requests, the messages and the files in a temporary folder. The chosen filter, 1 for
 * BMP and 2 for PNG, decides the format and the extension, whatever extension was typed. What is
 * saved is the thumbnail as drawn, not a copy of its source file.
 */
#include "DialogFilters.h"
#include "platform/ui/SurfaceImage.h"
#include "TestFiles.h"
#include "frmMain_fixture.h"

#include "platform/PngLibrary.h"

#include <QFile>

namespace {

// Returns an empty Surface when the PNG can't be read, so that comparing the result with a
// thumbnail fails instead of matching a blank picture of the right size.
Surface readPicture(const QString& path)
{
    Surface read(74, 94);
    return PngLibrary::DCReadPNG(path, read) == PngLibrary::kPngOk ? read : Surface();
}

class SaveAsTest : public BrowserTest {
protected:
    QTemporaryDir target;
    QString source() const { return t.programFolder() + "/p000.bmp"; }

    void openOnOnePicture()
    {
        writePictures(t.programFolder(), 1);
        open();
    }
    // Chooses save-as from the first thumbnail's menu, the save dialog answering `chosen`.
    void saveAs(const std::optional<SaveAnswer>& chosen)
    {
        // The answer has to be queued before the trigger, as the dialog is asked while the command
        // runs; nullopt stands for a cancelled dialog. The press on box 0 selects the picture that
        // the command saves.
        t.dialogs.saveAnswers.push_back(chosen);
        pressBox(0);
        ui().mnuSaveAs->trigger();
    }
};

} // namespace

TEST_F(SaveAsTest, TheDialogStartsFromTheThumbnailWithoutItsExtension)
{
    openOnOnePicture();
    saveAs(std::nullopt);
    ASSERT_EQ(t.dialogs.saveRequests.size(), 1u);
    const SaveRequest& r = t.dialogs.saveRequests[0];
    EXPECT_EQ(r.filter, kSaveDialogFilter);
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.title, "名前を付けて保存");
    EXPECT_EQ(r.initialName, t.programFolder() + "/p000");
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST_F(SaveAsTest, StartsFromTheFolderListsFolderNotAnEditedPathBox)
{
    openOnOnePicture();
    // Only the text of the path box changes here. The folder list still stands on the program
    // folder, and the suggested name must follow the list.
    ui().txtFullPath->setText(target.path());
    saveAs(std::nullopt);
    EXPECT_EQ(t.dialogs.saveRequests.at(0).initialName, t.programFolder() + "/p000");
}

TEST_F(SaveAsTest, WritesTheThumbnailAsDrawnWithItsRepaintedBackground)
{
    openOnOnePicture();
    click(ui().DeffPic[2]);
    // The name says bmp but filter 2 says PNG, so the result must be out.png and no out.bmp may
    // appear.
    saveAs(SaveAnswer{target.filePath("out.bmp"), 2});
    const QString written = target.filePath("out.png");
    EXPECT_FALSE(QFile::exists(target.filePath("out.bmp")));
    const Surface read = readPicture(written);
    EXPECT_EQ(read, ui().pctMain[0]->surface());
    EXPECT_EQ(read.pixel(0, 0), ColorRef(0x0000FF));
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.dialogs.messages[0].title, "ravlo");
    EXPECT_EQ(t.dialogs.messages[0].text, "保存しました(png)");
    EXPECT_EQ(t.dialogs.messages[0].icon, MsgIcon::None);
}

TEST_F(SaveAsTest, AsBmpItWritesTheFewColorThumbnailIn256ColorForm)
{
    openOnOnePicture();
    saveAs(SaveAnswer{target.filePath("pic.png"), 1});
    const QByteArray bytes = ReadAll(target.filePath("pic.bmp"));
    // 8222 bytes are the 54 header bytes, a palette of 256 entries at 4 bytes (1024), and 94 rows
    // of 76 bytes (7144), each 74-pixel row being padded to a multiple of four.
    EXPECT_EQ(bytes.size(), 8222);
    EXPECT_EQ(SurfaceOf(QImage(target.filePath("pic.bmp"))), ui().pctMain[0]->surface());
    EXPECT_EQ(t.dialogs.messages.at(0).text, "256形式で保存しました");
}

TEST_F(SaveAsTest, OverAnExistingFileAsksOnceAndCancelWritesNothing)
{
    openOnOnePicture();
    PictureFiles::WriteFile(target.filePath("pic.bmp"), "old");
    t.dialogs.messageAnswers = {MsgAnswer::Cancel};
    // The typed name has no extension, yet pic.bmp must be recognised as the existing file, so the
    // check has to come after the extension is added.
    saveAs(SaveAnswer{target.filePath("pic"), 1});
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    const MessageRequest& m = t.dialogs.messages[0];
    EXPECT_EQ(m.title, "重複ファイルの処置");
    EXPECT_EQ(m.text, "同じ名前のファイルが存在します。\n保存しますか？");
    EXPECT_EQ(m.icon, MsgIcon::Question);
    EXPECT_EQ(m.buttons, MsgButtons::OkCancel);
    EXPECT_EQ(ReadAll(target.filePath("pic.bmp")), "old");

    t.dialogs.messageAnswers = {MsgAnswer::Ok};
    saveAs(SaveAnswer{target.filePath("pic"), 1});
    // The messages add up over both attempts: the cancelled question, the question answered with
    // OK, then the confirmation at index 2.
    ASSERT_EQ(t.dialogs.messages.size(), 3u);
    EXPECT_EQ(t.dialogs.messages[2].text, "256形式で保存しました");
    EXPECT_EQ(ReadAll(target.filePath("pic.bmp")).size(), 8222);
}

// A picture that another editor has open (the lock another running program's editor holds) is
// replaced only when the user says so, asked after the duplicate question.
TEST_F(SaveAsTest, OverAPictureAnotherEditorHasOpenAsksAgainAndWritesOnlyOnYes)
{
    openOnOnePicture();
    const QString edited = target.filePath("pic.bmp");
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        // The lock lives for one round of the loop. Both rounds count messages from zero: No gives
        // the duplicate and the in-use question and leaves the 3 bytes, Yes adds the confirmation
        // and writes 8222.
        const PictureLock otherEditor = editedElsewhere(edited, answer);
        ASSERT_TRUE(otherEditor.holds());
        saveAs(SaveAnswer{target.filePath("pic"), 1});
        ASSERT_EQ(t.dialogs.messages.size(), answer == MsgAnswer::Yes ? 3u : 2u) << int(answer);
        expectInUseQuestion(t.dialogs.messages[1], edited);
        EXPECT_EQ(ReadAll(edited).size(), answer == MsgAnswer::Yes ? 8222 : 3) << int(answer);
    }
}

TEST_F(SaveAsTest, AFailedWriteIsReportedNotConfirmed)
{
    openOnOnePicture();
    // The folder "gone" doesn't exist. The save must report that and must not create the folder.
    saveAs(SaveAnswer{target.filePath("gone/pic"), 2});
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.dialogs.messages[0].title, "エラー発生！");
    EXPECT_EQ(t.dialogs.messages[0].text, "エラー番号 76 パスが見つかりません。");
    EXPECT_EQ(t.dialogs.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(QFile::exists(target.filePath("gone")));
}
