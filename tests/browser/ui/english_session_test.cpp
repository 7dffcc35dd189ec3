// An English session, through every window of the program: no text a user reads is left in
// Japanese, and the texts that hold a name or a number hold it.
#include "TextFits.h"
#include "frmMain_fixture.h"

#include "browser/ui/DriveListBox.h"
#include "editor/ui/frmPaint.h"
#include "editor/ui/frmRayer.h"
#include "editor/ui/frmTool.h"
#include "platform/PictureLock.h"
#include "platform/ui/InterfaceLanguage.h"
#include "platform/ui/TextWindow.h"
#include "shell/ui/frmAbout.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

#include <optional>

namespace {

// Kana, the CJK ideographs and punctuation, and the full- and half-width forms.
bool IsJapanese(char32_t c)
{
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

::testing::AssertionResult NoJapaneseIn(const QStringList& texts)
{
    QStringList japanese;
    for (const QString& text : texts) {
        const QList<uint> characters = text.toUcs4();
        if (std::any_of(characters.begin(), characters.end(), [](uint c) { return IsJapanese(c); }))
            japanese << text;
    }
    if (japanese.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "left in Japanese: " << japanese.join(QStringLiteral(" | ")).toStdString();
}

// Every text a window shows: its title, each control's text, title and tool tip, each menu's title
// and each action's text and tool tip.
QStringList TextsOf(const QWidget& window)
{
    QStringList texts{window.windowTitle(), window.toolTip()};
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        texts << w->toolTip() << w->windowTitle();
        if (const auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            texts << button->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(w))
            texts << group->title();
        if (const auto* menu = qobject_cast<const QMenu*>(w))
            texts << menu->title();
    }
    for (const QAction* action : window.findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    return texts;
}

QStringList TextsOf(const std::vector<MessageRequest>& messages)
{
    QStringList texts;
    for (const MessageRequest& m : messages)
        texts << m.title << m.text;
    return texts;
}

QStringList TextsOf(const std::vector<SaveRequest>& requests)
{
    QStringList texts;
    for (const SaveRequest& r : requests)
        texts << r.title << r.filter;
    return texts;
}

class EnglishSession : public BrowserTest {
protected:
    const InterfaceLanguage english{QStringLiteral("en")};
    QTemporaryDir elsewhere;

    std::vector<MessageRequest>& messages() { return t.dialogs.messages; }
    frmTool& editPicture(int k)
    {
        pressBox(k);
        ui().mnuEdit->trigger();
        return *app->loaded<frmTool>();
    }
};

} // namespace

TEST_F(EnglishSession, TheBrowserItsMenusTheSplashAndTheVersionBoxAreEnglish)
{
    writePictures(t.programFolder(), 20);
    open();
    EXPECT_EQ(ui().mnuFile->title(), "&File");
    EXPECT_TRUE(NoJapaneseIn(TextsOf(*w)));
    frmAbout& about = app->load<frmAbout>();
    about.showAsVersionBox();
    EXPECT_TRUE(NoJapaneseIn(TextsOf(about)));
}

TEST_F(EnglishSession, TheEditorsWindowsAndEveryTitleOfTheToolWindowAreEnglish)
{
    writePictures(t.programFolder(), 1);
    open();
    frmTool& tool = editPicture(0);
    EXPECT_EQ(tool.windowTitle(), "Tools [Pen]-[Freehand]-[Normal view]");
    EXPECT_TRUE(NoJapaneseIn(TextsOf(tool)));
    EXPECT_TRUE(NoJapaneseIn(TextsOf(*app->loaded<frmPaint>())));
    EXPECT_TRUE(NoJapaneseIn(TextsOf(app->load<frmRayer>())));
    // Each tool, shape and view names itself in the title.
    QStringList titles;
    for (KeyedToolBar* bar : {tool.controls().Toolbar1, tool.controls().Toolbar2})
        for (QAction* button : bar->actions())
            if (QWidget* widget = bar->widgetForAction(button)) {
                if (button->isVisible())
                    QTest::mouseClick(widget, Qt::LeftButton);
                else
                    button->trigger(); // what a key of the hidden button does
                titles << tool.windowTitle();
            }
    for (const char* title : {"Tools [Fill]-[Freehand]-[Normal view]", "Tools [Add colour to mask]-[Rectangle (filled)]-[Normal view]",
                              "Tools [Add colour to mask]-[Ellipse (filled)]-[Mask view]"})
        EXPECT_TRUE(titles.contains(title)) << titles.join('\n').toStdString();
    EXPECT_TRUE(NoJapaneseIn(titles));
}

TEST_F(EnglishSession, TheBrowsersQuestionsMessagesAndDialogsAreEnglish)
{
    writePictures(t.programFolder(), 2);
    ASSERT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath("method_en.txt"),
                            t.programFolder() + "/method_en.txt"));
    open();
    // A copy over a file of the same name, then one that fails.
    writePicture(elsewhere.filePath("a.bmp"), 5);
    t.dialogs.saveAnswers.push_back(SaveAnswer{elsewhere.filePath("a.bmp"), 1});
    t.dialogs.messageAnswers.push_back(MsgAnswer::Cancel);
    pressBox(0);
    ui().mnuFileCopy->trigger();
    t.dialogs.saveAnswers.push_back(SaveAnswer{elsewhere.filePath("gone/a.bmp"), 1});
    pressBox(0);
    ui().mnuFileCopy->trigger();
    // A save as over a file of the same name, then a PNG.
    t.dialogs.saveAnswers.push_back(SaveAnswer{elsewhere.filePath("a"), 1});
    t.dialogs.messageAnswers.push_back(MsgAnswer::Ok);
    pressBox(1);
    ui().mnuSaveAs->trigger();
    t.dialogs.saveAnswers.push_back(SaveAnswer{elsewhere.filePath("b"), 2});
    pressBox(1);
    ui().mnuSaveAs->trigger();
    // A folder typed that is not there, a bookmark whose folder has gone.
    ui().txtFullPath->setText(elsewhere.filePath("nowhere"));
    QTest::keyClick(ui().txtFullPath, Qt::Key_Return);
    ASSERT_TRUE(QDir(elsewhere.path()).mkdir("kept"));
    ASSERT_TRUE(ui().dir->setPath(elsewhere.filePath("kept")));
    click(ui().cmdMemory[0]);
    ASSERT_TRUE(ui().dir->setPath(t.programFolder()));
    ASSERT_TRUE(QDir(elsewhere.filePath("kept")).removeRecursively());
    click(ui().cmdRead[0]);
    // A drive that is not ready.
    t.dialogs.messageAnswers.push_back(MsgAnswer::Cancel);
    const QString unmounted = elsewhere.filePath("unmounted");
    ui().drv->addItem(unmounted, unmounted);
    ui().drv->setCurrentIndex(ui().drv->count() - 1);

    EXPECT_TRUE(NoJapaneseIn(TextsOf(t.dialogs.saveRequests)));
    EXPECT_TRUE(NoJapaneseIn(TextsOf(messages())));
    ASSERT_EQ(messages().size(), 8u) << TextsOf(messages()).join('\n').toStdString();
    EXPECT_EQ(messages()[1].text, "The file could not be copied.\n" + elsewhere.filePath("gone/a.bmp"));
    EXPECT_EQ(messages()[5].text, "The folder was not found.\n" + elsewhere.filePath("nowhere"));
    EXPECT_EQ(messages()[6].text, "The stored folder was not found.\nIt seems to have changed since it was stored.\n");
    EXPECT_EQ(messages()[7].text, unmounted + "/ cannot be reached.\nThe device is not ready.");

    // The help is the English guide.
    ui().mnuMethod->trigger();
    const QList<TextWindow*> help = w->findChildren<TextWindow*>();
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help[0]->windowTitle(), "method_en.txt");
    EXPECT_TRUE(help[0]->text().toPlainText().startsWith("Pictana V.2 (Ver. 2.02) User's guide"));
    EXPECT_TRUE(NoJapaneseIn(help[0]->text().toPlainText().split('\n')));
    EXPECT_EQ(messages().size(), 8u);
}

TEST_F(EnglishSession, TheStartsRefusalsAreEnglish)
{
    ASSERT_TRUE(PictureFiles::WriteFile(elsewhere.filePath("note.bmp"), "not a picture"));
    open(elsewhere.filePath("note.bmp"));
    close();
    open(elsewhere.filePath("missing"));
    ASSERT_EQ(messages().size(), 2u) << TextsOf(messages()).join('\n').toStdString();
    EXPECT_EQ(messages()[0].text, "This is not a 74×94 BMP or PNG picture, so it cannot be edited.\n" + elsewhere.filePath("note.bmp"));
    EXPECT_EQ(messages()[1].text, "The folder or file was not found.\n" + elsewhere.filePath("missing"));
}

TEST_F(EnglishSession, TheEditorsQuestionsAndMessagesAreEnglish)
{
    writePictures(t.programFolder(), 1);
    open();
    // The picture is open in another editor (its lock held here), and opens all the same.
    const QString picture = t.programFolder() + "/p000.bmp";
    std::optional<PictureLock> otherEditor(std::in_place, picture);
    frmTool& tool = editPicture(0);
    otherEditor.reset();
    const frmTool::Controls& c = tool.controls();
    QGuiApplication::clipboard()->clear();
    c.mnuPaste->trigger();
    c.mnuSave->trigger();
    t.dialogs.saveAnswers.push_back(SaveAnswer{elsewhere.filePath("gone/b"), 2});
    c.mnuSaveAs->trigger();
    QTest::mouseClick(c.cmdScroll[0], Qt::LeftButton);
    t.dialogs.messageAnswers.push_back(MsgAnswer::Cancel);
    tool.close();

    EXPECT_TRUE(NoJapaneseIn(TextsOf(t.dialogs.saveRequests)));
    EXPECT_TRUE(NoJapaneseIn(TextsOf(messages())));
    ASSERT_EQ(messages().size(), 5u) << TextsOf(messages()).join('\n').toStdString();
    EXPECT_EQ(messages()[0].text, "This picture is being edited in another window.\n" + picture + "\nOpen it anyway?");
    EXPECT_EQ(messages()[2].text, "Saved as a 256-colour BMP");
    EXPECT_EQ(messages()[3].text, "Error 76: The path was not found.");
    EXPECT_EQ(messages()[4].title, "Pictana");
    EXPECT_EQ(messages()[4].text, "Save the changes to b.png?");
}

namespace {

// The program's windows in a session of one language: the browser, the editor's tool window and
// the version box.
class TextFit : public BrowserTest, public ::testing::WithParamInterface<const char*> {
protected:
    const InterfaceLanguage language{QString::fromLatin1(GetParam())};
};

} // namespace

TEST_P(TextFit, EveryTextFitsItsControl)
{
    writePictures(t.programFolder(), 1);
    open();
    EXPECT_TRUE(TextsFitTheirControls(*w));
    pressBox(0);
    ui().mnuEdit->trigger();
    EXPECT_TRUE(TextsFitTheirControls(*app->loaded<frmTool>()));
    frmAbout& about = app->load<frmAbout>();
    about.showAsVersionBox();
    EXPECT_TRUE(TextsFitTheirControls(about));
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, TextFit, ::testing::Values("ja", "en"));

// Page counts up to five digits: both numbers at their own 12 pt, whole, clear of their words and
// arrows, every control of the row inside its frame and the window; the design kept up to one digit
// and the window's width up to two, the arrows a pair with their room between them, and where they
// are while the pages turn.
TEST_P(TextFit, PageNumbersOfUpToFiveDigitsShowAtTheirSizeApartFromTheirWords)
{
    open();
    const int designWidth = w->width();
    const std::array<QRect, 2> designArrows{ui().page[0]->geometry(), ui().page[1]->geometry()};
    for (const QString count : {"1", "9", "18", "111", "999", "1112", "9999", "10001", "99999"}) {
        SCOPED_TRACE(count.toStdString());
        ui().allpage->setText(count);
        const std::array<QRect, 2> arrows{ui().page[0]->geometry(), ui().page[1]->geometry()};
        for (const QString page : {QStringLiteral("1"), count}) {
            ui().pageN[0]->setText(page);
            for (FitLabel* number : {ui().allpage, ui().pageN[0]}) {
                EXPECT_EQ(number->drawnFont().pointSizeF(), 12.0) << number->text().toStdString();
                EXPECT_TRUE(TextFitsBox(*number));
                EXPECT_LE(QFontMetrics(number->font()).horizontalAdvance(number->text()), number->width());
            }
            EXPECT_TRUE(TextsFitTheirControls(*w));
            EXPECT_EQ(ui().page[0]->geometry(), arrows[0]);
            EXPECT_EQ(ui().page[1]->geometry(), arrows[1]);
        }
        // Each number has its words on either side of it, a space apart.
        const std::array<const QLabel*, 5> row{ui().lblAll, ui().allpage, ui().lblNow, ui().pageN[0], ui().page[0]};
        for (size_t i = 0; i + 1 < row.size(); ++i)
            EXPECT_GE(LabelInk(*row[i + 1]).left() - LabelInk(*row[i]).right(), 2) << i;
        for (const QWidget* control : ui().Frame2->findChildren<QWidget*>())
            EXPECT_TRUE(ui().Frame2->contentsRect().contains(control->geometry()));
        EXPECT_LT(ui().Frame2->geometry().right(), ui().Frame1[1]->x());
        const QWidget* lastSwatch = ui().DeffPic[6];
        EXPECT_LT(lastSwatch->mapTo(w, QPoint(lastSwatch->width(), 0)).x(), w->width());
        if (count.size() <= 2)
            EXPECT_EQ(w->width(), designWidth);
        EXPECT_EQ(ui().page[1]->x() - ui().page[0]->x(), designArrows[1].x() - designArrows[0].x());
        if (count.size() == 1)
            EXPECT_EQ(ui().page[0]->geometry(), designArrows[0]);
    }
    ui().allpage->setText(QStringLiteral("1"));
    EXPECT_EQ(w->width(), designWidth);
}

TEST_P(TextFit, TheControlsThatGrowForATranslationKeepTheDesignInJapaneseAndItsEdgesInEach)
{
    writePictures(t.programFolder(), 1);
    open();
    pressBox(0);
    ui().mnuEdit->trigger();
    const frmTool::Controls& c = app->loaded<frmTool>()->controls();
    const std::vector<std::pair<const QWidget*, QRect>> design = {
        {c.lblC[3], {76, 57, 33, 15}},     {c.cmdSK[0], {111, 57, 18, 15}},  {c.hsC[3], {129, 57, 119, 15}},
        {c.pgBar, {168, 123, 58, 13}},     {c.txtGensyoku, {231, 122, 30, 16}}, {c.Label12, {262, 122, 14, 16}},
        {c.cmdGensyoku, {277, 121, 38, 18}}, {c.Label8, {75, 137, 26, 14}},   {c.Label9, {101, 137, 14, 14}},
        {c.SlocX, {115, 137, 30, 14}}};
    for (const auto& [control, rect] : design) {
        SCOPED_TRACE(control->objectName().toStdString() + " " + std::to_string(rect.x()));
        if (std::string(GetParam()) == "ja") {
            EXPECT_EQ(control->geometry(), rect);
        } else {
            // A grown control keeps its row, and the rows keep their outer edges.
            EXPECT_EQ(control->y(), rect.y());
            EXPECT_EQ(control->height(), rect.height());
        }
    }
    EXPECT_EQ(c.hsC[3]->geometry().right(), 247);
    EXPECT_EQ(c.lblC[3]->x(), 76);
    EXPECT_EQ(c.cmdGensyoku->geometry().right(), 314);
    EXPECT_EQ(c.pgBar->x(), 168);
}
