/*
 * Runs the tool and canvas windows through their user controls: toolbar clicks, menu items, a
 * shortcut and closing. A click on the first toolbar sets the title from the pressed tool, shape
 * and view buttons, sizes the canvas from the pressed zoom button and redraws it from the view.
 * The two windows open together and close together, and the tests read the result from titles,
 * sizes and canvas pixels. Closed windows are deleted later, so the tests call flushDeletes where
 * they need the objects really gone.
 */
#include "EditorWindows.h"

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

namespace {

// The pen and the plain line come from buttons 1 and 9, and the normal view from button 22 being
// up.
const QString kOpeningTitle = QStringLiteral("ツール [ペン]-[線]-[通常表示]");

} // namespace

TEST_F(EditorWindows, OpeningShowsThePictureInTheViewAndMagnifiedOnTheCanvas)
{
    const Surface picture = patternPicture();
    frmTool& t = open(picture, QStringLiteral("/home/u/pics/face.bmp"));
    ASSERT_NE(app.loaded<frmPaint>(), nullptr);
    EXPECT_TRUE(t.isVisible());
    EXPECT_TRUE(canvas().isVisible());
    EXPECT_EQ(t.view(), picture);
    EXPECT_TRUE(showsWholeView(canvasSurface(), picture, 4));
    EXPECT_EQ(canvas().windowTitle(), "/home/u/pics/face.bmp");
    EXPECT_EQ(t.windowTitle(), kOpeningTitle);

    const QRect toolFrame = t.frameGeometry();
    // QRect::bottom() is top + height - 1, so the sum is used to get the first row below the tool
    // window.
    EXPECT_EQ(canvas().frameGeometry().topLeft(), QPoint(toolFrame.left(), toolFrame.top() + toolFrame.height()));
}

TEST_F(EditorWindows, OpeningAgainAfterClosingStartsFromTheDesignValuesWithFreshBuffers)
{
    open();
    // Zoom 8, the brightening pen, the filled circle, a colour value and a mask are set first, so
    // a setting that outlived the closing would show in the checks on the second window.
    clickToolbar1(20);
    clickToolbar1(5);
    clickToolbar1(14);
    tool().hsC[0]->setValue(200);
    tool().mnuMaskOn2->trigger();
    tool().mnuQuit->trigger();
    flushDeletes();
    ASSERT_EQ(app.loaded<frmTool>(), nullptr);

    const Surface second = patternPicture(77);
    frmTool& t = open(second, QStringLiteral("/pics/b.png"));
    EXPECT_EQ(t.windowTitle(), kOpeningTitle);
    EXPECT_TRUE(t.Toolbar1Pressed(1));
    EXPECT_TRUE(t.Toolbar1Pressed(9));
    EXPECT_TRUE(t.Toolbar1Pressed(18));
    EXPECT_EQ(t.hsC[0]->value(), 0);
    EXPECT_TRUE(t.mnuMaskOff->isChecked());
    EXPECT_FALSE(t.mnuMaskOn2->isChecked());
    EXPECT_EQ(canvasSurface().width(), 296);
    EXPECT_TRUE(showsWholeView(canvasSurface(), second, 4));
    EXPECT_EQ(canvas().windowTitle(), "/pics/b.png");
    // The buffers were made while the view was still blank, before the picture came in.
    ASSERT_TRUE(t.Buffers.exist());
    EXPECT_EQ(t.Buffers.StrokeBuffer, Surface(74, 94, t.pctView->backColor()));
    EXPECT_EQ(t.Buffers.MaskBuffer, Surface(74, 94, kWhite));
}

TEST_F(EditorWindows, OpeningWhileOpenReusesTheEditor)
{
    frmTool& first = open();
    // Zoom 6 is chosen before the second opening: the reused windows keep it and show the new
    // picture in it.
    clickToolbar1(19);
    const Surface other = patternPicture(5);
    frmTool& again = open(other, QStringLiteral("/pics/c.bmp"));
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.Toolbar1Pressed(19));
    EXPECT_TRUE(showsWholeView(canvasSurface(), other, 6));
    EXPECT_EQ(canvas().windowTitle(), "/pics/c.bmp");
}

TEST_F(EditorWindows, TheTitleNamesThePressedToolShapeAndView)
{
    struct Case {
        int button;
        const char* title;
    };
    // The rows run in order on one window and build on each other. Button 6 stays pressed while 10
    // to 16 change the shape, and the filled ellipse stays when 1 brings back the pen, so moving a
    // row changes the titles expected after it.
    const Case cases[] = {
        {2, "ツール [塗りつぶし]-[線]-[通常表示]"},
        {4, "ツール [色相ペン]-[線]-[通常表示]"},
        {5, "ツール [明るくする]-[線]-[通常表示]"},
        {6, "ツール [暗くする]-[線]-[通常表示]"},
        {10, "ツール [暗くする]-[直線]-[通常表示]"},
        {11, "ツール [暗くする]-[四角]-[通常表示]"},
        {12, "ツール [暗くする]-[四角(塗りつぶし)]-[通常表示]"},
        {13, "ツール [暗くする]-[円]-[通常表示]"},
        {14, "ツール [暗くする]-[円(塗りつぶし)]-[通常表示]"},
        {15, "ツール [暗くする]-[楕円]-[通常表示]"},
        {16, "ツール [暗くする]-[楕円(塗りつぶし)]-[通常表示]"},
        {1, "ツール [ペン]-[楕円(塗りつぶし)]-[通常表示]"},
        {9, "ツール [ペン]-[線]-[通常表示]"},
        {19, "ツール [ペン]-[線]-[通常表示]"},
    };
    frmTool& t = open();
    for (const Case& c : cases) {
        clickToolbar1(c.button);
        EXPECT_EQ(t.windowTitle(), QString::fromUtf8(c.title)) << "button " << c.button;
    }
}

TEST_F(EditorWindows, TheHiddenButtonsCountInTheTitleOnlyAsTheTableSays)
{
    frmTool& t = open();
    // The view toggle and the hidden tools cannot be pressed by the user; set them as code would.
    t.Toolbar1->button(22)->setChecked(true);
    // Button 9 is already pressed; clicking it makes the window write its title again from the
    // buttons now checked.
    clickToolbar1(9);
    EXPECT_EQ(t.windowTitle(), "ツール [ペン]-[線]-[マスク表示]");
    t.Toolbar1->button(22)->setChecked(false);

    t.Toolbar1->button(7)->setChecked(true);
    clickToolbar1(9);
    EXPECT_EQ(t.windowTitle(), "ツール [選択色をマスクに加える]-[線]-[通常表示]");

    t.Toolbar1->button(3)->setChecked(true); // the airbrush gives no tag
    clickToolbar1(9);
    EXPECT_EQ(t.windowTitle(), "ツール-[線]-[通常表示]");
}

TEST_F(EditorWindows, AToolClickResetsTheCanvasSizeAndRedrawsTheWholeCanvas)
{
    frmTool& t = open();
    // With this wrong size in place, the return to 74 x 4 = 296 by 94 x 4 = 376 has to be the work
    // of the click.
    canvas().pctPaint->setPictureSize(100, 100);
    const Surface changed = patternPicture(40);
    t.view() = changed;

    clickToolbar1(2);
    EXPECT_EQ(canvas().pctPaint->size(), QSize(296, 376));
    EXPECT_TRUE(showsWholeView(canvasSurface(), changed, 4));

    // Clicking the pressed button again keeps it pressed and still redraws.
    t.view() = patternPicture(41);
    clickToolbar1(2);
    EXPECT_TRUE(t.Toolbar1Pressed(2));
    EXPECT_TRUE(showsWholeView(canvasSurface(), t.view(), 4));
}

TEST_F(EditorWindows, ZoomButtonsSizeTheCanvasAndItsWindowWithoutBars)
{
    struct Case {
        int button, m;
        QSize window;
    };
    // Each zoom has a window size of its own, not the canvas plus a fixed border: 470 - 444 = 26
    // at zoom 6 but 334 - 296 = 38 at zoom 4. The order makes the window shrink as well as grow.
    const Case cases[] = {{19, 6, {470, 600}}, {20, 8, {616, 800}}, {18, 4, {334, 404}}, {20, 8, {616, 800}},
                          {19, 6, {470, 600}}};
    const Surface picture = patternPicture();
    open(picture);
    EXPECT_EQ(canvas().frameGeometry().size(), QSize(334, 404));
    for (const Case& c : cases) {
        clickToolbar1(c.button);
        frmPaint& p = canvas();
        EXPECT_EQ(p.pctPaint->size(), QSize(74 * c.m, 94 * c.m)) << c.button;
        EXPECT_EQ(p.Magnification(), c.m);
        EXPECT_EQ(p.frameGeometry().size(), c.window) << c.button;
        EXPECT_TRUE(showsWholeView(canvasSurface(), picture, c.m)) << c.button;
        // isHidden() asks whether the bar itself was hidden, whereas isVisible() would also be
        // false merely because a parent window is not shown.
        EXPECT_TRUE(p.sclH->isHidden());
        EXPECT_TRUE(p.sclV->isHidden());
        EXPECT_TRUE(p.cmdKorner->isHidden());
    }
}

TEST_F(EditorWindows, TheToolWindowOpensWithTheDesignValues)
{
    frmTool& t = open();
    EXPECT_TRUE(t.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(t.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(t.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(t.windowFlags() & Qt::WindowMaximizeButtonHint);

    const char* const tips[] = {"ペン", "塗りつぶし", "エアブラシ", "色彩変化ペン", "明るくするペン", "暗くするペン",
                                "選択ポイントの色をマスクに加える", "", "線", "直線", "四角", "四角(塗りつぶし)",
                                "円", "円(塗りつぶし)", "楕円", "楕円(塗りつぶし)", "", "", "", "", "", ""};
    // Buttons count from 1 and the array from 0. The empty strings keep the positions right for
    // separators and for buttons without a tip.
    for (int b = 1; b <= 22; ++b)
        if (!t.Toolbar1->button(b)->isSeparator())
            EXPECT_EQ(t.Toolbar1->button(b)->toolTip(), QString::fromUtf8(tips[b - 1])) << b;
    for (int b : {8, 17, 21})
        EXPECT_TRUE(t.Toolbar1->button(b)->isSeparator());
    for (int b : {3, 7, 22})
        EXPECT_FALSE(t.Toolbar1->button(b)->isVisible()) << b;
    // Buttons 1, 9 and 18 belong to three groups, tool, line shape and zoom, so one of each is
    // down at once.
    for (int b = 1; b <= 22; ++b)
        EXPECT_EQ(t.Toolbar1Pressed(b), b == 1 || b == 9 || b == 18) << b;
    for (int b = 1; b <= 22; ++b)
        if (t.Toolbar1->button(b)->isVisible() && !t.Toolbar1->button(b)->isSeparator())
            EXPECT_FALSE(t.Toolbar1->button(b)->icon().isNull()) << b;

    const char* const tips2[] = {"サイズ1", "サイズ2", "サイズ3", "サイズ4", "", "ペン形状:円", "ペン形状:四角"};
    for (int b = 1; b <= 7; ++b) {
        EXPECT_EQ(t.Toolbar2->button(b)->toolTip(), QString::fromUtf8(tips2[b - 1])) << b;
        EXPECT_EQ(t.Toolbar2Pressed(b), b == 1 || b == 6) << b;
    }
    EXPECT_TRUE(t.Toolbar2->button(5)->isSeparator());
    EXPECT_FALSE(t.Toolbar2->button(4)->isVisible());

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.hsC[size_t(i)]->value(), 0);
        EXPECT_EQ(t.hsC[size_t(i)]->maximum(), 255);
        EXPECT_EQ(t.txtC[size_t(i)]->text(), "0");
    }
    EXPECT_EQ(t.hsC[3]->minimum(), 1);
    EXPECT_EQ(t.hsC[3]->value(), 100);
    EXPECT_EQ(t.txtC[3]->text(), "100");
    EXPECT_EQ(t.workColor->backColor(), kBlack);
    EXPECT_EQ(t.NowBackColor->backColor(), ColorRef(0xC5C3C5));
    // ColorRef keeps blue in the third byte, so this is a dark blue and not a dark red.
    EXPECT_EQ(t.DeffPic[3]->backColor(), ColorRef(0x840000));
    EXPECT_EQ(t.txtGensyoku->text(), "256");
    EXPECT_EQ(t.pgBar->value(), 0);
    // Colour reduction reports stages 1 to 4 and ends with 0, which fits this range.
    EXPECT_EQ(t.pgBar->maximum(), 4);
    EXPECT_EQ(t.cmdScroll[0]->text(), "←");
    EXPECT_EQ(t.cmdScroll[3]->text(), "→");
    EXPECT_EQ(t.cmdSK[0]->text(), "<<");
    EXPECT_EQ(t.cmdSK[7]->text(), ">>");
    EXPECT_EQ(t.cmdGensyoku->text(), "減色");
    EXPECT_EQ(t.pctView->size(), QSize(74, 94));
    EXPECT_EQ(t.pctColorD->size(), QSize(88, 88));
    EXPECT_EQ(t.pctColorM->size(), QSize(120, 10));
    // The hue strip is painted and the colour field is the field of pure red, pixel for pixel.
    EXPECT_EQ(t.pctColorM->surface().pixel(40, 5), ColorRef::rgb(0, 255, 0));
    // The expected field is made by the library call itself, so the three checks after the
    // comparison tie it to known colours: white at the top left and nearly pure red halfway down
    // the right edge.
    Surface redField(88, 88);
    APIravlo::E_SETPCTCOLORD(redField, 88, 88, 255, 0, 0);
    EXPECT_EQ(t.pctColorD->surface(), redField);
    EXPECT_EQ(t.pctColorD->surface().pixel(0, 0), kWhite);
    EXPECT_GT(t.pctColorD->surface().pixel(87, 44).red(), 240);
    EXPECT_LT(t.pctColorD->surface().pixel(87, 44).green(), 10);
}

TEST_F(EditorWindows, TheMenusCarryTheirItemsShortcutsAndCheckMarks)
{
    frmTool& t = open();
    const QList<QAction*> menus = t.menuBar->actions();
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
        {t.mnuSave, "上書き保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {t.mnuSaveAs, "名前をつけて保存(&A)...", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {t.mnuQuit, "閉じる(&Q)", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {t.mnuUndo, "やり直し(&U)", QKeySequence(Qt::CTRL | Qt::Key_U)},
        {t.mnuRedo, "再実行(&R)", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {t.mnuCopy, "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {t.mnuHanten[1], "左右反転(&L)", {}},
        {t.mnuHanten[2], "上下反転(&U)", {}},
        {t.mnuMaskOff, "マスク解除(&X)", {}},
        {t.mnuMaskOn1, "通過色をマスクに適用する(&O)", {}},
        {t.mnuMaskOn2, "通過色以外をマスクに適用する(&N)", {}},
    };
    for (const Item& i : items) {
        EXPECT_EQ(i.action->text(), QString::fromUtf8(i.text));
        EXPECT_EQ(i.action->shortcut(), i.key) << i.text;
    }
    EXPECT_FALSE(t.mnuRedo->isEnabled());
    EXPECT_TRUE(t.mnuFile->actions()[2]->isSeparator());
    EXPECT_TRUE(t.mnuEffect->actions().last()->isSeparator());

    EXPECT_TRUE(t.mnuMaskOff->isChecked());
    // The three mask items act as one choice: checking one takes the mark from the one checked
    // before.
    t.mnuMaskOn1->trigger();
    EXPECT_TRUE(t.mnuMaskOn1->isChecked());
    EXPECT_FALSE(t.mnuMaskOff->isChecked());
    t.mnuMaskOn1->trigger(); // choosing it again keeps the one check mark
    EXPECT_TRUE(t.mnuMaskOn1->isChecked());
    t.mnuMaskOff->trigger();
    EXPECT_TRUE(t.mnuMaskOff->isChecked());
    EXPECT_FALSE(t.mnuMaskOn1->isChecked());
}

TEST_F(EditorWindows, RefreshingARectangleLeavesTheRestOfTheCanvasAsItWas)
{
    const Surface original = patternPicture();
    frmTool& t = open(original);
    const Surface changed = patternPicture(100);
    // Writing to the view leaves the canvas as it is, so until RefreshCanvas runs it still shows
    // the original. Column 30 and row 25 are already outside the refreshed part.
    t.view() = changed;
    t.RefreshCanvas(10, 20, 30, 25);
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 20 && y < 25;
            ASSERT_TRUE(showsMagnified(canvasSurface(), inside ? changed : original, 4, x, y)) << x << "," << y;
        }
}

namespace {

enum class Way { CloseBox, QuitMenu, QuitShortcut, CanvasClosing, BrowserClosing };

} // namespace

class ClosingTheEditor : public EditorWindows, public ::testing::WithParamInterface<Way> {};

TEST_P(ClosingTheEditor, RunsTheClosingStepsOnceAndRestoresTheBrowser)
{
    frmMain& browser = app.load<frmMain>();
    browser.show();
    frmTool& t = open();
    // The browser is minimised first, so that its being restored at the closing can be seen.
    browser.showMinimized();
    // Puts an undo picture into the library; without one, its release could not be told from never
    // having had one.
    APIravlo::E_SETUNDO(t.view(), 74, 94);
    QSignalSpy toolGone(&t, &QObject::destroyed);
    QSignalSpy canvasGone(&canvas(), &QObject::destroyed);
    // The window leaves the application's list before it is deleted, so this pointer still works
    // for the checks up to flushDeletes(). Using it or t after that would read a freed object.
    frmTool* closing = &t;

    switch (GetParam()) {
    case Way::CloseBox: t.close(); break;
    case Way::QuitMenu: t.mnuQuit->trigger(); break;
    case Way::QuitShortcut:
        // Qt delivers a window's shortcut only while that window is active, so the key press has
        // to wait for that.
        t.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
        QTest::keyClick(&t, Qt::Key_Q, Qt::ControlModifier);
        break;
    case Way::CanvasClosing: canvas().close(); break;
    case Way::BrowserClosing: app.unload(browser); break;
    }

    EXPECT_EQ(app.loaded<frmTool>(), nullptr);
    EXPECT_EQ(app.loaded<frmPaint>(), nullptr);
    EXPECT_FALSE(closing->Buffers.exist());
    Surface probe = t.view();
    // With no undo picture held, the call returns 0. The last two arguments name the last column
    // and row, not a width and height.
    EXPECT_EQ(APIravlo::E_READUNDO(probe, 0, 0, 73, 93), 0) << "the library's undo picture is released";
    // When the browser does the closing it has been unloaded itself, so it must not be asked for
    // its state.
    if (GetParam() != Way::BrowserClosing)
        EXPECT_FALSE(browser.isMinimized());
    flushDeletes();
    EXPECT_EQ(toolGone.count(), 1);
    EXPECT_EQ(canvasGone.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(EachWay, ClosingTheEditor,
                         ::testing::Values(Way::CloseBox, Way::QuitMenu, Way::QuitShortcut, Way::CanvasClosing,
                                           Way::BrowserClosing));

TEST_F(EditorWindows, ClosingWithoutABrowserJustClosesTheEditor)
{
    frmTool& t = open();
    t.close();
    EXPECT_EQ(app.loaded<frmTool>(), nullptr);
    EXPECT_EQ(app.loaded<frmPaint>(), nullptr);
    // The browser is restored only when one is loaded; loading one just to restore it would show
    // here.
    EXPECT_EQ(app.loaded<frmMain>(), nullptr);
}

TEST_F(EditorWindows, WithNoZoomButtonPressedAToolClickSaysErrorAndResizesNothing)
{
    frmTool& editor = open();
    clickToolbar1(19);
    editor.Toolbar1->button(19)->setChecked(false); // only code can do this; the user always has one pressed
    clickToolbar1(2);
    ASSERT_EQ(testApp.dialogs.messages.size(), 1u);
    EXPECT_EQ(testApp.dialogs.messages[0].text, "ERROR");
    EXPECT_EQ(testApp.dialogs.messages[0].buttons, MsgButtons::Ok);
    // Zoom 6 made the canvas 74 x 6 = 444 by 94 x 6 = 564. With no zoom to go by, the click leaves
    // that size alone, but the tool still changes and the title follows.
    EXPECT_EQ(canvas().pctPaint->size(), QSize(444, 564));
    EXPECT_EQ(editor.windowTitle(), "ツール [塗りつぶし]-[線]-[通常表示]");
}
