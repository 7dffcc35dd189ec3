/*
 * Checks the ways of moving to another folder: the folder list, the back button, bookmarks, the
 * drive list and the desktop button. Tests build a small tree in a temporary folder, usually start
 * the window in it through the MofPath setting, and then compare the folder list's path with the
 * path box and the number of pictures listed. Message boxes are recorded in t.dialogs, and any
 * answers must be queued there before the step that asks for them. DesktopTest adds a temporary
 * desktop setting and puts the environment back afterwards.
 */
#include "frmMain_fixture.h"

#include "browser/ui/DriveListBox.h"
#include "imaging/BytePath.h"

#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QStorageInfo>

namespace {

// Offers a scratch folder tree, removed when the fixture is destroyed, and helpers that work the
// folder list as a user would. Entries are compared by their ShownName(), so tests can use plain
// path strings.
class NavigationTest : public BrowserTest {
protected:
    QTemporaryDir pics;
    QString folder(const QString& relative) const { return pics.path() + QLatin1Char('/') + relative; }
    // mkpath() also creates missing parents, so "a/b" makes both folders. A failed ASSERT here
    // leaves only this helper; the calling test carries on.
    void makeFolder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(folder(relative))); }

    // Clicks, then double-clicks the folder list's entry for `path`.
    void openEntry(const QString& path) const
    {
        for (int i = 0; i < ui().dir->count(); ++i) {
            QListWidgetItem* item = ui().dir->item(i);
            if (ShownName(DirListBox::entryFolder(item)) != path)
                continue;
            // Scrolling comes first because visualItemRect() is in viewport coordinates: the
            // centre of an entry out of view would lie outside the area that can be clicked.
            ui().dir->scrollToItem(item);
            const QPoint at = ui().dir->visualItemRect(item).center();
            QTest::mouseClick(ui().dir->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(ui().dir->viewport(), Qt::LeftButton, {}, at);
            // Leaves the loop at once, as opening a folder refills the list and `item` and the
            // count may no longer hold.
            return;
        }
        // Marks the test as failed without stopping it.
        ADD_FAILURE() << "no entry " << path.toStdString();
    }
    QStringList entries() const
    {
        QStringList paths;
        for (int i = 0; i < ui().dir->count(); ++i)
            paths << ShownName(DirListBox::entryFolder(ui().dir->item(i)));
        return paths;
    }
};

TEST_F(NavigationTest, FolderListShowsAncestorsAndSubfoldersAndOpensOneByDoubleClick)
{
    makeFolder("写真 2001/夏 の 旅");
    makeFolder("b");
    makeFolder("A");
    writePictures(folder("写真 2001"), 2);
    setting("MofPath", pics.path());
    open();

    const QStringList paths = entries();
    // Keeps the mid() below from being given a negative start.
    ASSERT_GE(paths.size(), 4);
    EXPECT_EQ(paths.first(), "/");
    // How many ancestors are listed depends on where the temporary folder lies, so only the first
    // entry and the last four are compared. For /tmp/x the six entries are /, /tmp, /tmp/x and
    // three subfolders, and mid(2) takes the last four.
    EXPECT_EQ(paths.mid(paths.size() - 4),
              QStringList({pics.path(), folder("A"), folder("b"), folder("写真 2001")}));
    EXPECT_EQ(ShownName(DirListBox::entryFolder(ui().dir->currentItem())), pics.path());

    openEntry(folder("写真 2001"));
    EXPECT_EQ(ui().dir->path(), folder("写真 2001"));
    EXPECT_EQ(ui().txtFullPath->text(), folder("写真 2001"));
    EXPECT_EQ(w->model().count(), 2);
    EXPECT_EQ(filledBoxes(), 2);
    EXPECT_EQ(entries().last(), folder("写真 2001/夏 の 旅"));

    // An ancestor entry goes back up.
    openEntry(pics.path());
    EXPECT_EQ(ui().dir->path(), pics.path());
    // The pictures are one level down, and those in subfolders do not count.
    EXPECT_EQ(w->model().count(), 0);
}

TEST_F(NavigationTest, DeepFoldersOpen)
{
    QString deep;
    for (int i = 0; i < 40; ++i)
        deep += QStringLiteral("/階層%1").arg(i);
    // `deep` starts with a slash and folder() adds its own, so the first character is dropped.
    makeFolder(deep.mid(1));
    writePictures(pics.path() + deep, 1);
    setting("MofPath", pics.path() + deep);
    open();
    EXPECT_EQ(ui().dir->path(), pics.path() + deep);
    EXPECT_EQ(filledBoxes(), 1);
    click(ui().cmdBack);
    // Cutting at the last slash removes the 40th level, "/階層39", and leaves its parent.
    EXPECT_EQ(ui().dir->path(), pics.path() + deep.left(deep.lastIndexOf('/')));
}

TEST_F(NavigationTest, AssigningTheFolderListRelistsAtOnceOnlyWhenTheFolderDiffers)
{
    makeFolder("x");
    writePictures(folder("x"), 2);
    open();
    ASSERT_TRUE(ui().dir->setPath(folder("x")));
    // Read without waiting for events, so setPath() must have listed the folder by the time it
    // returns.
    EXPECT_EQ(w->model().count(), 2);

    writePictures(folder("x"), 3);
    // The trailing slash still names the current folder. setPath() accepts it but does not list
    // again, so the third picture stays uncounted.
    ASSERT_TRUE(ui().dir->setPath(folder("x") + "/"));
    EXPECT_EQ(w->model().count(), 2);
    // A missing folder is refused with false, and the current one is kept.
    EXPECT_FALSE(ui().dir->setPath(folder("missing")));
    EXPECT_EQ(ui().dir->path(), folder("x"));
}

TEST_F(NavigationTest, BackGoesToTheParentAndStaysAtTheRoot)
{
    makeFolder("a/b");
    setting("MofPath", folder("a/b"));
    open();
    click(ui().cmdBack);
    EXPECT_EQ(ui().dir->path(), folder("a"));
    EXPECT_EQ(ui().txtFullPath->text(), folder("a"));

    // From a folder directly under the root to the root itself.
    ASSERT_TRUE(ui().dir->setPath("/tmp"));
    click(ui().cmdBack);
    EXPECT_EQ(ui().dir->path(), "/");
    EXPECT_EQ(ui().txtFullPath->text(), "/");

    ASSERT_TRUE(ui().dir->setPath("/"));
    // Serves as a marker: listing a folder would put its path in the box and wipe out this text.
    ui().txtFullPath->setText("typed");
    click(ui().cmdBack);
    EXPECT_EQ(ui().dir->path(), "/");
    // Nothing was relisted.
    EXPECT_EQ(ui().txtFullPath->text(), "typed");
}

TEST_F(NavigationTest, StoreAndRecallABookmark)
{
    makeFolder("pics");
    makeFolder("other");
    // One more than the 18 boxes, so the listing needs a second page and the 18 filled boxes after
    // a recall are a full first page.
    writePictures(folder("pics"), 19);
    setting("MofPath", folder("pics"));
    open();
    click(ui().page[1]);

    click(ui().cmdMemory[2]);
    // Read while the window is still open: a bookmark is stored on the click, not on closing.
    EXPECT_EQ(stored("Mof2"), folder("pics"));
    EXPECT_EQ(ui().cmdRead[2]->toolTip(), folder("pics"));
    EXPECT_EQ(ui().Toolbar1->button(BrowserToolbar1Button::FirstRecall + 2)->toolTip(), folder("pics"));

    // From the panel's button.
    ASSERT_TRUE(ui().dir->setPath(folder("other")));
    click(ui().cmdRead[2]);
    EXPECT_EQ(ui().dir->path(), folder("pics"));
    EXPECT_EQ(w->model().page(), 1);
    EXPECT_EQ(filledBoxes(), 18);

    // From the toolbar's button.
    ASSERT_TRUE(ui().dir->setPath(folder("other")));
    clickToolbar1(BrowserToolbar1Button::FirstRecall + 2);
    EXPECT_EQ(ui().dir->path(), folder("pics"));
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST_F(NavigationTest, RecallingAnEmptySlotDoesNothing)
{
    open();
    const QString before = ui().dir->path();
    click(ui().cmdRead[4]);
    clickToolbar1(BrowserToolbar1Button::FirstRecall + 4);
    EXPECT_EQ(ui().dir->path(), before);
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST_F(NavigationTest, RecallingADeletedFolderSaysSoAndKeepsTheSlot)
{
    makeFolder("gone");
    setting("MofPath", folder("gone"));
    open();
    click(ui().cmdMemory[0]);
    // Moves away before the folder is deleted, so the recall has to find a folder that is no
    // longer there.
    ASSERT_TRUE(ui().dir->setPath(pics.path()));
    ASSERT_TRUE(QDir(folder("gone")).removeRecursively());

    click(ui().cmdRead[0]);
    // Must hold before messages[0] is read, so it is an ASSERT.
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    const MessageRequest& m = t.dialogs.messages[0];
    EXPECT_EQ(m.title, "Pictana");
    EXPECT_EQ(m.text, "指定したパスが見つかりません。\n記憶された後に何らかの変更があったと思われます。\n");
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
    EXPECT_EQ(stored("Mof0"), folder("gone"));
    EXPECT_EQ(ui().dir->path(), pics.path());
}

TEST_F(NavigationTest, ADriveThatIsNotReadyAsksRetryOrCancelAndCancelReturnsToTheProgramsDrive)
{
    makeFolder("here");
    setting("MofPath", folder("here"));
    open();
    // One answer is used per message. Retry finds the drive still not ready and asks again, then
    // Cancel ends it, which makes two messages.
    t.dialogs.messageAnswers = {MsgAnswer::Retry, MsgAnswer::Cancel};
    const QString gone = pics.path() + "/unmounted";
    ui().drv->addItem(gone, gone);
    // Selecting the added entry sets off the drive change, and both questions have been answered
    // when this returns.
    ui().drv->setCurrentIndex(ui().drv->count() - 1);

    ASSERT_EQ(t.dialogs.messages.size(), 2u);
    for (const MessageRequest& m : t.dialogs.messages) {
        EXPECT_EQ(m.title, " Pictana");
        EXPECT_EQ(m.text, gone + "/ にアクセスできません。\nデバイスの準備ができていません。");
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_EQ(m.buttons, MsgButtons::RetryCancel);
    }
    // Cancel moves only the drive list, to the volume holding the program folder; the folder list
    // stays where it was.
    EXPECT_EQ(ui().drv->drive(), QStorageInfo(t.programFolder()).rootPath());
    EXPECT_EQ(ui().dir->path(), folder("here"));
}

TEST_F(NavigationTest, DrivesAreTheMountedVolumes)
{
    open();
    EXPECT_EQ(ui().drv->drive(), QStorageInfo(ui().dir->path()).rootPath());
    EXPECT_GE(ui().drv->findData(QStringLiteral("/")), 0);
    // The longest root wins, and it must end at a folder boundary. "/media/usb" holds
    // "/media/usb/pics" but not "/media/usb2", which falls back to "/" on the next line.
    EXPECT_EQ(DriveListBox::rootHolding("/media/usb/pics", {"/", "/media/usb", "/media/usb2"}), "/media/usb");
    EXPECT_EQ(DriveListBox::rootHolding("/media/usb2", {"/", "/media/usb"}), "/");
    EXPECT_EQ(DriveListBox::rootHolding("relative/path", {"/"}), "");
}

// The desktop folder as the user's folder settings name it.
class DesktopTest : public NavigationTest {
protected:
    QTemporaryDir config;
    // Saved as the fixture is constructed, before a test can change the variable.
    QByteArray savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    void pointDesktopAt(const QString& desktop)
    {
        QFile dirs(config.filePath("user-dirs.dirs"));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DESKTOP_DIR=\"" + desktop.toUtf8() + "\"\n");
        // Closing flushes the text to disk, so that QStandardPaths finds it in the lookup below.
        dirs.close();
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), desktop);
    }
    void TearDown() override
    {
        // A null array means the variable was not set, an empty one that it was set to nothing.
        // The environment is shared by the whole process, so later tests would otherwise inherit
        // the temporary folder.
        if (savedConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfigHome);
    }
};

TEST_F(DesktopTest, TheDesktopButtonOpensTheDesktopFolder)
{
    makeFolder("デスクトップ");
    writePictures(folder("デスクトップ"), 4);
    pointDesktopAt(folder("デスクトップ"));
    open();
    clickToolbar1(BrowserToolbar1Button::Desktop);
    EXPECT_EQ(ui().dir->path(), folder("デスクトップ"));
    EXPECT_EQ(filledBoxes(), 4);
}

TEST_F(DesktopTest, TheDesktopButtonListsTheFolderOnce)
{
    makeFolder("デスクトップ");
    writePictures(folder("デスクトップ"), 4);
    pointDesktopAt(folder("デスクトップ"));
    open();
    // The counter lives in this test's frame, so the connection ends with it (`counting`), not
    // with the window the fixture closes later.
    int listings = 0;
    const QObject counting;
    QObject::connect(w, &frmMain::folderListed, &counting, [&] { ++listings; });
    clickToolbar1(5);
    EXPECT_EQ(listings, 1);
    clickToolbar1(5); // already there: listed again, once
    EXPECT_EQ(listings, 2);
    EXPECT_EQ(filledBoxes(), 4);
}

TEST_F(DesktopTest, WithoutADesktopFolderTheBrowserStaysPut)
{
    // The setting names a folder that is never created, so the desktop has a path but nothing to
    // open.
    pointDesktopAt(folder("no desktop"));
    open();
    const QString before = ui().dir->path();
    clickToolbar1(BrowserToolbar1Button::Desktop);
    EXPECT_EQ(ui().dir->path(), before);
    EXPECT_TRUE(t.dialogs.messages.empty());
}

} // namespace
