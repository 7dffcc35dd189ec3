/*
 * Exercises the browser window from start to close: what it restores, how it is laid out and what
 * it saves. Tests put pictures and settings in place first and then call open(), because the
 * restored state is checked straight after it. The window's parts are read through ui() and its
 * listing through w->model(). Tests of saving end the window by close(), its menu, its shortcut or
 * w->close(), and only then read the settings back with stored(). LoadSettingTest runs that whole
 * round trip for one setting at a time.
 */
#include "frmMain_fixture.h"

#include "browser/ui/DriveListBox.h"
#include "shell/ui/Layout.h"
#include "shell/ui/frmAbout.h"
#include "TextFits.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <sys/stat.h>

namespace {

using LoadTest = BrowserTest;

TEST_F(LoadTest, FirstStartWithoutASettingsFileOpensTheProgramFolder)
{
    writePictures(t.programFolder(), 3);
    // Stops the test if a settings file is already there, since the checks below would then see
    // restored values instead of the defaults.
    ASSERT_FALSE(QFile::exists(t.settingsFile()));
    open();

    EXPECT_EQ(w->windowTitle(), "Pictana (Ver. 2)");
    EXPECT_EQ(ui().dir->path(), t.programFolder());
    EXPECT_EQ(ui().txtFullPath->text(), t.programFolder());
    EXPECT_EQ(ui().txtFullPath->toolTip(), t.programFolder());
    EXPECT_TRUE(ui().tb->button(TbButton::AllTypes)->isChecked());
    EXPECT_FALSE(ui().tb->button(TbButton::Bmp)->isChecked());
    EXPECT_FALSE(ui().tb->button(TbButton::Png)->isChecked());
    EXPECT_TRUE(ui().Toolbar1->button(BrowserToolbar1Button::Path)->isChecked());
    // At 15 twips to a pixel this is 487 pixels, the height with the navigation panel shown.
    // Hidden, the panel takes 1200 twips (80 pixels) off.
    EXPECT_EQ(w->outerHeightTwips(), 7305);
    EXPECT_TRUE(ui().tb->button(TbButton::WholeBackground)->isChecked());
    // Mode 0 goes with a pressed WholeBackground button; the BackgroundReleased case below expects
    // 1 when it is up.
    EXPECT_EQ(w->model().mode(), 0);
    EXPECT_EQ(w->model().page(), 1);
    EXPECT_EQ(w->model().selectedBox(), -1);
    EXPECT_EQ(ui().pageN[0]->text(), "1");
    EXPECT_EQ(ui().allpage->text(), "1");
    for (QPushButton* recall : ui().cmdRead)
        EXPECT_TRUE(recall->toolTip().isEmpty());
    EXPECT_EQ(w->model().count(), 3);
    EXPECT_EQ(filledBoxes(), 3);
    // Boxes and picture names both count from 0, so box 2 holds the third picture.
    EXPECT_EQ(ui().pctMain[2]->toolTip(), "p002.bmp");
    // Loading writes nothing.
    EXPECT_FALSE(QFile::exists(t.settingsFile()));
}

// A settings file that is a FIFO nobody writes to (or any other file that cannot be read as one)
// neither holds up the start nor is written over when the window closes.
TEST_F(LoadTest, ASettingsFileThatIsAFifoStartsOnTheDefaultsAndIsLeftAlone)
{
    writePictures(t.programFolder(), 3);
    // Opening a FIFO for reading normally blocks until a writer appears, so a start that simply
    // opened this path would hang in open() instead of failing a check.
    ASSERT_EQ(::mkfifo(QFile::encodeName(t.settingsFile()).constData(), 0644), 0);
    ::testing::internal::CaptureStderr();
    open();
    EXPECT_EQ(ui().dir->path(), t.programFolder());
    EXPECT_TRUE(ui().tb->button(1)->isChecked());
    // Closing is when the settings are written, so it has to happen before the path is examined
    // for having been replaced.
    close();
    // This call also ends the capture. Made after close(), it covers whatever was printed during
    // both the start and the closing.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("is not used (not a regular file)"), std::string::npos) << said;
    // The two checks belong together: a FIFO exists but is not a regular file, so a file written
    // over it fails the first and a removed one fails the second.
    EXPECT_FALSE(QFileInfo(t.settingsFile()).isFile());
    EXPECT_TRUE(QFileInfo(t.settingsFile()).exists());
}

TEST_F(LoadTest, ToolbarTooltipsAndCaptions)
{
    open();
    EXPECT_EQ(ui().tb->button(TbButton::AllTypes)->toolTip(), "bmp&&pngの表示");
    EXPECT_EQ(ui().tb->button(TbButton::Bmp)->toolTip(), "bmpの表示");
    EXPECT_EQ(ui().tb->button(TbButton::Png)->toolTip(), "pngの表示");
    const QList<QAction*> tbButtons = ui().tb->actions();
    // Neighbours are counted back from the save button, so the test does not depend on how many
    // actions stand before the type buttons.
    const qsizetype save = tbButtons.indexOf(ui().tb->button(TbButton::Save));
    EXPECT_TRUE(tbButtons.value(save - 1)->isSeparator()); // between the types and save
    EXPECT_EQ(tbButtons.value(save - 2), ui().tb->button(TbButton::Png));
    EXPECT_EQ(ui().tb->button(TbButton::Save)->toolTip(), "保存");
    EXPECT_TRUE(ui().tb->button(TbButton::WholeBackground)->isCheckable());
    EXPECT_EQ(ui().Toolbar1->button(BrowserToolbar1Button::Path)->toolTip(), "パス移動フォームの表示・非表示");
    EXPECT_EQ(ui().Toolbar1->button(BrowserToolbar1Button::Desktop)->toolTip(), "ﾃﾞｽｸﾄｯﾌﾟに移動");
    // Buttons can be looked up by key or by number, and both must reach the same action. The
    // Desktop button's key is "PathW".
    EXPECT_EQ(ui().Toolbar1->button(QStringLiteral("Path")), ui().Toolbar1->button(BrowserToolbar1Button::Path));
    EXPECT_EQ(ui().Toolbar1->button(QStringLiteral("PathW")), ui().Toolbar1->button(BrowserToolbar1Button::Desktop));
    // Keys and captions count from 1, button offsets and arrays from 0. For i = 3 the button is
    // FirstRecall + 2 with key "Mem3" and text "R3", and the panel's pair is cmdMemory[2] "M3" and
    // cmdRead[2] "R3".
    for (int i = 1; i <= 6; ++i) {
        QAction* recall = ui().Toolbar1->button(BrowserToolbar1Button::FirstRecall + i - 1);
        EXPECT_EQ(KeyedToolBar::key(recall), QStringLiteral("Mem%1").arg(i));
        EXPECT_EQ(recall->text(), QStringLiteral("R%1").arg(i));
        EXPECT_EQ(ui().cmdMemory[size_t(i - 1)]->text(), QStringLiteral("M%1").arg(i));
        EXPECT_EQ(ui().cmdRead[size_t(i - 1)]->text(), QStringLiteral("R%1").arg(i));
    }
    for (int n : {TbButton::AllTypes, TbButton::Bmp, TbButton::Png, TbButton::Save, TbButton::WholeBackground})
        EXPECT_FALSE(ui().tb->button(n)->icon().isNull()) << n;
    EXPECT_FALSE(ui().Toolbar1->button(BrowserToolbar1Button::Path)->icon().isNull());
    EXPECT_FALSE(ui().Toolbar1->button(BrowserToolbar1Button::Desktop)->icon().isNull());
    EXPECT_FALSE(ui().mnuSave->isEnabled());
    EXPECT_EQ(ui().mnuSave->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(ui().mnuEnd->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_EQ(ui().NowBackColor->toolTip(), "クリックするとカラーダイアログボックスが出ます");
}

TEST_F(LoadTest, PageNumbersFitUpToFourDigits)
{
    open();
    // The numbers are set on the labels directly, so four digits can be tried without creating
    // thousands of pictures.
    for (const char* number : {"1", "18", "111", "1112", "9999"}) {
        SCOPED_TRACE(number);
        for (FitLabel* label : {ui().allpage, ui().pageN[0]}) {
            label->setText(QString::fromLatin1(number));
            EXPECT_TRUE(TextFitsBox(*label));
        }
    }
    // Their boxes stop short of their neighbours, and a short count keeps the designed size.
    EXPECT_FALSE(ui().allpage->geometry().intersects(ui().lblNow->geometry()));
    EXPECT_FALSE(ui().pageN[0]->geometry().intersects(ui().page[0]->geometry()));
    // LayoutInPixels expects 12 points from this label's font(). With three digits drawnFont()
    // must give the same size, so fitting the text may not shrink it yet.
    ui().allpage->setText(QStringLiteral("111"));
    EXPECT_EQ(ui().allpage->drawnFont().pointSizeF(), 12.0);
}

TEST_F(LoadTest, LayoutInPixels)
{
    open();
    // 15 twips to a pixel.
    EXPECT_EQ(ui().pctMain[0]->geometry(), QRect(12, 15, 74, 94));
    // Box 5 ends the first row: 12 + 5 * 78 = 402, a step of 78 pixels for boxes 74 wide, which
    // leaves gaps of 4.
    EXPECT_EQ(ui().pctMain[5]->geometry(), QRect(402, 15, 74, 94));
    // Box 17 is in the same column two rows down: 15 + 2 * 99 = 213, a step of 99 pixels for boxes
    // 94 high.
    EXPECT_EQ(ui().pctMain[17]->geometry(), QRect(402, 213, 74, 94));
    // Positions are relative to the parent widget, so a negative left or top puts that edge of the
    // frame outside the parent's visible area.
    EXPECT_EQ(ui().FramePct->geometry(), QRect(-9, 42, 487, 313));
    EXPECT_EQ(ui().Frame1[0]->geometry(), QRect(-21, 351, 511, 89));
    EXPECT_EQ(ui().Frame2->geometry(), QRect(111, -9, 175, 43));
    EXPECT_EQ(ui().Frame1[1]->geometry(), QRect(288, -9, 187, 43));
    EXPECT_EQ(ui().allpage->geometry(), QRect(30, 15, 32, 19)); // up to "Now"
    EXPECT_EQ(ui().page[1]->geometry(), QRect(147, 15, 21, 19));
    EXPECT_EQ(ui().NowBackColor->geometry(), QRect(30, 15, 25, 17));
    EXPECT_EQ(ui().DeffPic[0]->geometry(), QRect(93, 15, 12, 17));
    // Swatch 6 lies six steps of 12 pixels to the right of swatch 0, 93 + 72 = 165, and is one
    // pixel narrower.
    EXPECT_EQ(ui().DeffPic[6]->geometry(), QRect(165, 15, 11, 17));
    EXPECT_EQ(ui().txtFullPath->geometry(), QRect(366, 3, 100, 18));
    EXPECT_EQ(ui().drv->geometry(), QRect(24, 10, 159, 20));
    EXPECT_EQ(ui().dir->geometry(), QRect(186, 10, 222, 76));
    EXPECT_EQ(ui().cmdMemory[3]->geometry(), QRect(54, 30, 27, 19));
    EXPECT_EQ(ui().cmdRead[0]->geometry(), QRect(87, 29, 27, 19));
    EXPECT_EQ(ui().cmdRead[5]->geometry(), QRect(114, 66, 27, 19));
    EXPECT_EQ(ui().cmdBack->geometry(), QRect(148, 64, 35, 21));

    // Japanese Gothic throughout, the menus included, at the sizes of the layout.
    for (const QWidget* widget : {static_cast<QWidget*>(w), static_cast<QWidget*>(ui().mnuPopup1),
                                  static_cast<QWidget*>(ui().dir), static_cast<QWidget*>(ui().allpage)})
        EXPECT_EQ(widget->font().families().value(0), "ＭＳ Ｐゴシック");
    EXPECT_EQ(w->font().pointSizeF(), 9.0);
    EXPECT_EQ(ui().allpage->font().pointSizeF(), 12.0);
    EXPECT_TRUE(ui().allpage->font().bold() && ui().allpage->font().italic());
    EXPECT_EQ(ui().txtFullPath->font().pointSizeF(), 8.25);
    for (size_t i = 0; i < ui().DeffPic.size(); ++i)
        EXPECT_EQ(ui().DeffPic[i]->backColor(), kSwatchColors[i]);
    EXPECT_EQ(ui().NowBackColor->backColor(), ColorRef(0xC5C3C5));
    // No pictures were written for this test, so the boxes are blank; the top left pixel is taken
    // as a sample of each surface.
    for (const PictureBox* box : ui().pctMain)
        EXPECT_EQ(box->surface().pixel(0, 0), kWhite);
}

// A setting before the load, what the window shows, and what closing writes back.
struct SettingCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // characters GoogleTest accepts there, such as letters and digits.
    const char* name;
    const char* key;
    const char* value;
    // Runs between open() and close(), while the window still exists.
    std::function<void(frmMain&)> check;
    // Can differ from `value`: a stored "0" for MofPathform comes back as "1".
    const char* written;
    // GoogleTest finds this by argument-dependent lookup and shows a failing case as, say,
    // "Mofloadtype=3" instead of a dump of the struct's bytes.
    friend void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.key << "=" << c.value; }
};

class LoadSettingTest : public BrowserTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(LoadSettingTest, RestoresAndWritesBack)
{
    const SettingCase& c = GetParam();
    // Two bmp files and one png give every type filter a different count: 3 for all, 2 for bmp, 1
    // for png.
    writePictures(t.programFolder(), 2, QStringLiteral("bmp"));
    writePictures(t.programFolder(), 1, QStringLiteral("png"));
    setting(QString::fromUtf8(c.key), QString::fromUtf8(c.value));
    open();
    c.check(*w);
    // The value is written on closing, so reading it any earlier would only return what the test
    // itself stored.
    close();
    EXPECT_EQ(stored(QString::fromUtf8(c.key)), QString::fromUtf8(c.written));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LoadSettingTest,
    ::testing::Values(
        SettingCase{"PanelHidden", "MofPathform", "-1",
                    [](frmMain& w) {
                        EXPECT_FALSE(w.controls().Toolbar1->button(BrowserToolbar1Button::Path)->isChecked());
                        // 6105 / 15 = 407 pixels, the height without the navigation panel.
                        EXPECT_EQ(w.outerHeightTwips(), 6105);
                    },
                    "-1"},
        SettingCase{"PanelOtherValue", "MofPathform", "0",
                    [](frmMain& w) {
                        // Only "-1" is shown to hide the panel. "0" leaves it visible, and closing
                        // then replaces it with "1", the value of a visible panel.
                        EXPECT_TRUE(w.controls().Toolbar1->button(BrowserToolbar1Button::Path)->isChecked());
                        EXPECT_EQ(w.outerHeightTwips(), 7305);
                    },
                    "1"},
        SettingCase{"BackgroundReleased", "MofSetColor", "-1",
                    [](frmMain& w) {
                        EXPECT_FALSE(w.controls().tb->button(TbButton::WholeBackground)->isChecked());
                        EXPECT_EQ(w.model().mode(), 1);
                    },
                    "-1"},
        SettingCase{"PngOnly", "Mofloadtype", "3",
                    [](frmMain& w) {
                        EXPECT_TRUE(w.controls().tb->button(TbButton::Png)->isChecked());
                        EXPECT_FALSE(w.controls().tb->button(TbButton::AllTypes)->isChecked());
                        // Guards the names()[0] below. Inside a lambda a failed ASSERT leaves only
                        // the lambda, so the test body still goes on to close the window.
                        ASSERT_EQ(w.model().count(), 1);
                        EXPECT_EQ(w.model().names()[0], "p000.png");
                    },
                    "3"}),
    [](const ::testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

TEST_F(LoadTest, ClosingWritesFourSettingsAndClosesTheVersionBox)
{
    open();
    ui().mnuVersion->trigger();
    // loaded<>() gives a null pointer for a form that is not loaded, which is how the checks after
    // the End command see that both windows have gone.
    ASSERT_NE(app->loaded<frmAbout>(), nullptr);
    EXPECT_FALSE(app->loaded<frmAbout>()->controls().cmdOK->isHidden());

    ui().mnuEnd->trigger();
    EXPECT_EQ(app->loaded<frmMain>(), nullptr);
    EXPECT_EQ(app->loaded<frmAbout>(), nullptr);
    EXPECT_EQ(stored("Mofloadtype"), "1");
    EXPECT_EQ(stored("MofPathform"), "1");
    EXPECT_EQ(stored("MofSetColor"), "1");
    EXPECT_EQ(stored("MofPath"), t.programFolder());
    // The bookmark slots are written by their buttons only.
    EXPECT_EQ(stored("Mof0"), "<none>");
}

TEST_F(LoadTest, CtrlQQuits)
{
    open();
    w->activateWindow();
    // Qt matches a window shortcut only in the active window. Without this wait the key press
    // could come too early and look like a broken shortcut.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(app->loaded<frmMain>(), nullptr);
    EXPECT_EQ(stored("MofPathform"), "1");
}

TEST_F(LoadTest, ClosingSavesStatesChangedByTheUser)
{
    open();
    // The stored type follows the pressed button: "1" for all types, "2" for bmp, "3" for png.
    clickTb(TbButton::Bmp);
    // A click on a button that starts out pressed releases it, and a released button is saved as
    // "-1". The same goes for Path on the other toolbar.
    clickTb(TbButton::WholeBackground);
    clickToolbar1(BrowserToolbar1Button::Path);
    w->close();
    EXPECT_EQ(app->loaded<frmMain>(), nullptr);
    EXPECT_EQ(stored("Mofloadtype"), "2");
    EXPECT_EQ(stored("MofPathform"), "-1");
    EXPECT_EQ(stored("MofSetColor"), "-1");
}

TEST_F(LoadTest, TextTypedIntoThePathBoxIsWhatClosingSaves)
{
    open();
    // Selecting everything makes the first typed character replace the folder shown. Return is
    // never pressed, so what gets saved is the box's text and not a folder that was opened.
    ui().txtFullPath->selectAll();
    QTest::keyClicks(ui().txtFullPath, QStringLiteral("/home/"));
    // Japanese text arrives from the input method as a committed string.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("写真 集"));
    // sendEvent() delivers the event before it returns, so an event on the stack is fine here.
    QApplication::sendEvent(ui().txtFullPath, &typed);
    close();
    EXPECT_EQ(stored("MofPath"), "/home/写真 集");
}

TEST_F(LoadTest, OpensTheStoredFolder)
{
    QTemporaryDir other;
    // The program folder gets no pictures, so a count of 2 can only come from the stored folder.
    writePictures(other.path(), 2);
    setting("MofPath", other.path());
    open();
    EXPECT_EQ(ui().dir->path(), other.path());
    EXPECT_EQ(ui().txtFullPath->text(), other.path());
    EXPECT_EQ(w->model().count(), 2);
}

TEST_F(LoadTest, AStoredFolderThatHasGoneOpensWhereTheFolderListStartsWithoutAMessage)
{
    setting("MofPath", t.programFolder() + "/gone");
    open();
    // This differs from a start without any setting, which opens the program folder: a stored path
    // that does not exist leaves the list at the process's current directory.
    EXPECT_EQ(ui().dir->path(), QDir::currentPath());
    EXPECT_EQ(ui().txtFullPath->text(), QDir::currentPath());
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST_F(LoadTest, BookmarkTooltipsComeFromTheSettings)
{
    setting("Mof2", "/pics/2001");
    open();
    // Slots count from 0, so "Mof2" belongs to the third pair of buttons, the ones captioned R3.
    EXPECT_EQ(ui().cmdRead[2]->toolTip(), "/pics/2001");
    EXPECT_EQ(ui().Toolbar1->button(BrowserToolbar1Button::FirstRecall + 2)->toolTip(), "/pics/2001");
    EXPECT_TRUE(ui().cmdRead[1]->toolTip().isEmpty());
}

TEST_F(LoadTest, OuterSizeFollowsThePanelToggleAndSnapsBack)
{
    open();
    // Maps the list's lower edge into window coordinates. As a lambda it is measured anew at each
    // use, after the window has changed height.
    const auto dirBottom = [&] { return ui().dir->mapTo(w, QPoint(0, ui().dir->height())).y(); };
    EXPECT_EQ(w->frameGeometry().size(), QSize(474, 487));
    EXPECT_LE(dirBottom(), w->height());

    clickToolbar1(BrowserToolbar1Button::Path);
    EXPECT_EQ(w->outerHeightTwips(), 6105);
    // Only the height changes with the panel: 487 - 407 = 80 pixels, the 1200 twips between the
    // two outer heights.
    EXPECT_EQ(w->frameGeometry().size(), QSize(474, 407));
    // The navigation panel is cut off by the window's bottom edge.
    EXPECT_GT(dirBottom(), w->height() + 50);

    clickToolbar1(BrowserToolbar1Button::Path);
    EXPECT_EQ(w->outerHeightTwips(), 7305);
    EXPECT_EQ(w->frameGeometry().size(), QSize(474, 487));

    // The user cannot give it another size.
    w->resize(600, 300);
    EXPECT_EQ(w->frameGeometry().size(), QSize(474, 487));
    // Equal minimum and maximum sizes are what fix a widget's size in Qt, so the resize above is
    // clamped.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
}

} // namespace
