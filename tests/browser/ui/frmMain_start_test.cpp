// The browser's start on a folder or a picture named on the command line.
#include "frmMain_fixture.h"

#include "editor/ui/OpenInEditor.h"
#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"

#include <QCoreApplication>
#include <QFile>
#include <QScreen>
#include <QSet>

namespace {

// The pages a browser draws from its load on, and how often it lists its folder: it is met as it
// is made (its first child), before its load runs.
class DrawnPages : public QObject {
public:
    // A filter on the application object sees the events of every object in the main thread, which
    // is how a browser is found that the test has no pointer to yet.
    DrawnPages() { QCoreApplication::instance()->installEventFilter(this); }
    ~DrawnPages() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::vector<int> pages;
    int listings = 0;

    // Returns false throughout, so that watching never holds an event back from its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // While the base class constructors run, the object is not yet a frmMain to qobject_cast
        // and the cast gives null. It is therefore tried again at each added child until it
        // succeeds.
        if (event->type() == QEvent::ChildAdded)
            if (auto* browser = qobject_cast<frmMain*>(watched); browser && !m_met.contains(browser)) {
                // Later children of the same browser must not connect the signals again, or each
                // page and listing would be counted more than once.
                m_met.insert(browser);
                // With this watcher as the connection's context, Qt drops the connection when the
                // watcher is destroyed, even if the browser lives on.
                connect(browser, &frmMain::pageDrawn, this, [this](int page) { pages.push_back(page); });
                connect(browser, &frmMain::folderListed, this, [this] { ++listings; });
            }
        return false;
    }

private:
    // Holds bare addresses that are compared but never followed. They are not removed when a
    // browser goes, so use a new watcher for each start: a later browser may get the same address.
    QSet<QObject*> m_met;
};

class StartTest : public BrowserTest {
protected:
    // Kept apart from the program folder, so that a test can tell whether the window opened the
    // named folder or the stored one.
    QTemporaryDir other;
    QString inOther(const QString& name) const { return other.filePath(name); }
    // Runs what the load left for the event loop (the editor's opening).
    static void settle() { QCoreApplication::processEvents(); }
};

TEST_F(StartTest, AFolderOpensInsteadOfTheStoredOneAndIsStoredAtClosing)
{
    writePictures(t.programFolder(), 2);
    // The two folders hold different numbers of pictures, so the count of 5 below shows which one
    // was listed.
    writePictures(other.path(), 5);
    setting("MofPath", t.programFolder());
    open(other.path());
    settle();

    EXPECT_EQ(ui().dir->path(), other.path());
    EXPECT_EQ(ui().txtFullPath->text(), other.path());
    EXPECT_EQ(w->model().count(), 5);
    EXPECT_EQ(app->loaded<frmTool>(), nullptr);
    EXPECT_TRUE(t.dialogs.messages.empty());
    close();
    EXPECT_EQ(stored("MofPath"), other.path());
}

TEST_F(StartTest, APictureOpensItsFolderAtItsPageAndTheEditorOnIt)
{
    writePictures(other.path(), 20);
    open(inOther("p019.bmp"));
    settle();

    EXPECT_EQ(ui().dir->path(), other.path());
    // Picture 19 is on page 19 / 18 + 1 = 2, in box 19 - 18 = 1, which is why pctMain[1] is
    // compared below.
    EXPECT_EQ(w->model().page(), 2);
    EXPECT_EQ(ui().pageN[0]->text(), "2");
    EXPECT_EQ(shownPicture(*ui().pctMain[1]), 19);
    frmTool* tool = app->loaded<frmTool>();
    frmPaint* canvas = app->loaded<frmPaint>();
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->windowTitle(), inOther("p019.bmp"));
    EXPECT_EQ(tool->session().view(), ui().pctMain[1]->surface());
    // Minimising may come after settle() has returned, so it is waited for instead of being
    // checked at once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return w->isMinimized(); })) << "minimised once it is framed";
    EXPECT_TRUE(t.dialogs.messages.empty());
}

// The browser lists its folder once and draws one page at its start: the picture's where one is
// named and can be shown, else page 1.
TEST_F(StartTest, TheStartDrawsOnePage)
{
    writePictures(other.path(), 20);
    writePictures(other.path(), 1, QStringLiteral("png"));
    // Only the first 100 bytes are kept: enough to be listed, too few to be drawn. Naming this
    // file must therefore lead to page 1 without drawing another page first.
    ASSERT_TRUE(PictureFiles::WriteFile(inOther("damaged.bmp"),
                                        PictureFiles::BmpBytes(picture(1), PictureFiles::BmpForm::Bits8).left(100)));
    const struct {
        QString path;
        QString loadType; // the type filter stored
        int page;
    } cases[] = {
        {other.path(), "1", 1},
        {inOther("p019.bmp"), "1", 2},
        {inOther("p000.png"), "2", 1}, // hidden by the type filter: listed with both types
        {inOther("damaged.bmp"), "1", 1},
    };
    for (const auto& c : cases) {
        setting("Mofloadtype", c.loadType);
        // The watcher has to exist before open(), because it meets the browser while that is being
        // built. Being made anew in each round, it also starts with empty counts.
        DrawnPages drawn;
        open(c.path);
        settle();
        // Comparing the whole vector catches a start that draws page 1 first and then turns to the
        // picture's page: that would give {1, 2} instead of {2}.
        EXPECT_EQ(drawn.pages, std::vector<int>{c.page}) << c.path.toStdString();
        EXPECT_EQ(drawn.listings, 1) << c.path.toStdString();
        EXPECT_EQ(w->model().page(), c.page) << c.path.toStdString();
        close();
        flushDeletes();
        // The damaged picture leaves a refusal message, which must not be carried into another
        // round.
        t.dialogs.messages.clear();
    }
}

TEST_F(StartTest, APictureTheTypeFilterHidesIsListedWithBothTypes)
{
    writePictures(other.path(), 1, QStringLiteral("png"));
    setting("Mofloadtype", "2"); // bmp only
    open(inOther("p000.png"));
    settle();

    EXPECT_TRUE(ui().tb->button(TbButton::AllTypes)->isChecked());
    // The stored filter alone would list nothing, as the folder's one picture is a PNG. A count of
    // 1 shows that the folder was listed with the wider type.
    EXPECT_EQ(w->model().count(), 1);
    ASSERT_NE(app->loaded<frmPaint>(), nullptr);
    EXPECT_EQ(app->loaded<frmPaint>()->windowTitle(), inOther("p000.png"));
}

TEST_F(StartTest, AFileThatIsNoAcceptablePictureIsSaidAndItsFolderStillOpens)
{
    writePictures(other.path(), 1);
    // One pixel wider than the accepted 74 by 94, so a valid BMP is refused for its size alone.
    const QImage wide(75, 94, QImage::Format_RGB32);
    ASSERT_TRUE(wide.save(inOther("wide.bmp"), "BMP"));
    QFile text(inOther("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();

    for (const QString name : {QStringLiteral("wide.bmp"), QStringLiteral("notes.txt")}) {
        open(inOther(name));
        settle();
        EXPECT_EQ(ui().dir->path(), other.path()) << name.toStdString();
        // Neither refused file is listed, which leaves the one picture written at the start.
        EXPECT_EQ(w->model().count(), 1);
        EXPECT_EQ(app->loaded<frmTool>(), nullptr);
        ASSERT_EQ(t.dialogs.messages.size(), 1u);
        EXPECT_EQ(t.dialogs.messages[0].title, "Pictana");
        EXPECT_EQ(t.dialogs.messages[0].text,
                  "74×94のBMPまたはPNG画像ではないため、編集できません。\n" + inOther(name));
        close();
        flushDeletes();
        t.dialogs.messages.clear();
    }
}

TEST_F(StartTest, ADamagedPictureThatPassesTheHeaderTestIsSaidAsTheOtherRefusals)
{
    writePictures(other.path(), 1);
    QByteArray checksum = PictureFiles::PngBytes(picture(1));
    // The checksum begins at offset 29: 8 bytes of signature, 4 of length, 4 of chunk type and 13
    // of header data come before it. Flipping all bits of the byte is certain to change it.
    checksum[29] = char(checksum[29] ^ 0xFF); // the header chunk's checksum
    const QByteArray png = PictureFiles::PngBytes(picture(1));
    const QByteArray bmp = PictureFiles::BmpBytes(picture(1), PictureFiles::BmpForm::Bits8);
    const struct {
        const char* name;
        QByteArray bytes;
    } damaged[] = {
        {"checksum.png", checksum},
        {"cut.png", png.chopped(png.size() / 2)},
        {"header-only.bmp", bmp.left(100)},
        {"cut.bmp", bmp.chopped(bmp.size() / 3)},
    };
    for (const auto& d : damaged) {
        const QString path = inOther(QString::fromUtf8(d.name));
        ASSERT_TRUE(PictureFiles::WriteFile(path, d.bytes));
        open(path);
        settle();
        EXPECT_EQ(ui().dir->path(), other.path()) << d.name;
        EXPECT_EQ(w->model().count(), 2) << d.name << ": its header passes, so it is listed";
        EXPECT_EQ(w->model().page(), 1) << d.name;
        EXPECT_EQ(app->loaded<frmTool>(), nullptr) << d.name;
        ASSERT_EQ(t.dialogs.messages.size(), 1u) << d.name;
        EXPECT_EQ(t.dialogs.messages[0].title, "Pictana");
        EXPECT_EQ(t.dialogs.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(t.dialogs.messages[0].text, "74×94のBMPまたはPNG画像ではないため、編集できません。\n" + path);
        close();
        flushDeletes();
        t.dialogs.messages.clear();
        // Without this the next round would list one file more and its count of 2 would fail.
        ASSERT_TRUE(QFile::remove(path));
    }
}

// The editor opens a BMP named on the command line exactly when the browser lists it: with the
// info header at every depth, not with the core header.
TEST_F(StartTest, ABmpOpensInTheEditorExactlyWhenItsHeaderFormIsListed)
{
    for (const PictureFiles::BmpHeaderCase& c : PictureFiles::BmpHeaderCases()) {
        // One bit per pixel has room for two colours only, so that form gets a two-colour picture
        // and the others get eight.
        const QImage picture = PictureFiles::PrimariesPicture(c.form == PictureFiles::BmpForm::Bits1 ? 2 : 8);
        const QString path = inOther(QStringLiteral("a.bmp"));
        // Each round overwrites the same a.bmp, so the folder holds a single file and the picture
        // is in box 0.
        ASSERT_TRUE(PictureFiles::WriteFile(path, PictureFiles::BmpBytes(picture, c)));
        open(path);
        settle();
        // A core header must lead to the refusal message and no editor. Any other header must open
        // the editor on just what box 0 shows, without a message.
        if (c.core) {
            EXPECT_EQ(app->loaded<frmTool>(), nullptr) << c.label;
            ASSERT_EQ(t.dialogs.messages.size(), 1u) << c.label;
            EXPECT_EQ(t.dialogs.messages[0].text, "74×94のBMPまたはPNG画像ではないため、編集できません。\n" + path);
        } else {
            ASSERT_NE(app->loaded<frmTool>(), nullptr) << c.label;
            EXPECT_EQ(app->loaded<frmTool>()->session().view(), ui().pctMain[0]->surface()) << c.label;
            EXPECT_TRUE(t.dialogs.messages.empty()) << c.label;
        }
        close();
        flushDeletes();
        t.dialogs.messages.clear();
    }
}

TEST_F(StartTest, AMissingPathIsSaidThenTheStoredFolderOpens)
{
    writePictures(t.programFolder(), 3);
    // The folder in this path is missing as well, so there is no parent folder to open in its
    // place.
    const QString gone = inOther("gone/p000.bmp");
    open(gone);
    settle();

    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.dialogs.messages[0].text, "指定されたフォルダまたはファイルが見つかりません。\n" + gone);
    EXPECT_EQ(t.dialogs.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(ui().dir->path(), t.programFolder());
    EXPECT_EQ(w->model().count(), 3);
    EXPECT_EQ(app->loaded<frmTool>(), nullptr);
}

// `ravlo PICTURE`: the canvas shows the picture before anything else is built, the tool window
// follows, and the browser then loads minimised on the picture's folder and page.
class PictureFirstTest : public StartTest {
protected:
    // What the start leaves open right away, before the event loop runs.
    bool startOn(const QString& path)
    {
        app = &t.start();
        app->provide<frmMain>();
        // The path is handed over as encoded bytes, the form in which a command line argument
        // arrives.
        app->setStartPath(QFile::encodeName(path));
        // True means the canvas is open and the rest follows from the event loop. False means
        // nothing was opened and the usual start is still to be run.
        return frmMain::OpenStartPictureFirst(*app);
    }
    // The tool window, once it has opened behind the canvas.
    frmTool* toolLoaded()
    {
        // Runs the event loop for up to two seconds. On a timeout the result is null, so callers
        // assert on it before using the window.
        EXPECT_TRUE(QTest::qWaitFor([this] { return app->loaded<frmTool>() != nullptr; }, 2000));
        return app->loaded<frmTool>();
    }
    // The browser, once it has loaded behind the editor.
    frmMain* browserLoaded()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return app->loaded<frmMain>() != nullptr; }, 2000));
        // startOn() doesn't set w, as no browser exists yet. Tests therefore call this before they
        // use w or the browser's controls.
        w = app->loaded<frmMain>();
        settle();
        return w;
    }
    // Refers to the live canvas. Copy the Surface to compare it with a later state.
    const Surface& canvasPixels() const { return app->loaded<frmPaint>()->controls().pctPaint->surface(); }
};

TEST_F(PictureFirstTest, TheCanvasShowsThePictureFirstThenTheToolWindowThenTheBrowserOnItsPage)
{
    writePictures(other.path(), 20);
    ASSERT_TRUE(startOn(inOther("p019.bmp")));

    frmPaint* canvas = app->loaded<frmPaint>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isVisible());
    // The event loop hasn't run since startOn() returned, so these checks see just what the start
    // itself opened.
    EXPECT_EQ(app->loaded<frmTool>(), nullptr) << "the tool window waits for the canvas";
    EXPECT_EQ(app->loaded<frmMain>(), nullptr) << "the browser waits for the editor";
    EXPECT_EQ(canvas->windowTitle(), inOther("p019.bmp"));
    EXPECT_EQ(canvas->Magnification(), 4);
    // A copy, taken before the tool window loads, against which the canvas is compared once the
    // editor has drawn on it.
    const Surface before = canvasPixels();

    frmTool* tool = toolLoaded();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(app->loaded<frmPaint>(), canvas);
    EXPECT_EQ(canvasPixels(), before) << "the editor draws what the canvas already showed";
    // Copied before the browser loads, so that the comparison with the thumbnail below uses what
    // the editor opened with.
    const Surface opened = tool->session().view();

    ASSERT_NE(browserLoaded(), nullptr);
    EXPECT_TRUE(w->isMinimized());
    EXPECT_EQ(ui().dir->path(), other.path());
    EXPECT_EQ(w->model().page(), 2);
    EXPECT_EQ(ui().pageN[0]->text(), "2");
    EXPECT_EQ(w->model().selectedName(), "p019.bmp");
    EXPECT_EQ(opened, ui().pctMain[1]->surface()) << "the editor shows the thumbnail as the page draws it";
    // Builds the expected canvas from the editor's picture at the magnification of 4 checked
    // above. An equal result shows that the first drawing already had the repainted background.
    Surface magnified(before.width(), before.height());
    magnified.drawMagnified(opened, opened.rect(), 4);
    EXPECT_EQ(before, magnified) << "the canvas showed the thumbnail four times magnified";
    EXPECT_EQ(app->loaded<frmTool>(), tool);
    EXPECT_TRUE(t.dialogs.messages.empty());
}

// Closing the editor brings the browser back where a start without a picture shows it: in the
// middle of the screen's free area, whole.
TEST_F(PictureFirstTest, ClosingTheEditorBringsTheBrowserBackInTheMiddleOfTheScreen)
{
    writePictures(other.path(), 3);
    ASSERT_TRUE(startOn(inOther("p001.bmp")));
    frmTool* tool = toolLoaded();
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(browserLoaded(), nullptr);
    // Quitting before the browser is minimised would leave nothing to bring back, and the wait
    // after it could pass at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return w->isMinimized(); }));
    tool->controls().mnuQuit->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return w->isVisible() && !w->isMinimized(); }));
    const QRect area = w->screen()->availableGeometry();
    // A twip is a twentieth of a point, which makes 15 to a pixel at 96 dpi: 7110 / 15 = 474 and
    // 7305 / 15 = 487.
    const QSize outer(474, 487); // 7110 x 7305 twips
    QRect centred(QPoint(), outer);
    centred.moveCenter(area.center());
    // The window may be visible before it has reached its final position, so the position is
    // waited for too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry().topLeft() == centred.topLeft(); }, 2000))
        << w->frameGeometry().x() << "," << w->frameGeometry().y();
    EXPECT_EQ(w->frameGeometry().size(), outer);
}

// After the edit command, closing the editor brings the browser back where it was.
TEST_F(StartTest, ClosingTheEditorBringsTheBrowserBackWhereItWas)
{
    writePictures(t.programFolder(), 3);
    open();
    // A place away from the middle, so that a browser which returned to the centre of the screen
    // would fail the last check.
    w->move(40, 30);
    ASSERT_TRUE(QTest::qWaitFor([this] { return w->frameGeometry().topLeft() == QPoint(40, 30); }));
    // The edit command works on the box pressed last, so the press must come before the trigger.
    pressBox(2);
    ui().mnuEdit->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return w->isMinimized(); }));
    app->loaded<frmTool>()->controls().mnuQuit->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !w->isMinimized(); }));
    EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(40, 30));
}

TEST_F(PictureFirstTest, TheEditorIsNotOpenedAgainWhenTheBrowserLoads)
{
    writePictures(other.path(), 3);
    ASSERT_TRUE(startOn(inOther("p001.bmp")));
    // An edit made before the browser is up, which opening the picture again would drop or ask about.
    frmTool* tool = toolLoaded();
    ASSERT_NE(tool, nullptr);
    // A reference to the session's own picture, not a copy: the edit below goes into the editor,
    // and the later check sees whether it is still there.
    Surface& view = tool->session().view();
    view.setPixel(0, 0, ColorRef::rgb(255, 0, 0));

    ASSERT_NE(browserLoaded(), nullptr);
    EXPECT_EQ(view.pixel(0, 0), ColorRef::rgb(255, 0, 0));
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST_F(PictureFirstTest, ClosingTheCanvasBeforeTheToolWindowOpensLeavesNothingOpen)
{
    writePictures(other.path(), 3);
    ASSERT_TRUE(startOn(inOther("p001.bmp")));
    // Closes the canvas while the tool window and the browser are still due to follow. Neither may
    // open afterwards.
    app->close(*app->loaded<frmPaint>());
    // The wait has to be longer than the start's own limit. A shorter one could end before a late
    // window appears and pass wrongly.
    QTest::qWait(kStartFramedWaitMs + 100); // past the start's longest wait for the canvas
    for (const FormId id : {FormId::Main, FormId::Tool, FormId::Paint})
        EXPECT_EQ(app->loaded(id), nullptr);
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST_F(PictureFirstTest, TheThumbnailFollowsTheStoredBackgroundToggle)
{
    for (const char* whole : {"1", "0"}) {
        writePictures(other.path(), 1);
        // Stored before the start, because the canvas draws the picture with this setting before
        // any browser is loaded.
        setting("MofSetColor", whole);
        ASSERT_TRUE(startOn(inOther("p000.bmp"))) << whole;
        frmTool* tool = toolLoaded();
        ASSERT_NE(tool, nullptr) << whole;
        const Surface opened = tool->session().view();
        ASSERT_NE(browserLoaded(), nullptr);
        EXPECT_EQ(opened, ui().pctMain[0]->surface()) << "MofSetColor=" << whole;
        // Both rounds use the same folder and file, so all windows of the first must be gone
        // before the second starts with the other setting.
        app->unloadAll();
        flushDeletes();
    }
}

TEST_F(PictureFirstTest, WhatTheBrowserWouldRefuseStartsTheUsualWay)
{
    writePictures(other.path(), 1);
    QByteArray damaged = PictureFiles::PngBytes(picture(1));
    // Offset 29 is the first checksum byte, after 8 + 4 + 4 + 13 bytes, so the header still reads
    // as a picture but decoding fails.
    damaged[29] = char(damaged[29] ^ 0xFF); // the header chunk's checksum
    ASSERT_TRUE(PictureFiles::WriteFile(inOther("damaged.png"), damaged));
    const QImage wide(75, 94, QImage::Format_RGB32);
    ASSERT_TRUE(wide.save(inOther("wide.bmp"), "BMP"));
    // Good PNG data under a .txt name: the extension alone must be enough to refuse it.
    ASSERT_TRUE(PictureFiles::WriteFile(inOther("p000.txt"), PictureFiles::PngBytes(picture(0))));

    // The paths stand for no path, a folder, a missing file, a damaged picture, a wrong size and a
    // wrong extension.
    for (const QString& path : {QString(), other.path(), inOther("gone.bmp"), inOther("damaged.png"),
                                inOther("wide.bmp"), inOther("p000.txt")}) {
        // A refusal here is silent and leaves no window open, because the usual start that follows
        // is the one that says what is wrong.
        EXPECT_FALSE(startOn(path)) << path.toStdString();
        for (const FormId id : {FormId::About, FormId::Main, FormId::Tool, FormId::Paint, FormId::Rayer})
            EXPECT_EQ(app->loaded(id), nullptr) << path.toStdString();
    }
    EXPECT_TRUE(t.dialogs.messages.empty());
}

} // namespace

// The lock is probed with a second PictureLock on the same path, which counts as another holder
// even within this process. It must be held when startOn() returns and still be held once the tool
// window has taken over.
TEST_F(PictureFirstTest, ThePictureIsLockedBeforeAnythingShows)
{
    writePictures(other.path(), 3);
    ASSERT_TRUE(startOn(inOther("p001.bmp")));
    // A program started on it a moment later, while this one's canvas is still on its way, finds it.
    EXPECT_TRUE(PictureLock(inOther("p001.bmp")).heldElsewhere());
    ASSERT_NE(toolLoaded(), nullptr);
    EXPECT_TRUE(PictureLock(inOther("p001.bmp")).heldElsewhere());
}

TEST_F(PictureFirstTest, APictureAnotherEditorHasGoesTheUsualWayAndIsAskedAbout)
{
    writePictures(other.path(), 3);
    // Held until the test ends, so both the early start and the usual one find the picture in use.
    const PictureLock otherEditor(inOther("p001.bmp"));
    ASSERT_FALSE(startOn(inOther("p001.bmp")));
    EXPECT_EQ(app->loaded<frmPaint>(), nullptr);

    // The usual start: the browser on the picture's page, which asks before the editor opens it.
    t.dialogs.messageAnswers = {MsgAnswer::No};
    // Loads the browser in the program that startOn() already set up, so it picks up the same
    // start path.
    w = &app->load<frmMain>();
    w->show();
    settle();
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.dialogs.messages[0].text,
              "この画像は別のウィンドウで編集中です。\n" + inOther("p001.bmp") + "\nそれでも開きますか？");
    EXPECT_EQ(app->loaded<frmTool>(), nullptr);
    EXPECT_EQ(ui().dir->path(), other.path());
    EXPECT_EQ(w->model().selectedName(), "p001.bmp");
    // The answer No opens no editor, so the browser has to stay in view, with the picture still
    // selected.
    EXPECT_FALSE(w->isMinimized());
}
