// What a screen reader finds in each window, and what the keyboard reaches.
#include "frmMain_fixture.h"

#include "browser/ui/DriveListBox.h"
#include "editor/ui/frmPaint.h"
#include "editor/ui/frmRayer.h"
#include "editor/ui/frmTool.h"
#include "platform/ui/InterfaceLanguage.h"
#include "platform/ui/TextWindow.h"
#include "shell/ui/Layout.h"
#include "shell/ui/frmAbout.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {

// The kinds of control a user works with, which a screen reader must be able to name.
bool interactive(QAccessible::Role role)
{
    // A role missing from this list is not exempt: findUnnamed also asks for a name from any
    // enabled node that can take the focus and from the picture boxes and clicked labels.
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::ScrollBar:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::ToolBar:
    case QAccessible::ProgressBar:
    case QAccessible::Graphic:
    case QAccessible::Canvas:
    case QAccessible::Grouping: return true;
    default: return false;
    }
}

// Builds the part of a failure line that tells which node is meant. A node without a QObject
// behind it shows "?" as its class, and one whose object has no name falls back on its accessible
// description, so the line can still be traced to a control.
QString describe(QAccessibleInterface* node)
{
    const QObject* o = node->object();
    return QStringLiteral("%1 (role %2, %3)")
        .arg(o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("?"))
        .arg(int(node->role()))
        .arg(o && !o->objectName().isEmpty() ? o->objectName() : node->text(QAccessible::Description));
}

// A scroll area's own scroll bars move the view of the named list or text they belong to.
bool scrollAreaBar(const QObject* o)
{
    // Qt puts the bars of a QAbstractScrollArea in containers whose object names begin with this
    // prefix. A scroll bar that stands alone in a window, such as a colour slider, has another
    // parent and so still needs a name of its own.
    return o && qobject_cast<const QScrollBar*>(o) && o->parent()
        && o->parent()->objectName().startsWith(QLatin1String("qt_scrollarea_"));
}

// Tests UTF-16 units, which is enough because the three ranges lie below 0x10000: punctuation with
// kana, the ideographs, and the full- and half-width forms. For example 色 (U+8272) falls in the
// second range and the half-width ﾃ (U+FF83) in the third.
bool holdsJapanese(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0x3000 && c.unicode() <= 0x30FF) || (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            || (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF);
    });
}

// Every control under `node` that the user can see and work, without a name (or, in an English
// session, with a Japanese one), and every picture box or clicked label that tells no role.
void findUnnamed(QAccessibleInterface* node, bool english, QStringList& faults)
{
    // An invisible node is dropped together with everything below it, so a window has to be shown
    // before its controls are checked. The null test covers a missing interface, from the first
    // call as well as from child().
    if (!node || node->state().invisible)
        return;
    const QObject* o = node->object();
    const bool box = o && (o->inherits("PictureBox") || o->inherits("ClickLabel"));
    // Client is the role Qt gives a plain widget that has set none, so a picture box or label
    // still reporting it tells a screen reader nothing about its use. This holds for disabled ones
    // too.
    if (box && node->role() == QAccessible::Client)
        faults << QStringLiteral("no role: ") + describe(node);
    // A disabled control may go without a name. A box counts even when its role is not in
    // interactive() and it takes no focus, because it answers to clicks.
    const bool works = !node->state().disabled && (interactive(node->role()) || node->state().focusable || box);
    const QString name = node->text(QAccessible::Name);
    if (works && !scrollAreaBar(o) && name.trimmed().isEmpty())
        faults << QStringLiteral("no name: ") + describe(node);
    // Unlike the missing name, this is checked on any visible node, so plain labels and disabled
    // controls are covered as well.
    if (english && holdsJapanese(name))
        faults << QStringLiteral("Japanese name %1: ").arg(name) + describe(node);
    for (int i = 0; i < node->childCount(); ++i)
        findUnnamed(node->child(i), english, faults);
}

// Collects the faults of one window as lines of text; an empty list means that none was found.
// Menus are popup windows of their own, so they are looked up and walked separately from the
// window's tree. One that is not visible is passed over by findUnnamed.
QStringList unnamedControls(QWidget& window, bool english)
{
    QStringList faults;
    findUnnamed(QAccessible::queryAccessibleInterface(&window), english, faults);
    for (QMenu* menu : window.findChildren<QMenu*>())
        findUnnamed(QAccessible::queryAccessibleInterface(menu), english, faults);
    return faults;
}

QString nameOf(QWidget* w)
{
    return w ? QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name) : QStringLiteral("<none>");
}

// The names of the controls Tab visits from `first` until it comes back to it.
QStringList tabRound(QWidget& window, QWidget* first)
{
    // QApplication::focusWidget() answers for the active window, so the round cannot be followed
    // until this window is active.
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    // The limit ends a round that never returns to `first`, for instance when Tab is caught in a
    // smaller circle. The long list of names then fails the comparison and shows where it went.
    for (int i = 0; i < 200; ++i) {
        QWidget* focus = QApplication::focusWidget();
        // The name is taken before the key is sent, so the list begins with `first` and ends with
        // the control from which Tab leads back to it. `first` is not repeated at the end.
        names << nameOf(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    return names;
}

// Adds to the browser fixture the steps that bring up the other windows. Tests that call tool()
// must run openEveryWindow() first, since tool() dereferences the loaded window without a check.
class Accessibility : public BrowserTest {
protected:
    // The browser on three pictures, the editor open on the first, the version box, the layers
    // window and the help shown.
    void openEveryWindow()
    {
        // Three pictures fill the first boxes and leave the others empty, so both a named
        // thumbnail and an empty one can be checked.
        writePictures(t.programFolder(), 3);
        const QString help = QCoreApplication::translate("frmMain", "method.txt", "the help file of this language");
        // The help is looked for under a translated file name, so the file is written under the
        // name of the session's language before the menu asks for it.
        ASSERT_TRUE(PictureFiles::WriteFile(QDir(t.programFolder()).filePath(help), "help"));
        open();
        pressBox(0); // the thumbnail menu names its picture
        QTest::keyClick(ui().pctMain[0], Qt::Key_Return);
        ASSERT_NE(app->loaded<frmTool>(), nullptr);
        app->load<frmRayer>().show();
        ui().mnuVersion->trigger();
        ui().mnuMethod->trigger();
        w->showMinimized(); // as the editor leaves it
    }
    frmTool& tool() { return *app->loaded<frmTool>(); }
};

} // namespace

// The same in each language the program speaks: in English, no name is left in Japanese.
class AccessibilityInEachLanguage : public Accessibility, public ::testing::WithParamInterface<const char*> {
protected:
    // Built with the fixture, before the test body opens any window, so the windows take their
    // texts in this language.
    InterfaceLanguage language{QString::fromLatin1(GetParam())};
};

TEST_P(AccessibilityInEachLanguage, EveryControlOfEveryWindowHasANameAndARole)
{
    // Compares the text; == on two const char pointers would compare addresses.
    const bool english = QLatin1String(GetParam()) == QLatin1String("en");
    openEveryWindow();
    QWidget* help = w->findChild<TextWindow*>();
    ASSERT_NE(help, nullptr);
    // The element type is spelled out because the pointers are of different classes and no common
    // type could be deduced from the braces.
    for (QWidget* window : std::initializer_list<QWidget*>{w, &tool(), app->loaded<frmPaint>(), app->loaded<frmAbout>(),
                                                           app->loaded<frmRayer>(), help}) {
        ASSERT_NE(window, nullptr);
        EXPECT_NE(nameOf(window), "") << window->windowTitle().toStdString();
        EXPECT_EQ(unnamedControls(*window, english).join(QLatin1Char('\n')).toStdString(), "") << window->windowTitle().toStdString();
    }
    const frmTool::Controls& e = tool().controls();
    // Names put together from a channel and a value, or from a magnification, are compared in
    // full, since the walk above would accept any name that is not empty.
    EXPECT_EQ(nameOf(e.cmdSK[3]), english ? "Set R to 255" : "R を 255 にする");
    EXPECT_EQ(nameOf(ButtonWidget(*e.Toolbar1, ZoomButtonId(8))), english ? "Zoom 8x" : "拡大 8 倍");
}

INSTANTIATE_TEST_SUITE_P(JapaneseAndEnglish, AccessibilityInEachLanguage, ::testing::Values("ja", "en"));

// No language is set here, so the names expected are the Japanese ones.
TEST_F(Accessibility, ControlsAreNamedForWhatTheyDoOrHold)
{
    openEveryWindow();
    const frmTool::Controls& e = tool().controls();
    // The arrays do not share one order: hsC has R at 0 and transparency at 3, while cmdSK begins
    // with transparency at 0 and has R at 3 and B at 6.
    const struct {
        QWidget* control;
        const char* name;
    } cases[] = {
        {ButtonWidget(*e.Toolbar1, ButtonId(Tool::Pen)), "ペン"},
        {ButtonWidget(*e.Toolbar1, ButtonId(Tool::Fill)), "塗りつぶし"},
        {ButtonWidget(*e.Toolbar1, ButtonId(Shape::EllipseFilled)), "楕円(塗りつぶし)"},
        {ButtonWidget(*e.Toolbar1, ZoomButtonId(6)), "拡大 6 倍"},
        {ButtonWidget(*e.Toolbar2, BrushSizeButtonId(2)), "サイズ2"},
        {ButtonWidget(*e.Toolbar2, ButtonId(BrushShape::Square)), "ペン形状:四角"},
        {e.hsC[3], "透明度"},
        {e.hsC[0], "R"},
        {e.txtC[2], "B の値"},
        {e.cmdSK[0], "透明度 を 1 にする"},
        {e.cmdSK[3], "R を 255 にする"},
        {e.cmdSK[6], "B を 0 にする"},
        {e.cmdScroll[0], "画像を左へ 1 ドットずらす"},
        {e.cmdScroll[2], "画像を下へ 1 ドットずらす"},
        {e.DeffPic[2], "背景を赤にする"},
        {e.txtGensyoku, "減色の色数"},
        {e.Toolbar1, "ツール・図形・拡大"},
        {ui().pctMain[1], "p001.bmp"},
        {ui().pctMain[5], "画像なし"},
        {ui().page[1], "次のページ"},
        {ui().NowBackColor, "背景色を選ぶ..."},
        {ButtonWidget(*ui().Toolbar1, BrowserToolbar1Button::FirstRecall + 2), "ブックマーク 3 を開く"},
        {ui().cmdMemory[0], "今のフォルダをブックマーク 1 に記憶する"},
        {ui().txtFullPath, "フォルダのパス"},
        {ui().dir, "フォルダ"},
        {app->loaded<frmPaint>()->controls().pctPaint, "キャンバス"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameOf(c.control), QString::fromUtf8(c.name));
    // A thumbnail opens a menu, a swatch is simply pressed and the view is just looked at, so
    // their roles differ though all three show a picture or a colour.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui().pctMain[1])->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(e.DeffPic[0])->role(), QAccessible::Button);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(e.pctView)->role(), QAccessible::Graphic);
}

TEST_F(Accessibility, TabGoesThroughTheToolWindowFromTheToolsToTheReduction)
{
    openEveryWindow();
    const frmTool::Controls& e = tool().controls();
    const QStringList round = tabRound(tool(), ButtonWidget(*e.Toolbar1, ButtonId(Tool::Pen)));
    // Each of the four channels gives four stops in a row: the button for its lowest value, the
    // slider, the button for its highest value and the number.
    const QStringList expected = {
        "ペン", "塗りつぶし", "色彩変化ペン", "明るくするペン", "暗くするペン", "線", "直線", "四角",
        "四角(塗りつぶし)", "円", "円(塗りつぶし)", "楕円", "楕円(塗りつぶし)", "拡大 4 倍", "拡大 6 倍",
        "拡大 8 倍", "サイズ1", "サイズ2", "サイズ3", "ペン形状:円", "ペン形状:四角",
        "画像を左へ 1 ドットずらす", "画像を上へ 1 ドットずらす", "画像を下へ 1 ドットずらす",
        "画像を右へ 1 ドットずらす", "背景を灰色にする", "背景を青緑にする", "背景を赤にする", "背景を紺にする",
        "背景をオリーブ色にする", "背景を紫にする", "背景を緑にする",
        "透明度 を 1 にする", "透明度", "透明度 を 100 にする", "透明度 の値",
        "R を 0 にする", "R", "R を 255 にする", "R の値",
        "G を 0 にする", "G", "G を 255 にする", "G の値",
        "B を 0 にする", "B", "B を 255 にする", "B の値",
        "彩度と明るさ", "色相", "減色の色数", "減色"};
    // Joined into one string each, so a failure prints both orders whole.
    EXPECT_EQ(round.join(QStringLiteral(" | ")).toStdString(), expected.join(QStringLiteral(" | ")).toStdString());
}

TEST_F(Accessibility, TabGoesThroughTheBrowserFromTheToolBarsToTheBookmarks)
{
    // With two pictures there are two thumbnail stops in the list below; the empty boxes are not
    // visited.
    writePictures(t.programFolder(), 2);
    open();
    const QStringList round = tabRound(*w, ButtonWidget(*ui().tb, TbButton::AllTypes));
    QStringList expected = {"bmp&png", "bmp", "png", "save", "囲まれた背景も塗り替える", "前のページ", "次のページ",
                            "背景色を選ぶ...", "背景を灰色にする", "背景を青緑にする", "背景を赤にする",
                            "背景を紺にする", "背景をオリーブ色にする", "背景を紫にする", "背景を緑にする",
                            "パス移動フォームの表示・非表示", "ﾃﾞｽｸﾄｯﾌﾟに移動"};
    for (int i = 1; i <= 6; ++i)
        expected << QStringLiteral("ブックマーク %1 を開く").arg(i);
    // A drop-down list is said by what it shows (its name where the platform has no label relations).
    expected << "フォルダのパス" << "p000.bmp" << "p001.bmp" << ui().drv->currentText() << "フォルダ";
    for (int i = 1; i <= 6; ++i)
        expected << QStringLiteral("今のフォルダをブックマーク %1 に記憶する").arg(i);
    // These names come a second time: the first six belong to the tool bar, these to the buttons
    // after the ones that store a folder.
    for (int i = 1; i <= 6; ++i)
        expected << QStringLiteral("ブックマーク %1 を開く").arg(i);
    expected << "Back";
    EXPECT_EQ(round.join(QStringLiteral(" | ")).toStdString(), expected.join(QStringLiteral(" | ")).toStdString());
}

TEST_F(Accessibility, KeysAndTheScreenReaderPressWhatAClickPresses)
{
    // Twenty pictures make a second page: a page holds 18, so box 1 of page 2 shows number 18 + 1,
    // p019.bmp.
    writePictures(t.programFolder(), 20);
    open();
    // A page arrow, by Space; it keeps the focus, so Tab goes on from there.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ui().page[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ui().page[1], Qt::Key_Space);
    EXPECT_EQ(ui().pageN[0]->text(), "2");
    EXPECT_EQ(QApplication::focusWidget(), ui().page[1]);
    // A swatch, by the screen reader's press.
    QAccessibleInterface* swatch = QAccessible::queryAccessibleInterface(ui().DeffPic[2]);
    // The interface is null for a control that offers no actions, so it is checked before use.
    ASSERT_NE(swatch->actionInterface(), nullptr);
    swatch->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(ui().NowBackColor->backColor(), kSwatchColors[2]);
    // A thumbnail: Space opens its menu, Enter the editor.
    QTest::keyClick(ui().pctMain[1], Qt::Key_Space);
    EXPECT_EQ(popups, std::vector<QString>{"p019.bmp"});
    QTest::keyClick(ui().pctMain[1], Qt::Key_Return);
    ASSERT_NE(app->loaded<frmTool>(), nullptr);
    EXPECT_EQ(app->loaded<frmPaint>()->windowTitle(), QDir(t.programFolder()).filePath("p019.bmp"));
}

TEST_F(Accessibility, TheArrowKeysPickOnTheHueStripAndTheColourFieldAsClicksDo)
{
    openEveryWindow();
    const frmTool::Controls& e = tool().controls();
    // Strip column 10 is (255, 128, 0).
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(e.pctColorM, Qt::Key_Right);
    // The point starts at column 0, so ten presses to the right reach column 10.
    EXPECT_EQ(e.txtC[0]->text() + "," + e.txtC[1]->text() + "," + e.txtC[2]->text(), "255,128,0");
    // The field's top-left pixel is white; the arrows stop at its edges.
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(e.pctColorD, Qt::Key_Left);
        QTest::keyClick(e.pctColorD, Qt::Key_Up);
    }
    EXPECT_EQ(e.workColor->backColor(), e.pctColorD->surface().pixel(0, 0));
    EXPECT_EQ(e.txtC[0]->text() + "," + e.txtC[1]->text() + "," + e.txtC[2]->text(), "255,255,255");
    // A click moves the point the arrows go on from.
    QTest::mouseClick(e.pctColorD, Qt::LeftButton, {}, QPoint(40, 60));
    QTest::keyClick(e.pctColorD, Qt::Key_Right);
    // The colour is kept before the click below replaces it. Right from (40, 60) must pick the
    // same as a click on (41, 60), so no colour value has to be known here.
    const ColorRef picked = e.workColor->backColor();
    QTest::mouseClick(e.pctColorD, Qt::LeftButton, {}, QPoint(41, 60));
    EXPECT_EQ(e.workColor->backColor(), picked);
    // So does the end of a drag.
    QTest::mousePress(e.pctColorD, Qt::LeftButton, {}, QPoint(10, 10));
    // The drag ends far from where it began: had the arrows gone on from the press, Down would
    // pick (10, 11) and not (50, 31).
    QTest::mouseMove(e.pctColorD, QPoint(50, 30));
    QTest::mouseRelease(e.pctColorD, Qt::LeftButton, {}, QPoint(50, 30));
    QTest::keyClick(e.pctColorD, Qt::Key_Down);
    const ColorRef belowTheDrag = e.workColor->backColor();
    QTest::mouseClick(e.pctColorD, Qt::LeftButton, {}, QPoint(50, 31));
    EXPECT_EQ(e.workColor->backColor(), belowTheDrag);
}
