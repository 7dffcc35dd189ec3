#include "frmMain_fixture.h"

#include "browser/ui/DriveListBox.h"
#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>
#include <QWheelEvent>

#include <unistd.h>

namespace {

// Pages by keys and wheel, the double click on a thumbnail and Enter in the path box.
class KeysTest : public BrowserTest {
protected:
    std::vector<int> drawn; // the pages drawn, in order
    QObject counting;       // the counter's connection ends with the test, not with the window

    frmMain& openFollowing(const QString& startPath = {})
    {
        open(startPath);
        QObject::connect(w, &frmMain::pageDrawn, &counting, [this](int page) { drawn.push_back(page); });
        w->activateWindow();
        return *w;
    }
    // The key pressed with `target` holding the focus, as a user's key reaches the focused control.
    void press(QWidget* target, QKeyCombination key) const
    {
        target->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), target);
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }
    // Waits until page `page` has been drawn.
    bool waitForPage(int page) const
    {
        return QTest::qWaitFor([&] { return !drawn.empty() && drawn.back() == page && w->model().page() == page; }, 5000);
    }
    void wheel(QWidget* over, int angleDelta) const
    {
        const QPoint at(10, 10);
        QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
    }
    // `count` pictures as links to one file, named n00000.bmp, n00001.bmp, ...
    void linkPictures(int count) const
    {
        const QString one = t.programFolder() + "/one.bmp.keep";
        writePicture(one, 0);
        for (int i = 0; i < count; ++i) {
            const QString name = t.programFolder() + QStringLiteral("/n%1.bmp").arg(i, 5, 10, QLatin1Char('0'));
            ASSERT_EQ(::link(QFile::encodeName(one).constData(), QFile::encodeName(name).constData()), 0);
        }
    }
};

struct FocusCase {
    const char* name;
    QWidget* (*control)(const frmMain::Controls&);
    bool turns; // whether the page keys turn pages with this control focused
};

class PageKeysTest : public KeysTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(PageKeysTest, PageKeysTurnPagesExceptInTheTextBoxAndTheFolderList)
{
    const FocusCase& c = GetParam();
    writePictures(t.programFolder(), 40); // 3 pages
    openFollowing();
    QWidget* control = c.control(ui());
    const QString drive = ui().drv->drive();
    const QString folder = ui().dir->path();
    const struct {
        QKeyCombination key;
        int page;
    } steps[] = {
        {Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Home), 1}, {Qt::Key_PageUp, 1},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_End), 3},
    };
    for (const auto& step : steps) {
        press(control, step.key);
        const int expected = c.turns ? step.page : 1;
        if (c.turns) {
            ASSERT_TRUE(waitForPage(expected)) << QKeySequence(step.key).toString().toStdString();
        } else {
            QTest::qWait(20);
            EXPECT_TRUE(drawn.empty());
        }
        EXPECT_EQ(w->model().page(), expected);
        EXPECT_EQ(ui().pageN[0]->text(), QString::number(expected));
        EXPECT_EQ(shownPicture(*ui().pctMain[0]), (expected - 1) * 18);
    }
    // The drive list keeps its drive and the browser its folder.
    EXPECT_EQ(ui().drv->drive(), drive);
    EXPECT_EQ(ui().dir->path(), folder);
}

INSTANTIATE_TEST_SUITE_P(
    Focus, PageKeysTest,
    ::testing::Values(FocusCase{"DriveList", [](const frmMain::Controls& c) -> QWidget* { return c.drv; }, true},
                      FocusCase{"BackButton", [](const frmMain::Controls& c) -> QWidget* { return c.cmdBack; }, true},
                      FocusCase{"StoreButton", [](const frmMain::Controls& c) -> QWidget* { return c.cmdMemory[2]; }, true},
                      FocusCase{"PathBox", [](const frmMain::Controls& c) -> QWidget* { return c.txtFullPath; }, false},
                      FocusCase{"FolderList", [](const frmMain::Controls& c) -> QWidget* { return c.dir; }, false}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

TEST_F(KeysTest, QuickTurnsDrawOnlyThePageTheyEndOn)
{
    linkPictures(2000); // 112 pages
    openFollowing();
    drawn.clear();
    for (int i = 0; i < 100; ++i)
        press(ui().drv, Qt::Key_PageDown);
    // The number follows each turn at once; the drawing waits for the turns to end.
    EXPECT_EQ(ui().pageN[0]->text(), "101");
    EXPECT_TRUE(drawn.empty());
    ASSERT_TRUE(waitForPage(101));
    EXPECT_EQ(drawn, std::vector<int>{101});
    EXPECT_EQ(ui().pctMain[0]->toolTip(), "n01800.bmp");

    drawn.clear();
    for (int i = 0; i < 100; ++i)
        wheel(ui().pctMain[size_t(i % 18)], -120);
    press(ui().drv, QKeyCombination(Qt::ControlModifier, Qt::Key_Home));
    ASSERT_TRUE(waitForPage(1));
    EXPECT_EQ(drawn, std::vector<int>{1});

    // An arrow draws at once, a pending turn included.
    drawn.clear();
    press(ui().drv, QKeyCombination(Qt::ControlModifier, Qt::Key_End));
    click(ui().page[0]);
    EXPECT_EQ(drawn, std::vector<int>{111});
    QTest::qWait(50);
    EXPECT_EQ(drawn, std::vector<int>{111});
}

TEST_F(KeysTest, TheWheelOverTheThumbnailsTurnsOnePagePerNotch)
{
    writePictures(t.programFolder(), 40);
    openFollowing();
    wheel(ui().pctMain[5], -120);
    ASSERT_TRUE(waitForPage(2));
    // A fine wheel's steps add up to a notch.
    wheel(ui().pctMain[0], -60);
    QTest::qWait(20);
    EXPECT_EQ(w->model().page(), 2);
    wheel(ui().FramePct, -60);
    ASSERT_TRUE(waitForPage(3));
    EXPECT_EQ(shownPicture(*ui().pctMain[0]), 36);
    wheel(ui().pctMain[17], -120); // the last page stays
    wheel(ui().pctMain[17], 120);
    ASSERT_TRUE(waitForPage(2));
    // Elsewhere the wheel does what it did.
    drawn.clear();
    wheel(ui().txtFullPath, 120);
    wheel(ui().cmdBack, 120);
    QTest::qWait(20);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(w->model().page(), 2);
}

// A touchpad's fine steps: what is left of a notch counts towards the next one in the same
// direction, and is dropped when the turning changes direction.
struct WheelCase {
    const char* steps;
    std::vector<int> deltas;
    int page; // from page 3 of 6
    friend void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.steps; }
};
class FineWheelTest : public KeysTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(FineWheelTest, TurnsAPageForEachNotchTheStepsAddUpTo)
{
    writePictures(t.programFolder(), 100);
    openFollowing();
    click(ui().page[1]);
    click(ui().page[1]);
    ASSERT_EQ(w->model().page(), 3);
    for (const int delta : GetParam().deltas)
        wheel(ui().pctMain[4], delta);
    EXPECT_EQ(w->model().page(), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(Steps, FineWheelTest,
                         ::testing::Values(WheelCase{"eight of 45 down", std::vector<int>(8, -45), 6},
                                           WheelCase{"three of 100 down", {-100, -100, -100}, 5},
                                           WheelCase{"three of 100 up", {100, 100, 100}, 1},
                                           WheelCase{"half a notch down, then one up", {-60, 120}, 2},
                                           WheelCase{"half a notch up, then one down", {60, -120}, 4},
                                           WheelCase{"a notch and more up, then down", {60, 90, -60, -60}, 3}));

// A double click is one opening of the editor: with changes to another picture open, the
// question about them is asked once, and cancelled keeps that picture.
TEST_F(KeysTest, ADoubleClickAsksOnceAboutTheChangesOfThePictureOpen)
{
    writePictures(t.programFolder(), 3);
    openFollowing();
    pressBox(0);
    ui().mnuEdit->trigger();
    ASSERT_NE(app->loaded<frmTool>(), nullptr);
    QTest::mouseClick(app->loaded<frmTool>()->controls().cmdScroll[0], Qt::LeftButton); // a change
    t.dialogs.messages.clear();
    t.dialogs.messageAnswers = {MsgAnswer::Cancel, MsgAnswer::Cancel};
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    // As the window system gives a double click: the second press comes with the double-click event.
    PictureBox* box = ui().pctMain[2];
    const QPoint at(10, 10);
    QTest::mouseClick(box, Qt::LeftButton, {}, at);
    QTest::mousePress(box, Qt::LeftButton, {}, at);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(box, &doubleClick);
    QTest::mouseRelease(box, Qt::LeftButton, {}, at);
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.dialogs.messages[0].text, "p000.bmp への変更を保存しますか？");
    EXPECT_EQ(app->loaded<frmPaint>()->windowTitle(), t.programFolder() + "/p000.bmp");
}

TEST_F(KeysTest, TheWheelOverTheDriveListLeavesTheDriveFolderAndPage)
{
    writePictures(t.programFolder(), 40);
    openFollowing();
    click(ui().page[1]);
    ASSERT_GT(ui().drv->count(), 1) << "a second volume to switch to";
    const QString drive = ui().drv->drive();
    drawn.clear();
    for (int delta : {-120, -120, 120, 120, 120})
        wheel(ui().drv, delta);
    QTest::qWait(20);
    EXPECT_EQ(ui().drv->drive(), drive);
    EXPECT_EQ(ui().dir->path(), t.programFolder());
    EXPECT_EQ(w->model().page(), 2);
    EXPECT_TRUE(drawn.empty());
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST_F(KeysTest, ADoubleClickOnAThumbnailOpensItInTheEditor)
{
    writePictures(t.programFolder(), 3);
    openFollowing();
    // A widget's double click: a click, then the double-click event of the second.
    QTest::mouseClick(ui().pctMain[2], Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseDClick(ui().pctMain[2], Qt::LeftButton, {}, QPoint(10, 10));
    frmPaint* canvas = app->loaded<frmPaint>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->windowTitle(), t.programFolder() + "/p002.bmp");
    ASSERT_NE(app->loaded<frmTool>(), nullptr);
    EXPECT_EQ(app->loaded<frmTool>()->session().view(), ui().pctMain[2]->surface());
    EXPECT_EQ(popups.size(), 1u); // the first click's menu
    EXPECT_TRUE(w->isMinimized());
}

TEST_F(KeysTest, TwoClicksApartOpenTheMenuTwiceAndNoEditor)
{
    writePictures(t.programFolder(), 3);
    openFollowing();
    pressBox(1);
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    pressBox(1);
    pressBox(2); // soon after, but on another box
    EXPECT_EQ(popups.size(), 3u);
    EXPECT_EQ(app->loaded<frmTool>(), nullptr);
}

// The real menu, which a double click's second click lands on.
class RealMenuTest : public KeysTest {
protected:
    // Presses box k, and while its menu is open runs `inMenu` with it; the menu is closed after 3 s
    // at the latest, so a menu left open fails the test instead of holding it.
    void pressWithMenu(int k, const std::function<void(QMenu&)>& inMenu)
    {
        w->popupMenu = [this](const QPoint& at) { ui().mnuPopup1->exec(at); };
        bool ran = false;
        QTimer::singleShot(50, w, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_EQ(menu, ui().mnuPopup1);
            ran = true;
            inMenu(*menu);
        });
        QTimer::singleShot(3000, w, [this] {
            if (ui().mnuPopup1->isVisible())
                ui().mnuPopup1->close();
        });
        QTest::mousePress(ui().pctMain[size_t(k)], Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_TRUE(ran);
        QTest::mouseRelease(ui().pctMain[size_t(k)], Qt::LeftButton, {}, QPoint(10, 10));
    }
    // Where the menu lies under the pressed point, a pixel off it (a click at the menu's very corner,
    // its point (0, 0), would land at the centre: QTest's default position).
    QPoint onMenu(QMenu& menu, int k) const
    {
        return menu.mapFromGlobal(ui().pctMain[size_t(k)]->mapToGlobal(QPoint(10, 10))) + QPoint(1, 1);
    }
};

TEST_F(RealMenuTest, TheSecondClickOnTheMenuClosesItAndOpensTheEditor)
{
    writePictures(t.programFolder(), 3);
    openFollowing();
    pressWithMenu(1, [&](QMenu& menu) {
        QTest::mousePress(&menu, Qt::LeftButton, {}, onMenu(menu, 1));
        QTest::mouseRelease(&menu, Qt::LeftButton, {}, onMenu(menu, 1));
    });
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(ui().mnuPopup1->isVisible());
    ASSERT_NE(app->loaded<frmPaint>(), nullptr);
    EXPECT_EQ(app->loaded<frmPaint>()->windowTitle(), t.programFolder() + "/p001.bmp");
}

TEST_F(RealMenuTest, ASingleClickLeavesTheMenuOpen)
{
    writePictures(t.programFolder(), 3);
    openFollowing();
    bool openAfterTheDoubleClickTime = false;
    pressWithMenu(0, [&](QMenu& menu) {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        openAfterTheDoubleClickTime = menu.isVisible();
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    EXPECT_TRUE(openAfterTheDoubleClickTime);
    EXPECT_EQ(app->loaded<frmTool>(), nullptr);
}

class PathBoxTest : public KeysTest {
protected:
    QTemporaryDir pics;
    void enter(const QString& text) const
    {
        ui().txtFullPath->setFocus();
        ui().txtFullPath->setText(text);
        QTest::keyClick(ui().txtFullPath, Qt::Key_Return);
    }
};

TEST_F(PathBoxTest, EnterGoesToTheTypedFolderOnItsFirstPage)
{
    ASSERT_TRUE(QDir(pics.path()).mkpath("sub"));
    writePictures(pics.filePath("sub"), 20);
    writePictures(t.programFolder(), 19);
    openFollowing();
    click(ui().page[1]);
    enter(pics.filePath("sub") + "/");
    EXPECT_EQ(ui().dir->path(), pics.filePath("sub"));
    EXPECT_EQ(ui().txtFullPath->text(), pics.filePath("sub"));
    EXPECT_EQ(w->model().page(), 1);
    EXPECT_EQ(w->model().count(), 20);
    EXPECT_EQ(ui().allpage->text(), "2");
    EXPECT_EQ(shownPicture(*ui().pctMain[0]), 0);
    EXPECT_EQ(ui().drv->drive(), DriveListBox::rootHolding(pics.filePath("sub"), {ui().drv->drive()}));

    enter(".."); // from the current folder
    EXPECT_EQ(ui().dir->path(), pics.path());
    EXPECT_EQ(w->model().count(), 0);
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST_F(PathBoxTest, AFolderFromTheHomeFolderIsFoundToo)
{
    ASSERT_TRUE(QDir(pics.path()).mkpath("home/絵"));
    writePictures(pics.filePath("home/絵"), 2);
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(pics.filePath("home")));
    openFollowing();
    enter("~/絵");
    qputenv("HOME", savedHome);
    EXPECT_EQ(ui().dir->path(), pics.filePath("home/絵"));
    EXPECT_EQ(w->model().count(), 2);
}

TEST_F(PathBoxTest, AMissingFolderIsSaidAndTheBrowserStays)
{
    writePictures(t.programFolder(), 19);
    openFollowing();
    click(ui().page[1]);
    drawn.clear();
    for (const QString& typed : {pics.filePath("gone"), t.programFolder() + "/p000.bmp", QString()}) {
        t.dialogs.messages.clear();
        enter(typed);
        ASSERT_EQ(t.dialogs.messages.size(), 1u) << typed.toStdString();
        const MessageRequest& m = t.dialogs.messages[0];
        EXPECT_EQ(m.title, "Pictana");
        EXPECT_EQ(m.text, "指定されたフォルダが見つかりません。\n" + typed);
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
        EXPECT_EQ(ui().dir->path(), t.programFolder());
        EXPECT_EQ(ui().txtFullPath->text(), t.programFolder()) << "the folder shown, again";
        EXPECT_EQ(w->model().page(), 2);
        EXPECT_TRUE(drawn.empty());
    }
    // What closing stores is the folder shown, not the refused path.
    close();
    EXPECT_EQ(stored("MofPath"), t.programFolder());
}

// After a command that goes to a folder or a page, the page keys turn pages wherever the focus was
// before (the path box keeps them for itself while it has the focus).
enum class Command { EnterInThePathBox, ThumbnailClick, Arrow, RecallButton, ToolbarRecall, StoreButton };

class PageKeysAfterCommandTest : public PathBoxTest, public ::testing::WithParamInterface<Command> {
protected:
    void run(Command command)
    {
        switch (command) {
        case Command::EnterInThePathBox: enter(t.programFolder()); break;
        case Command::ThumbnailClick: pressBox(3); break;
        case Command::Arrow: click(ui().page[1]); break;
        case Command::RecallButton: click(ui().cmdRead[0]); break;
        case Command::ToolbarRecall: clickToolbar1(BrowserToolbar1Button::FirstRecall); break;
        case Command::StoreButton: click(ui().cmdMemory[1]); break;
        }
    }
};

TEST_P(PageKeysAfterCommandTest, PageKeysWorkAfterTheCommand)
{
    writePictures(t.programFolder(), 60); // 4 pages
    setting("Mof0", t.programFolder());
    openFollowing();
    ui().txtFullPath->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), ui().txtFullPath);
    run(GetParam());
    const int page = w->model().page();
    for (const auto& [key, expected] : {std::pair{QKeyCombination(Qt::Key_PageDown), page + 1},
                                        std::pair{QKeyCombination(Qt::ControlModifier, Qt::Key_End), 4},
                                        std::pair{QKeyCombination(Qt::Key_PageUp), 3},
                                        std::pair{QKeyCombination(Qt::ControlModifier, Qt::Key_Home), 1}}) {
        // The key goes where a user's key goes: to the control that has the focus.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        ASSERT_NE(focused, ui().txtFullPath);
        QTest::keyClick(focused, key.key(), key.keyboardModifiers());
        ASSERT_TRUE(waitForPage(expected)) << QKeySequence(key).toString().toStdString();
    }
}

std::string CommandName(const ::testing::TestParamInfo<Command>& info)
{
    constexpr const char* names[] = {"EnterInThePathBox", "ThumbnailClick", "Arrow",
                                     "RecallButton",      "ToolbarRecall",  "StoreButton"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Commands, PageKeysAfterCommandTest,
                         ::testing::Values(Command::EnterInThePathBox, Command::ThumbnailClick, Command::Arrow,
                                           Command::RecallButton, Command::ToolbarRecall, Command::StoreButton),
                         CommandName);

} // namespace
