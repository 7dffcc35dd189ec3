/*
 * Opens the picture editor as a user would and checks what its two windows, the tool window and
 * the canvas, then show and hold. Most tests go the same way: open() puts a picture into the
 * session's view, a click, menu choice or direct setting follows, and the test reads back the
 * title, the control values, the window sizes or the canvas pixels. The picture is 74 by 94
 * pixels, and the canvas shows it magnified by the pressed zoom button, so at the opening zoom of
 * 4 it measures 296 by 376. Closed windows leave the app at once, but their objects live until
 * flushDeletes(), and several tests depend on that order.
 */
#include "EditorWindows.h"

#include "ToolbarButtons.h"
#include "browser/ui/frmMain.h"

#include <QActionGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <span>

namespace {

// The title puts the pressed tool, the shape and the view toggle in that order. This is how it
// reads with the opening choices, pen, freehand and the toggle up, and a reopened editor must come
// back to it.
const QString kOpeningTitle = QStringLiteral("ツール [ペン]-[線]-[通常表示]");

} // namespace

// The view keeps the picture at its own size while the canvas shows the same pixels at zoom 4, so
// both are compared with the one source picture.
TEST_F(EditorWindows, OpeningShowsThePictureInTheViewAndMagnifiedOnTheCanvas)
{
    const Surface picture = patternPicture();
    frmTool& t = open(picture, QStringLiteral("/home/u/pics/face.bmp"));
    ASSERT_NE(app.loaded<frmPaint>(), nullptr);
    EXPECT_TRUE(t.isVisible());
    EXPECT_TRUE(canvas().isVisible());
    EXPECT_EQ(t.session().view(), picture);
    EXPECT_TRUE(showsWholeView(canvasSurface(), picture, 4));
    EXPECT_EQ(canvas().windowTitle(), "/home/u/pics/face.bmp");
    EXPECT_EQ(t.windowTitle(), kOpeningTitle);

    // The canvas window goes right under the tool window once the window system has framed it.
    const auto placedBelow = [&] {
        const QRect toolFrame = t.frameGeometry();
        // top() + height() is the first row below the frame. QRect::bottom() would be one less: a
        // frame with top 0 and height 100 has bottom() 99, which is still a row of the tool
        // window.
        return canvas().frameGeometry().topLeft() == QPoint(toolFrame.left(), toolFrame.top() + toolFrame.height());
    };
    // qWaitFor runs the event loop while it polls, so a move that waits on the window system can
    // still arrive within the second. If it doesn't, the message tells where the canvas stands.
    EXPECT_TRUE(QTest::qWaitFor(placedBelow, 1000)) << "canvas at " << canvas().frameGeometry().x() << ","
                                                    << canvas().frameGeometry().y();
}

TEST_F(EditorWindows, OpeningLeavesTheFocusOnTheCanvas)
{
    open();
    // activeWindow() is null when no window of the program has the focus, hence the check before
    // its title goes into the message.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&canvas())) << "active: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
}

// The first round moves each kind of choice off its opening value: zoom, tool, shape, a colour
// slider and the mask mode. Any state that outlived the close would then show in the second round.
TEST_F(EditorWindows, OpeningAgainAfterClosingStartsFromTheDesignValuesWithFreshBuffers)
{
    open();
    clickToolbar1(ZoomButtonId(8));
    clickToolbar1(ButtonId(Tool::Brighten));
    clickToolbar1(ButtonId(Shape::CircleFilled));
    tool().controls().hsC[0]->setValue(200);
    tool().controls().mnuMaskOn2->trigger();
    tool().controls().mnuQuit->trigger();
    // The closed windows are really destroyed here, so the second open() cannot lean on the old
    // objects.
    flushDeletes();
    // This has to hold before going on, since open() on an editor that is still loaded reuses it
    // and keeps its buttons, as the next test shows.
    ASSERT_EQ(app.loaded<frmTool>(), nullptr);

    // Another seed gives another picture, so pixels left over from the first round would not
    // match.
    const Surface second = patternPicture(77);
    frmTool& t = open(second, QStringLiteral("/pics/b.png"));
    EXPECT_EQ(t.windowTitle(), kOpeningTitle);
    EXPECT_TRUE(t.Toolbar1Pressed(ButtonId(Tool::Pen)));
    EXPECT_TRUE(t.Toolbar1Pressed(ButtonId(Shape::Freehand)));
    EXPECT_TRUE(t.Toolbar1Pressed(ZoomButtonId(4)));
    EXPECT_EQ(t.controls().hsC[0]->value(), 0);
    EXPECT_TRUE(t.controls().mnuMaskOff->isChecked());
    EXPECT_FALSE(t.controls().mnuMaskOn2->isChecked());
    EXPECT_EQ(canvasSurface().width(), 296);
    EXPECT_TRUE(showsWholeView(canvasSurface(), second, 4));
    EXPECT_EQ(canvas().windowTitle(), "/pics/b.png");
    // The buffers were made while the view was still blank, before the picture came in.
    ASSERT_TRUE(BuffersMade(t.session().buffers()));
    // Had the buffers been made after the picture came in, StrokeBuffer would not be one flat
    // colour. The mask buffer starts all white, at the same 74 by 94.
    EXPECT_EQ(t.session().buffers().StrokeBuffer, Surface(74, 94, t.controls().pctView->backColor()));
    EXPECT_EQ(t.session().buffers().MaskBuffer, Surface(74, 94, kWhite));
}

// Opening over an open editor swaps the picture and the file name but leaves the user's choices
// alone. Zoom 6, picked for the first picture, magnifies the second one too.
TEST_F(EditorWindows, OpeningWhileOpenReusesTheEditor)
{
    frmTool& first = open();
    clickToolbar1(ZoomButtonId(6));
    const Surface other = patternPicture(5);
    frmTool& again = open(other, QStringLiteral("/pics/c.bmp"));
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.Toolbar1Pressed(ZoomButtonId(6)));
    EXPECT_TRUE(showsWholeView(canvasSurface(), other, 6));
    EXPECT_EQ(canvas().windowTitle(), "/pics/c.bmp");
}

// The rows build on each other, so their order matters: a click changes one part of the title and
// the others stay from the rows before. After Darken, the shape rows all keep 暗くする until the pen
// is clicked, and the last row shows that a zoom click leaves the text as it was.
TEST_F(EditorWindows, TheTitleNamesThePressedToolShapeAndView)
{
    struct Case {
        int button; // its id
        const char* title;
    };
    const Case cases[] = {
        {ButtonId(Tool::Fill), "ツール [塗りつぶし]-[線]-[通常表示]"},
        {ButtonId(Tool::HuePen), "ツール [色相ペン]-[線]-[通常表示]"},
        {ButtonId(Tool::Brighten), "ツール [明るくする]-[線]-[通常表示]"},
        {ButtonId(Tool::Darken), "ツール [暗くする]-[線]-[通常表示]"},
        {ButtonId(Shape::Line), "ツール [暗くする]-[直線]-[通常表示]"},
        {ButtonId(Shape::Rect), "ツール [暗くする]-[四角]-[通常表示]"},
        {ButtonId(Shape::RectFilled), "ツール [暗くする]-[四角(塗りつぶし)]-[通常表示]"},
        {ButtonId(Shape::Circle), "ツール [暗くする]-[円]-[通常表示]"},
        {ButtonId(Shape::CircleFilled), "ツール [暗くする]-[円(塗りつぶし)]-[通常表示]"},
        {ButtonId(Shape::Ellipse), "ツール [暗くする]-[楕円]-[通常表示]"},
        {ButtonId(Shape::EllipseFilled), "ツール [暗くする]-[楕円(塗りつぶし)]-[通常表示]"},
        {ButtonId(Tool::Pen), "ツール [ペン]-[楕円(塗りつぶし)]-[通常表示]"},
        {ButtonId(Shape::Freehand), "ツール [ペン]-[線]-[通常表示]"},
        {ZoomButtonId(6), "ツール [ペン]-[線]-[通常表示]"},
    };
    frmTool& t = open();
    for (const Case& c : cases) {
        clickToolbar1(c.button);
        EXPECT_EQ(t.windowTitle(), QString::fromUtf8(c.title)) << "button " << c.button;
    }
}

// Each step sets a hidden button from code and then clicks freehand, which is pressed already. The
// click changes no choice; it is there so that the title is checked after a toolbar click has been
// handled.
TEST_F(EditorWindows, TheHiddenButtonsCountInTheTitleOnlyAsTheTableSays)
{
    frmTool& t = open();
    // The view toggle and the hidden tools cannot be pressed by the user; set them as code would.
    t.controls().Toolbar1->button(kViewToggleId)->setChecked(true);
    clickToolbar1(ButtonId(Shape::Freehand));
    EXPECT_EQ(t.windowTitle(), "ツール [ペン]-[線]-[マスク表示]");
    // The toggle goes back up so that the next titles end in 通常表示 again and differ only in the
    // tool.
    t.controls().Toolbar1->button(kViewToggleId)->setChecked(false);

    t.controls().Toolbar1->button(ButtonId(Tool::MaskPick))->setChecked(true);
    clickToolbar1(ButtonId(Shape::Freehand));
    EXPECT_EQ(t.windowTitle(), "ツール [選択色をマスクに加える]-[線]-[通常表示]");

    t.controls().Toolbar1->button(ButtonId(Tool::Airbrush))->setChecked(true); // the airbrush gives no tag
    clickToolbar1(ButtonId(Shape::Freehand));
    // With no tag for the tool, the space and the brackets go as well, and the shape follows the
    // first word directly.
    EXPECT_EQ(t.windowTitle(), "ツール-[線]-[通常表示]");
}

TEST_F(EditorWindows, AToolClickResetsTheCanvasSizeAndRedrawsTheWholeCanvas)
{
    frmTool& t = open();
    // A size that no zoom gives, so the check below can pass only if the click itself sets the
    // canvas back to 74 * 4 by 94 * 4.
    canvas().controls().pctPaint->setPictureSize(100, 100);
    const Surface changed = patternPicture(40);
    // Writing into the view does not go through the canvas. The click is what must bring the new
    // picture there.
    t.session().view() = changed;

    clickToolbar1(ButtonId(Tool::Fill));
    EXPECT_EQ(canvas().controls().pctPaint->size(), QSize(296, 376));
    EXPECT_TRUE(showsWholeView(canvasSurface(), changed, 4));

    // Clicking the pressed button again keeps it pressed and still redraws.
    t.session().view() = patternPicture(41);
    // A checkable button could come up on a second click, or the click could be passed over
    // because nothing changed. The new picture set just before tells whether the canvas was drawn
    // again.
    clickToolbar1(ButtonId(Tool::Fill));
    EXPECT_TRUE(t.Toolbar1Pressed(ButtonId(Tool::Fill)));
    EXPECT_TRUE(showsWholeView(canvasSurface(), t.session().view(), 4));
}

TEST_F(EditorWindows, ZoomButtonsSizeTheCanvasAndItsWindowWithoutBars)
{
    struct Case {
        int m;
        QSize window;
    };
    // The outer window sizes are fixed for each zoom and follow no single margin. Zoom 4 has a
    // canvas of 296 by 376 in a window of 334 by 404, which is 38 and 28 more; zoom 8 has 592 by
    // 752 in 616 by 800, which is 24 and 48 more. Going up, down and back again shows that the
    // size depends on the zoom alone and not on the one before.
    const Case cases[] = {{6, {470, 600}}, {8, {616, 800}}, {4, {334, 404}}, {8, {616, 800}}, {6, {470, 600}}};
    const Surface picture = patternPicture();
    open(picture);
    EXPECT_EQ(canvas().frameGeometry().size(), QSize(334, 404));
    for (const Case& c : cases) {
        clickToolbar1(ZoomButtonId(c.m));
        frmPaint& p = canvas();
        EXPECT_EQ(p.controls().pctPaint->size(), QSize(74 * c.m, 94 * c.m)) << c.m;
        EXPECT_EQ(p.Magnification(), c.m);
        EXPECT_EQ(p.frameGeometry().size(), c.window) << c.m;
        EXPECT_TRUE(showsWholeView(canvasSurface(), picture, c.m)) << c.m;
        // isHidden() is true only for a widget that was itself hidden. Asking for !isVisible()
        // would also pass if merely the window around it were not shown.
        EXPECT_TRUE(p.controls().sclH->isHidden());
        EXPECT_TRUE(p.controls().sclV->isHidden());
        EXPECT_TRUE(p.controls().cmdKorner->isHidden());
    }
}

// Checks the state right after opening, before any click: window flags, both toolbars button by
// button, the sliders and their text boxes, and the painted colour fields.
TEST_F(EditorWindows, TheToolWindowOpensWithItsControlsAsLaidOut)
{
    frmTool& t = open();
    EXPECT_TRUE(t.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(t.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(t.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(t.windowFlags() & Qt::WindowMaximizeButtonHint);

    // The buttons in the order the user sees them, hidden ones in their places.
    struct Button {
        const char* icon; // nullptr: a separator
        const char* toolTip;
        bool shown, pressed;
    };
    const Button bar1[] = {
        {"pen", "ペン", true, true},
        {"fill", "塗りつぶし", true, false},
        {"airbrush", "エアブラシ", false, false},
        {"hue_pen", "色彩変化ペン", true, false},
        {"lighten_pen", "明るくするペン", true, false},
        {"darken_pen", "暗くするペン", true, false},
        {"mask_pick", "選択ポイントの色をマスクに加える", false, false},
        {nullptr, "", true, false},
        {"freehand", "線", true, true},
        {"line", "直線", true, false},
        {"rect", "四角", true, false},
        {"rect_filled", "四角(塗りつぶし)", true, false},
        {"circle", "円", true, false},
        {"circle_filled", "円(塗りつぶし)", true, false},
        {"ellipse", "楕円", true, false},
        {"ellipse_filled", "楕円(塗りつぶし)", true, false},
        {nullptr, "", true, false},
        {"zoom4", "", true, true},
        {"zoom6", "", true, false},
        {"zoom8", "", true, false},
        {nullptr, "", true, false},
        {"mask_view", "", false, false},
    };
    const Button bar2[] = {
        {"size1", "サイズ1", true, true},
        {"size2", "サイズ2", true, false},
        {"size3", "サイズ3", true, false},
        {"size4", "サイズ4", false, false},
        {nullptr, "", true, false},
        {"brush_round", "ペン形状:円", true, true},
        {"brush_square", "ペン形状:四角", true, false},
    };
    // An ASSERT inside a lambda leaves only the lambda, so if the first bar has the wrong number
    // of entries the second bar is still checked.
    const auto expectButtons = [](const KeyedToolBar* bar, std::span<const Button> expected) {
        const QList<QAction*> actions = bar->actions();
        // actions() counts separators and hidden buttons too, so the tables must list those as
        // well. The equal size also keeps the index in range in the loop below.
        ASSERT_EQ(actions.size(), qsizetype(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            const Button& e = expected[i];
            const QAction* a = actions[qsizetype(i)];
            EXPECT_EQ(a->isSeparator(), e.icon == nullptr) << "place " << i + 1;
            // A separator has no picture, tip or pressed state to compare.
            if (!e.icon)
                continue;
            // The expected picture takes the same way through QIcon and a 16 pixel pixmap as the
            // button's own, so both sides are scaled alike and can be compared exactly.
            const QImage icon = QIcon(QStringLiteral(":/icons/editor_%1.png").arg(e.icon)).pixmap(16).toImage();
            // Without this a missing resource could go unseen: two null images compare equal, and
            // a button without a picture would pass.
            EXPECT_FALSE(icon.isNull()) << e.icon;
            EXPECT_EQ(a->icon().pixmap(16).toImage(), icon) << "place " << i + 1 << " " << e.icon;
            EXPECT_EQ(a->toolTip(), QString::fromUtf8(e.toolTip)) << "place " << i + 1;
            EXPECT_EQ(a->isVisible(), e.shown) << "place " << i + 1;
            EXPECT_EQ(a->isChecked(), e.pressed) << "place " << i + 1;
        }
    };
    expectButtons(t.controls().Toolbar1, bar1);
    expectButtons(t.controls().Toolbar2, bar2);
    EXPECT_TRUE(t.Toolbar1Pressed(ButtonId(Tool::Pen)));
    EXPECT_TRUE(t.Toolbar1Pressed(ButtonId(Shape::Freehand)));
    EXPECT_TRUE(t.Toolbar1Pressed(ZoomButtonId(4)));
    EXPECT_TRUE(t.Toolbar2Pressed(BrushSizeButtonId(1)));
    EXPECT_TRUE(t.Toolbar2Pressed(ButtonId(BrushShape::Round)));

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.controls().hsC[size_t(i)]->value(), 0);
        EXPECT_EQ(t.controls().hsC[size_t(i)]->maximum(), 255);
        EXPECT_EQ(t.controls().txtC[size_t(i)]->text(), "0");
    }
    // The fourth slider differs from the three colour sliders: it starts at 100 and cannot go
    // below 1. The session keeps its value as the transparency.
    EXPECT_EQ(t.controls().hsC[3]->minimum(), 1);
    EXPECT_EQ(t.controls().hsC[3]->value(), 100);
    EXPECT_EQ(t.controls().txtC[3]->text(), "100");
    EXPECT_EQ(t.controls().workColor->backColor(), kBlack);
    EXPECT_EQ(t.controls().NowBackColor->backColor(), ColorRef(0xC5C3C5));
    EXPECT_EQ(t.controls().DeffPic[3]->backColor(), ColorRef(0x840000));
    EXPECT_EQ(t.controls().txtGensyoku->text(), "256");
    EXPECT_EQ(t.controls().pgBar->value(), 0);
    EXPECT_EQ(t.controls().pgBar->maximum(), 4);
    EXPECT_EQ(t.controls().cmdScroll[0]->text(), "←");
    EXPECT_EQ(t.controls().cmdScroll[3]->text(), "→");
    EXPECT_EQ(t.controls().cmdSK[0]->text(), "<<");
    EXPECT_EQ(t.controls().cmdSK[7]->text(), ">>");
    EXPECT_EQ(t.controls().cmdGensyoku->text(), "減色");
    EXPECT_EQ(t.controls().pctView->size(), QSize(74, 94));
    EXPECT_EQ(t.controls().pctColorD->size(), QSize(88, 88));
    EXPECT_EQ(t.controls().pctColorM->size(), QSize(120, 10));
    // The hue strip is painted and the colour field is the field of pure red, pixel for pixel.
    EXPECT_EQ(t.controls().pctColorM->surface().pixel(40, 5), ColorRef::rgb(0, 255, 0));
    Surface redField(88, 88);
    // The expected field comes from the library's own painting routine, so the comparison shows
    // that the window asked for pure red at this size. The pixel checks after it do not depend on
    // that routine: white in the top left corner, and nearly pure red halfway down the last
    // column, x = 87.
    APIravlo::E_SETPCTCOLORD(redField, 88, 88, 255, 0, 0);
    EXPECT_EQ(t.controls().pctColorD->surface(), redField);
    EXPECT_EQ(t.controls().pctColorD->surface().pixel(0, 0), kWhite);
    EXPECT_GT(t.controls().pctColorD->surface().pixel(87, 44).red(), 240);
    EXPECT_LT(t.controls().pctColorD->surface().pixel(87, 44).green(), 10);
}

// Checks texts, shortcuts and the order of some entries, then that the mask modes carry one check
// mark between them.
TEST_F(EditorWindows, TheMenusCarryTheirItemsShortcutsAndCheckMarks)
{
    frmTool& t = open();
    const QList<QAction*> menus = t.controls().menuBar->actions();
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(menus[0]->text(), "ファイル(&F)");
    EXPECT_EQ(menus[1]->text(), "編集(&E)");
    EXPECT_EQ(menus[2]->text(), "効果(&E)");
    EXPECT_EQ(menus[3]->text(), "マスク(&M)");

    struct Item {
        QAction* action;
        const char* text;
        QKeySequence key;
    };
    const Item items[] = {
        {t.controls().mnuSave, "上書き保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {t.controls().mnuSaveAs, "名前をつけて保存(&A)...", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {t.controls().mnuQuit, "閉じる(&Q)", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {t.controls().mnuUndo, "やり直し(&U)", QKeySequence(Qt::CTRL | Qt::Key_U)},
        {t.controls().mnuRedo, "再実行(&R)", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {t.controls().mnuCopy, "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {t.controls().mnuPaste, "貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {t.controls().mnuHanten[1], "左右反転(&L)", {}},
        {t.controls().mnuHanten[2], "上下反転(&U)", {}},
        {t.controls().mnuMaskOff, "マスク解除(&X)", {}},
        {t.controls().mnuMaskOn1, "通過色をマスクに適用する(&O)", {}},
        {t.controls().mnuMaskOn2, "通過色以外をマスクに適用する(&N)", {}},
    };
    for (const Item& i : items) {
        EXPECT_EQ(i.action->text(), QString::fromUtf8(i.text));
        // An item listed with {} must have no shortcut: an empty QKeySequence equals only another
        // empty one.
        EXPECT_EQ(i.action->shortcut(), i.key) << i.text;
    }
    EXPECT_FALSE(t.controls().mnuRedo->isEnabled());
    EXPECT_TRUE(t.controls().mnuFile->actions()[2]->isSeparator());
    EXPECT_EQ(t.controls().mnuEdit->actions().last(), t.controls().mnuPaste); // after コピー
    EXPECT_EQ(t.controls().mnuEdit->actions().indexOf(t.controls().mnuCopy) + 1,
              t.controls().mnuEdit->actions().indexOf(t.controls().mnuPaste));
    EXPECT_TRUE(t.controls().mnuEffect->actions().last()->isSeparator());

    EXPECT_TRUE(t.controls().mnuMaskOff->isChecked());
    // Choosing one mask mode has to take the mark off the other, and choosing the marked one again
    // must not clear it, as a plain checkable action would.
    t.controls().mnuMaskOn1->trigger();
    EXPECT_TRUE(t.controls().mnuMaskOn1->isChecked());
    EXPECT_FALSE(t.controls().mnuMaskOff->isChecked());
    t.controls().mnuMaskOn1->trigger(); // choosing it again keeps the one check mark
    EXPECT_TRUE(t.controls().mnuMaskOn1->isChecked());
    t.controls().mnuMaskOff->trigger();
    EXPECT_TRUE(t.controls().mnuMaskOff->isChecked());
    EXPECT_FALSE(t.controls().mnuMaskOn1->isChecked());
}

TEST_F(EditorWindows, RefreshingARectangleLeavesTheRestOfTheCanvasAsItWas)
{
    const Surface original = patternPicture();
    frmTool& t = open(original);
    const Surface changed = patternPicture(100);
    t.session().view() = changed;
    // The right and bottom edges are left out: columns 10 to 29 and rows 20 to 24 are redrawn, 20
    // by 5 picture pixels. Column 30 must still show the old picture.
    t.session().RefreshCanvas(10, 20, 30, 25);
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 20 && y < 25;
            // ASSERT stops at the first wrong pixel; otherwise a bad refresh could report up to 74
            // * 94 = 6956 failures.
            ASSERT_TRUE(showsMagnified(canvasSurface(), inside ? changed : original, 4, x, y)) << x << "," << y;
        }
}

namespace {

enum class Way { CloseBox, QuitMenu, QuitShortcut, CanvasClosing, BrowserClosing };

} // namespace

// Each way of closing runs as a test of its own, with a fresh fixture, so no way starts from what
// another left behind.
class ClosingTheEditor : public EditorWindows, public ::testing::WithParamInterface<Way> {};

// Whichever window the closing starts from, both must go, the buffers and the undo picture must be
// freed, and each object must be destroyed exactly once.
TEST_P(ClosingTheEditor, RunsTheClosingStepsOnceAndRestoresTheBrowser)
{
    frmMain& browser = app.load<frmMain>();
    browser.show();
    frmTool& t = open();
    // Minimised by hand so that there is something to restore; closing the editor has to bring the
    // browser back up.
    browser.showMinimized();
    // Gives the library an undo picture to hold, so that the check for its release further down
    // means something.
    t.session().library().E_SETUNDO(t.session().view(), 74, 94);
    // The spies are set before the closing, because the count has to survive the object it
    // watches.
    QSignalSpy toolGone(&t, &QObject::destroyed);
    QSignalSpy canvasGone(&canvas(), &QObject::destroyed);
    // After the closing the app no longer hands out this window, but the object lives until
    // flushDeletes(). The pointer lets the session be read in between, and must not be used after
    // that call.
    frmTool* closing = &t;

    switch (GetParam()) {
    case Way::CloseBox: t.close(); break;
    case Way::QuitMenu: t.controls().mnuQuit->trigger(); break;
    case Way::QuitShortcut:
        t.activateWindow();
        // A shortcut works only in the active window, so the key has to wait until the window
        // system has made this one active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
        QTest::keyClick(&t, Qt::Key_Q, Qt::ControlModifier);
        break;
    case Way::CanvasClosing: canvas().close(); break;
    case Way::BrowserClosing: app.unload(browser); break;
    }

    EXPECT_EQ(app.loaded<frmTool>(), nullptr);
    EXPECT_EQ(app.loaded<frmPaint>(), nullptr);
    EXPECT_TRUE(BuffersFreed(closing->session().buffers()));
    Surface probe = t.session().view();
    // The library is reached through the app's EditorMemory and not through the closed window. The
    // corners 0, 0 and 73, 93 are the first and last pixels, so the whole picture is asked for.
    EXPECT_EQ(app.keep<EditorMemory>().library.E_READUNDO(probe, 0, 0, 73, 93), 0) << "the library's undo picture is released";
    // When the browser's own closing took the editor along, there is no browser left to restore.
    if (GetParam() != Way::BrowserClosing)
        EXPECT_FALSE(browser.isMinimized());
    // Only now do the destroyed signals come, so the counts are read after this.
    flushDeletes();
    EXPECT_EQ(toolGone.count(), 1);
    EXPECT_EQ(canvasGone.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(EachWay, ClosingTheEditor,
                         ::testing::Values(Way::CloseBox, Way::QuitMenu, Way::QuitShortcut, Way::CanvasClosing,
                                           Way::BrowserClosing));

// The step that restores the browser must cope with there being none, and must not load one:
// frmMain is still not loaded at the end.
TEST_F(EditorWindows, ClosingWithoutABrowserJustClosesTheEditor)
{
    frmTool& t = open();
    t.close();
    EXPECT_EQ(app.loaded<frmTool>(), nullptr);
    EXPECT_EQ(app.loaded<frmPaint>(), nullptr);
    EXPECT_EQ(app.loaded<frmMain>(), nullptr);
}

TEST_F(EditorWindows, WithNoZoomButtonPressedAToolClickSaysErrorAndResizesNothing)
{
    frmTool& editor = open();
    // Zoom 6 rather than the opening 4, so that keeping the size can be told from falling back to
    // a default: 444 by 564 is 74 * 6 by 94 * 6, while zoom 4 would give 296 by 376.
    clickToolbar1(ZoomButtonId(6));
    editor.controls().Toolbar1->button(ZoomButtonId(6))->setChecked(false); // only code can do this; the user always has one pressed
    clickToolbar1(ButtonId(Tool::Fill));
    ASSERT_EQ(testApp.dialogs.messages.size(), 1u);
    EXPECT_EQ(testApp.dialogs.messages[0].text, "ERROR");
    EXPECT_EQ(testApp.dialogs.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(canvas().controls().pctPaint->size(), QSize(444, 564));
    // The error stops only the resizing; the new tool still reaches the title.
    EXPECT_EQ(editor.windowTitle(), "ツール [塗りつぶし]-[線]-[通常表示]");
}

TEST_F(EditorWindows, TheControlsKeepTheSessionStateInStep)
{
    frmTool& t = open();
    // A reference and not a copy, so the same name shows the opening values here and the changed
    // ones after the clicks.
    const EditorState& s = t.session().state();
    EXPECT_EQ(s.tool, Tool::Pen);
    EXPECT_EQ(s.shape, Shape::Freehand);
    EXPECT_EQ(s.magnification, 4);
    EXPECT_EQ(s.brushSize, 1);
    EXPECT_EQ(s.brushShape, BrushShape::Round);
    EXPECT_EQ(s.transparency, 100);
    EXPECT_EQ(s.mask, MaskMode::Off);
    EXPECT_EQ(s.paintColor, kBlack);

    clickToolbar1(ButtonId(Tool::HuePen));
    clickToolbar1(ButtonId(Shape::EllipseFilled));
    clickToolbar1(ZoomButtonId(8));
    QTest::mouseClick(ButtonWidget(*t.controls().Toolbar2, BrushSizeButtonId(3)), Qt::LeftButton);
    QTest::mouseClick(ButtonWidget(*t.controls().Toolbar2, ButtonId(BrushShape::Square)), Qt::LeftButton);
    t.controls().hsC[3]->setValue(40);
    t.controls().mnuMaskOn2->trigger();
    // The colour is set by a call and not by a click, and it has to arrive in two places, the
    // session's paint colour and the workColor box.
    t.SetWorkColor(ColorRef::rgb(10, 20, 30));

    EXPECT_EQ(s.tool, Tool::HuePen);
    EXPECT_EQ(s.shape, Shape::EllipseFilled);
    EXPECT_EQ(s.magnification, 8);
    EXPECT_EQ(s.brushSize, 3);
    EXPECT_EQ(s.brushShape, BrushShape::Square);
    EXPECT_EQ(s.transparency, 40);
    EXPECT_EQ(s.mask, MaskMode::AllButPassColor);
    EXPECT_EQ(s.paintColor, ColorRef::rgb(10, 20, 30));
    EXPECT_EQ(t.controls().workColor->backColor(), ColorRef::rgb(10, 20, 30));
}
