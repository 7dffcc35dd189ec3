/*
 * Drives the browser window's commands through its real menus, swatches and page buttons: copying
 * a picture, recolouring backgrounds, opening the editor, and showing the help and the version
 * box. No dialog waits for a user: a test queues its answers in t.dialogs, triggers the command,
 * then reads back the requests and messages recorded there. Answers must therefore be queued
 * before the trigger. Pictures and settings are likewise written before the browser opens, except
 * where a test changes a file behind its back. Pages hold 18 boxes, so the tests with 19 pictures
 * have one on page two.
 */
#include "frmMain_fixture.h"

#include "DialogFilters.h"
#include "FullDisk.h"

#include "SurfaceChecks.h"
#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"
#include "platform/ui/TextWindow.h"
#include "shell/ui/frmAbout.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>

#include <QTimer>
#include <QFile>
#include <QPushButton>

namespace {

// A file that is missing or cannot be opened reads as empty, so comparing a copy with a real
// picture's bytes also shows that the copy exists.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sources lie in the program folder and copies go to `target`, which starts empty; the duplicate
// question can arise there only over a file the test has put in itself.
class CopyTest : public BrowserTest {
protected:
    QTemporaryDir target;
    QString source() const { return t.programFolder() + "/p000.bmp"; }

    // Opens the browser on one picture and chooses copy from its menu, the save dialog answering `chosen`.
    void copyTo(const std::optional<QString>& chosen)
    {
        // Skipped when the test has already opened the browser on pictures of its own; box 0 is
        // then the first of those.
        if (!w) {
            writePictures(t.programFolder(), 1);
            open();
        }
        // An empty answer stands for a cancelled dialog. The explicit optional is needed because a
        // plain SaveAnswer and std::nullopt have no common type for the conditional operator.
        t.dialogs.saveAnswers.push_back(chosen ? std::optional<SaveAnswer>(SaveAnswer{*chosen, 1}) : std::nullopt);
        pressBox(0);
        // The press also brings up the box's menu, recorded as one popup; clearing it keeps the
        // count right for a later press.
        ASSERT_EQ(popups.size(), 1u);
        popups.clear();
        ui().mnuFileCopy->trigger();
    }
};

TEST_F(CopyTest, TheSaveDialogOffersTheSourcesTypeAndName)
{
    copyTo(target.filePath("a.bmp"));
    ASSERT_EQ(t.dialogs.saveRequests.size(), 1u);
    const SaveRequest& r = t.dialogs.saveRequests[0];
    EXPECT_EQ(r.filter, kBmpDialogFilter);
    EXPECT_EQ(r.title, "ファイルコピー");
    // The dialog starts from the source's full path, not just its file name.
    EXPECT_EQ(r.initialName, source());
    EXPECT_EQ(bytesOf(target.filePath("a.bmp")), bytesOf(source()));
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST_F(CopyTest, OverAnExistingNameAsksAndOkReplaces)
{
    PictureFiles::WriteFile(target.filePath("a.bmp"), "old");
    // The answer to the question about the existing file, queued because the question comes up
    // while the copy runs.
    t.dialogs.messageAnswers = {MsgAnswer::Ok};
    copyTo(target.filePath("a.bmp"));
    // Just the question: a copy that succeeds adds no message.
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    const MessageRequest& m = t.dialogs.messages[0];
    EXPECT_EQ(m.title, "重複ファイルの処置");
    EXPECT_EQ(m.text, "同じ名前のファイルがコピー先に存在します。\n保存しますか？");
    EXPECT_EQ(m.icon, MsgIcon::Question);
    EXPECT_EQ(m.buttons, MsgButtons::OkCancel);
    EXPECT_EQ(bytesOf(target.filePath("a.bmp")), bytesOf(source()));
}

TEST_F(CopyTest, OverAnExistingNameCancelCopiesNothing)
{
    PictureFiles::WriteFile(target.filePath("a.bmp"), "old");
    t.dialogs.messageAnswers = {MsgAnswer::Cancel};
    copyTo(target.filePath("a.bmp"));
    // Cancelling ends the copy without a further message.
    EXPECT_EQ(t.dialogs.messages.size(), 1u);
    EXPECT_EQ(bytesOf(target.filePath("a.bmp")), "old");
}

// A picture that another editor has open (the lock another running program's editor holds) is
// replaced only when the user says so, asked after the duplicate question.
TEST_F(CopyTest, OverAPictureAnotherEditorHasOpenAsksAgainAndCopiesOnlyOnYes)
{
    const QString edited = target.filePath("a.bmp");
    // Cancelling the dialog here means nothing is copied yet; the loop can then trigger the menu
    // directly.
    copyTo(std::nullopt); // the browser on the picture, its box chosen
    // "No" comes first and must leave the old bytes in place; "Yes" must then replace them.
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        const PictureLock otherEditor = editedElsewhere(edited, answer);
        ASSERT_TRUE(otherEditor.holds());
        t.dialogs.saveAnswers.push_back(SaveAnswer{edited, 1});
        ui().mnuFileCopy->trigger();
        // Message 0 is the duplicate question and message 1 the one about the file being in use.
        ASSERT_EQ(t.dialogs.messages.size(), 2u) << int(answer);
        expectInUseQuestion(t.dialogs.messages[1], edited);
        EXPECT_EQ(bytesOf(edited), answer == MsgAnswer::Yes ? bytesOf(source()) : QByteArray("old")) << int(answer);
    }
}

TEST_F(CopyTest, TheDuplicateCheckComparesTheCaseExactly)
{
    // "A.bmp" and "a.bmp" are two files here: the copy must neither ask about the other one nor
    // touch it.
    PictureFiles::WriteFile(target.filePath("A.bmp"), "other");
    copyTo(target.filePath("a.bmp"));
    EXPECT_TRUE(t.dialogs.messages.empty());
    EXPECT_EQ(bytesOf(target.filePath("a.bmp")), bytesOf(source()));
    EXPECT_EQ(bytesOf(target.filePath("A.bmp")), "other");
}

TEST_F(CopyTest, ANameWithoutExtensionGetsTheSourcesExtension)
{
    // The upper-case extension is the point: "b" must become "b.BMP", taking the source's spelling
    // and not a default ".bmp".
    writePicture(t.programFolder() + "/a.BMP", 0);
    open();
    copyTo(target.filePath("b"));
    EXPECT_EQ(bytesOf(target.filePath("b.BMP")), bytesOf(t.programFolder() + "/a.BMP"));
    EXPECT_FALSE(QFile::exists(target.filePath("b")));
}

TEST_F(CopyTest, CancellingTheDialogEndsSilently)
{
    copyTo(std::nullopt);
    // The dialog did come up, so the empty folder results from the cancel and not from a copy that
    // never started.
    EXPECT_EQ(t.dialogs.saveRequests.size(), 1u);
    EXPECT_TRUE(t.dialogs.messages.empty());
    EXPECT_TRUE(QDir(target.path()).isEmpty());
}

TEST_F(CopyTest, AFailedCopySaysSo)
{
    // The folder does not exist, so there is no duplicate to ask about and the single message is
    // the failure.
    copyTo(target.filePath("no such folder/a.bmp"));
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    const MessageRequest& m = t.dialogs.messages[0];
    EXPECT_EQ(m.title, "Pictana");
    EXPECT_EQ(m.text, "ファイルをコピーできませんでした。\n" + target.filePath("no such folder/a.bmp"));
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);
}

TEST_F(CopyTest, ACopyOntoAFullDiskSaysSoWithItsNumberAndKeepsTheOldFile)
{
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "only root may mount the small filesystem";
    // Written before the disk is filled, since afterwards there would be no room for it.
    PictureFiles::WriteFile(disk.filePath("a.bmp"), "old");
    ASSERT_TRUE(disk.fill());
    copyTo(disk.filePath("a.bmp")); // the duplicate question is answered OK
    // The first message is the duplicate question, the second the failure, which here carries an
    // error number as well.
    ASSERT_EQ(t.dialogs.messages.size(), 2u);
    EXPECT_EQ(t.dialogs.messages[1].text,
              "ファイルをコピーできませんでした。\n" + disk.filePath("a.bmp") + "\nエラー番号 61 ファイルを書き込めませんでした。");
    EXPECT_EQ(bytesOf(disk.filePath("a.bmp")), "old");
    // Only the old file and the filler are left: the failed copy must not leave a partial or
    // temporary file behind.
    EXPECT_EQ(disk.names(), (QStringList{"a.bmp", FullDisk::kFillerName}));
}

TEST_F(CopyTest, APngIsOfferedAsPng)
{
    writePictures(t.programFolder(), 1, QStringLiteral("png"));
    open();
    copyTo(target.filePath("c"));
    EXPECT_EQ(t.dialogs.saveRequests.at(0).filter, kPngDialogFilter);
    EXPECT_TRUE(QFile::exists(target.filePath("c.png")));
}

class BackgroundTest : public BrowserTest {
protected:
    // Box k's background and its enclosed square (mode 0 repaints both) and its ring (never).
    void expectRecolored(int k, ColorRef color) const
    {
        const PictureBox& box = *ui().pctMain[size_t(k)];
        EXPECT_EQ(box.surface().pixel(0, 0), color) << "box " << k;
        EXPECT_EQ(box.surface().pixel(37, 47), color) << "box " << k;
        // The picture is still recognised after recolouring. Its number counts from the first
        // page: box 0 of page two is (2 - 1) * 18 + 0 = 18.
        EXPECT_EQ(shownPicture(box), (w->model().page() - 1) * 18 + k) << "box " << k;
    }
    // Only the corner pixel is looked at, which serves for an empty box as well as for a picture
    // not recoloured.
    void expectWhite(int k) const { EXPECT_EQ(ui().pctMain[size_t(k)]->surface().pixel(0, 0), kWhite) << "box " << k; }
};

TEST_F(BackgroundTest, ASwatchRecolorsEveryPictureOfPageOne)
{
    // 19 pictures fill the 18 boxes of page one and leave one over, so every box checked below has
    // a picture.
    writePictures(t.programFolder(), 19);
    open();
    click(ui().DeffPic[1]);
    EXPECT_EQ(ui().NowBackColor->backColor(), ColorRef(0x848200));
    for (int k = 0; k < 18; ++k)
        expectRecolored(k, ColorRef(0x848200));
}

TEST_F(BackgroundTest, OnPageTwoOnlyTheOnePictureIsRecolored)
{
    writePictures(t.programFolder(), 19);
    open();
    click(ui().page[1]);
    click(ui().DeffPic[2]);
    // Box 0 holds the only picture of this page, number 18; the other 17 boxes are empty and must
    // stay white.
    expectRecolored(0, ColorRef(0x0000FF));
    for (int k = 1; k < 18; ++k)
        expectWhite(k);
    // A page drawn later uses the new colour.
    click(ui().page[0]);
    // Box 17 was not on screen when the swatch was clicked, so its colour comes from redrawing
    // page one.
    expectRecolored(17, ColorRef(0x0000FF));
}

TEST_F(BackgroundTest, WithoutPicturesOnlyTheColorBoxChanges)
{
    open();
    // The new colour is kept for later pictures, but empty boxes are not painted with it.
    click(ui().DeffPic[6]);
    EXPECT_EQ(ui().NowBackColor->backColor(), ColorRef(0x007D00));
    for (int k = 0; k < 18; ++k)
        expectWhite(k);
}

TEST_F(BackgroundTest, ABoxLeftWhiteByAVanishedPictureStaysWhite)
{
    writePictures(t.programFolder(), 3);
    open();
    // The file goes after the browser has listed it, so the redraw finds an entry it cannot load
    // and leaves box 1 white.
    ASSERT_TRUE(QFile::remove(t.programFolder() + "/p001.bmp"));
    click(ui().page[0]); // redraws page 1
    click(ui().DeffPic[1]);
    EXPECT_TRUE(allOf(ui().pctMain[1]->surface(), kWhite));
    // Box 2 keeps its own picture and is recoloured: the empty box before it neither stops the
    // recolouring nor shifts the pictures.
    expectRecolored(2, ColorRef(0x848200));
}

TEST_F(BackgroundTest, TheColorDialogsChoiceRecolorsAndCancelKeepsTheColor)
{
    writePictures(t.programFolder(), 2);
    open();
    // Two answers for two clicks: the first picks a colour, the second cancels.
    t.dialogs.colorAnswers = {ColorRef(0x123456), std::nullopt};
    click(ui().NowBackColor);
    EXPECT_EQ(ui().NowBackColor->backColor(), ColorRef(0x123456));
    expectRecolored(1, ColorRef(0x123456));

    click(ui().NowBackColor);
    ASSERT_EQ(t.dialogs.colorRequests.size(), 2u);
    // The dialog opens on the last colour picked in it.
    EXPECT_EQ(t.dialogs.colorRequests[1], ColorRef(0x123456));
    EXPECT_EQ(ui().NowBackColor->backColor(), ColorRef(0x123456));
    expectRecolored(1, ColorRef(0x123456));
}

TEST_F(BackgroundTest, WithTheToggleReleasedEnclosedAreasKeepTheirColor)
{
    writePictures(t.programFolder(), 1);
    // Stored before open(), so that the browser starts with the toggle released.
    setting("MofSetColor", "-1");
    open();
    click(ui().DeffPic[3]);
    const PictureBox& box = *ui().pctMain[0];
    EXPECT_EQ(box.surface().pixel(0, 0), ColorRef(0x840000));
    // The same pixel that expectRecolored wants changed: with the toggle released only the outer
    // background takes the colour, and the enclosed square stays white.
    EXPECT_EQ(box.surface().pixel(37, 47), kWhite);
}

using EditTest = BrowserTest;

TEST_F(EditTest, FromPageTwoTheEditorGetsThePressedPictureAndTheBrowserMinimises)
{
    writePictures(t.programFolder(), 19);
    open();
    click(ui().page[1]);
    pressBox(0);
    ui().mnuEdit->trigger();

    frmTool* tool = app->loaded<frmTool>();
    frmPaint* canvas = app->loaded<frmPaint>();
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(tool->session().view(), ui().pctMain[0]->surface());
    // Page two's first box is picture 18, hence p018.bmp; an index counted within the page would
    // have given p000.bmp.
    EXPECT_EQ(canvas->windowTitle(), t.programFolder() + "/p018.bmp");
    EXPECT_TRUE(w->isMinimized());
    EXPECT_TRUE(t.dialogs.messages.empty());

    app->unload<frmTool>();
    // The browser comes back by itself once the editor is unloaded.
    EXPECT_FALSE(w->isMinimized());
}

TEST_F(EditTest, ClosingTheBrowserClosesTheEditor)
{
    writePictures(t.programFolder(), 1);
    open();
    pressBox(0);
    ui().mnuEdit->trigger();
    ASSERT_NE(app->loaded<frmTool>(), nullptr);
    close();
    // Both of the editor's windows must go, the tool window and the canvas.
    EXPECT_EQ(app->loaded<frmTool>(), nullptr);
    EXPECT_EQ(app->loaded<frmPaint>(), nullptr);
}

using HelpTest = BrowserTest;

// The help's window: the one top-level window titled "method.txt", or nullptr.
TextWindow* helpWindow()
{
    TextWindow* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* text = qobject_cast<TextWindow*>(window); text && text->windowTitle() == "method.txt") {
            // Fails the test if a second window has the title, so a command that opened a new one
            // each time would be noticed.
            EXPECT_EQ(found, nullptr);
            found = text;
        }
    return found;
}

TEST_F(HelpTest, MethodTxtShowsInAReadOnlyWindowOfItsOwn)
{
    QString help = QStringLiteral("Pictana の使い方\n==============\n");
    for (int i = 1; i <= 200; ++i)
        help += QStringLiteral("%1 行目: 絵を開くには、サムネイルをダブルクリックします。\n").arg(i);
    ASSERT_TRUE(PictureFiles::WriteFile(t.programFolder() + "/method.txt", help.toUtf8()));
    open();
    ui().mnuMethod->trigger();
    TextWindow* window = helpWindow();
    ASSERT_NE(window, nullptr);
    // The scroll range checked below depends on the window's laid-out size, so the window has to
    // be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->text().toPlainText(), help);
    EXPECT_TRUE(window->text().isReadOnly());
    EXPECT_GT(window->text().verticalScrollBar()->maximum(), 0); // 200 lines do not fit: it scrolls
    EXPECT_TRUE(t.dialogs.messages.empty());

    // Asked again, the same window shows the file as it is now.
    window->close();
    // Closing only hides the window; the file is changed meanwhile to show that the command reads
    // it again and does not reuse the old text.
    ASSERT_TRUE(PictureFiles::WriteFile(t.programFolder() + "/method.txt", "short"));
    ui().mnuMethod->trigger();
    EXPECT_EQ(helpWindow(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->text().toPlainText(), "short");

    // It goes with the browser.
    const QPointer<TextWindow> gone(window);
    close();
    flushDeletes();
    EXPECT_TRUE(gone.isNull());
}

TEST_F(HelpTest, AMissingMethodTxtIsSaid)
{
    // No method.txt is written here, so the command has to report the missing path and show no
    // empty window.
    open();
    ui().mnuMethod->trigger();
    EXPECT_EQ(helpWindow(), nullptr);
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.dialogs.messages[0].title, "Pictana");
    EXPECT_EQ(t.dialogs.messages[0].text, "ヘルプ文書を開けませんでした。\n" + t.programFolder() + "/method.txt");
    EXPECT_EQ(t.dialogs.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(t.dialogs.messages[0].buttons, MsgButtons::Ok);
}

TEST_F(HelpTest, TheVersionBoxOpensWithItsOkButtonAndTheBrowserStays)
{
    open();
    ui().mnuVersion->trigger();
    frmAbout* about = app->loaded<frmAbout>();
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(about->controls().Timer1->isActive());
    // isHidden tells whether the widget itself was hidden, whatever the state of its parent
    // window; isVisible would depend on both.
    EXPECT_FALSE(about->controls().cmdOK->isHidden());
    EXPECT_TRUE(about->controls().lblLoad->isHidden());
    EXPECT_EQ(app->loaded<frmMain>(), w);
}

} // namespace
