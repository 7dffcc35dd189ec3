#include "frmMain_fixture.h"

#include "TestFiles.h"
#include "browser/FolderWatch.h"
#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"
#include "imaging/BytePath.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>

#include <cstdio>
#include <functional>

namespace {

// The browser on its folder while other programs (and its own editor) change the folder's files.
class FollowTest : public BrowserTest {
protected:
    int listings = 0;
    // The counter's connection ends with the test (`counting`), not with the window.
    QObject counting;

    frmMain& openCounting()
    {
        open();
        QObject::connect(w, &frmMain::folderListed, &counting, [this] { ++listings; });
        return *w;
    }
    QString file(int i, const QString& ext = QStringLiteral("bmp")) const
    {
        return t.programFolder() + QStringLiteral("/p%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(ext);
    }
    // Waits until box k shows picture i (-1: none), as the browser draws it again on its own.
    bool waitForBox(int k, int i) const
    {
        return QTest::qWaitFor([&] { return shownPicture(*ui().pctMain[size_t(k)]) == i; }, 10000);
    }
    // Lets a settling time pass twice over, for any change still on its way.
    static void letSettle() { QTest::qWait(2 * FolderWatch::kSettleMs); }
};

TEST_F(FollowTest, PicturesAddedRemovedOrRewrittenInPlaceAreDrawnAgain)
{
    writePictures(t.programFolder(), 3);
    openCounting();
    ui().txtFullPath->setText(QStringLiteral("/being/typed"));

    writePicture(file(3), 3);
    ASSERT_TRUE(waitForBox(3, 3));
    EXPECT_EQ(ui().pctMain[3]->toolTip(), "p003.bmp");

    ASSERT_TRUE(QFile::remove(file(0)));
    ASSERT_TRUE(waitForBox(0, 1));
    EXPECT_EQ(w->model().count(), 3);
    EXPECT_EQ(shownPicture(*ui().pctMain[3]), -1);

    // Rewritten where it is, not replaced by a new file.
    QFile same(file(1));
    ASSERT_TRUE(same.open(QIODevice::WriteOnly | QIODevice::Truncate));
    same.write(PictureFiles::BmpBytes(picture(9), PictureFiles::BmpForm::Bits24));
    same.close();
    ASSERT_TRUE(waitForBox(0, 9));

    EXPECT_EQ(ui().txtFullPath->text(), "/being/typed");
    EXPECT_TRUE(t.dialogs.messages.empty());
}

// While the thumbnail menu or a dialog is open the boxes stay as the user saw them (a command
// works on the box as the menu found it); the change is shown once it closes.
TEST_F(FollowTest, AChangeWaitsWhileAMenuOrADialogIsOpen)
{
    const struct {
        const char* what;
        std::function<QWidget*(frmMain&)> open;
    } cases[] = {
        {"the thumbnail menu", [](frmMain& w) {
             QMenu* menu = w.controls().mnuPopup1;
             menu->popup(w.mapToGlobal(QPoint(20, 20)));
             return static_cast<QWidget*>(menu);
         }},
        {"a dialog", [](frmMain& w) {
             auto* dialog = new QDialog(&w);
             dialog->setAttribute(Qt::WA_DeleteOnClose);
             dialog->setModal(true);
             dialog->show();
             return static_cast<QWidget*>(dialog);
         }},
    };
    writePictures(t.programFolder(), 3);
    openCounting();
    int i = 3;
    for (const auto& c : cases) {
        QWidget* open = c.open(*w);
        ASSERT_TRUE(QApplication::activePopupWidget() || QApplication::activeModalWidget()) << c.what;
        writePicture(file(i), i);
        letSettle();
        letSettle();
        EXPECT_EQ(shownPicture(*ui().pctMain[size_t(i)]), -1) << c.what << ": drawn while open";
        open->close();
        EXPECT_TRUE(waitForBox(i, i)) << c.what << ": not drawn once closed";
        ++i;
    }
}

TEST_F(FollowTest, ListingAgainKeepsThePageTheTypeFilterAndTheBackgroundColour)
{
    writePictures(t.programFolder(), 40);
    openCounting();
    clickTb(TbButton::Bmp);
    click(ui().page[1]);
    click(ui().page[1]);
    click(ui().DeffPic[1]);
    ASSERT_EQ(w->model().page(), 3);

    writePicture(file(40), 40);
    writePicture(file(41, QStringLiteral("png")), 41);
    ASSERT_TRUE(waitForBox(4, 40));
    EXPECT_EQ(w->model().count(), 41); // the PNG is not listed
    EXPECT_EQ(w->model().page(), 3);
    EXPECT_EQ(ui().pageN[0]->text(), "3");
    EXPECT_EQ(shownPicture(*ui().pctMain[0]), 36);
    EXPECT_EQ(ui().pctMain[0]->surface().pixel(0, 0), ColorRef(0x848200));
    EXPECT_TRUE(ui().tb->button(TbButton::Bmp)->isChecked());

    // Twenty pictures make two pages: the last of them is shown.
    for (int i = 20; i <= 40; ++i)
        ASSERT_TRUE(QFile::remove(file(i)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->model().count() == 20; }, 10000));
    ASSERT_TRUE(waitForBox(0, 18));
    EXPECT_EQ(w->model().page(), 2);
    EXPECT_EQ(ui().allpage->text(), "2");
    EXPECT_EQ(ui().pageN[0]->text(), "2");
    EXPECT_EQ(shownPicture(*ui().pctMain[1]), 19);
    EXPECT_EQ(ui().pctMain[1]->surface().pixel(0, 0), ColorRef(0x848200));
}

TEST_F(FollowTest, ACopyOfAThousandPicturesListsTheFolderAHandfulOfTimes)
{
    openCounting();
    const QByteArray bytes = PictureFiles::BmpBytes(picture(0), PictureFiles::BmpForm::Bits8);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(PictureFiles::WriteFile(file(i), bytes));
        // The browser hears of the files one by one, as a copy makes them.
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->model().count() == 1000; }, 20000));
    letSettle();
    EXPECT_GE(listings, 1);
    EXPECT_LE(listings, 5);
    EXPECT_EQ(ui().allpage->text(), "56");
}

TEST_F(FollowTest, AFolderLeftAloneIsNotListedAgain)
{
    writePictures(t.programFolder(), 20);
    openCounting();
    click(ui().page[1]); // reading the pictures again changes nothing on disk
    letSettle();
    EXPECT_EQ(listings, 0);
}

// Another program writing a file that is no picture, again and again, costs no listing.
TEST_F(FollowTest, AFileThatIsNoPictureCostsNoListing)
{
    writePictures(t.programFolder(), 20);
    openCounting();
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(WriteAll(t.programFolder() + "/log.txt", QByteArray::number(i)));
        QTest::qWait(100);
    }
    letSettle();
    EXPECT_EQ(listings, 0);
}

// A change that leaves the list and the page's files as they were (a picture on another page
// touched or replaced, a subfolder made) lists the folder again but draws nothing.
TEST_F(FollowTest, AListingThatFindsTheSamePicturesDrawsNothing)
{
    writePictures(t.programFolder(), 20);
    openCounting();
    int drawn = 0;
    QObject::connect(w, &frmMain::pageDrawn, &counting, [&] { ++drawn; });
    const struct {
        const char* what;
        std::function<bool()> change;
    } cases[] = {
        {"a picture on another page touched",
         [&] { return QFile::setPermissions(file(19), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup); }},
        {"a subfolder made", [&] { return QDir(t.programFolder()).mkdir("sub"); }},
        {"a picture on another page replaced by a rename", [&] {
             const QString copy = t.programFolder() + "/p018.tmp";
             return QFile::copy(file(18), copy) && std::rename(QFile::encodeName(copy), QFile::encodeName(file(18))) == 0;
         }},
    };
    for (const auto& c : cases) {
        const int before = listings;
        ASSERT_TRUE(c.change()) << c.what;
        ASSERT_TRUE(QTest::qWaitFor([&] { return listings > before; }, 10000)) << c.what;
        letSettle();
        EXPECT_EQ(drawn, 0) << c.what;
    }
    writePicture(file(5), 7); // on the page: drawn again
    ASSERT_TRUE(waitForBox(5, 7));
    EXPECT_EQ(drawn, 1);
}

TEST_F(FollowTest, AnotherFolderIsFollowedOnceItIsShown)
{
    const QTemporaryDir other;
    writePictures(t.programFolder(), 1);
    openCounting();
    ASSERT_TRUE(ui().dir->setPath(other.path()));
    listings = 0;
    writePicture(file(1), 1); // in the folder left
    writePicture(other.filePath("q.bmp"), 5);
    ASSERT_TRUE(waitForBox(0, 5));
    letSettle();
    EXPECT_EQ(listings, 1);
}

TEST_F(FollowTest, APictureTheEditorSavedIsShownWhenTheEditorCloses)
{
    writePictures(t.programFolder(), 2);
    openCounting();
    pressBox(1);
    ui().mnuEdit->trigger();
    frmTool* tool = app->loaded<frmTool>();
    frmPaint* canvas = app->loaded<frmPaint>();
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(canvas, nullptr);
    // A dot of the pen (black) at picture pixel (5, 5), then the editor's save over the file.
    PictureBox* paint = canvas->controls().pctPaint;
    const int zoom = canvas->Magnification();
    const QPoint at(5 * zoom + zoom / 2, 5 * zoom + zoom / 2);
    QTest::mousePress(paint, Qt::LeftButton, {}, at);
    QTest::mouseRelease(paint, Qt::LeftButton, {}, at);
    tool->controls().mnuSave->trigger();
    app->unload<frmTool>();

    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().pctMain[1]->surface().pixel(5, 5) == kBlack; }, 10000));
    EXPECT_EQ(shownPicture(*ui().pctMain[1]), 1);
    EXPECT_EQ(ui().pctMain[0]->surface().pixel(5, 5), ColorRef(0xC5C3C5));
}

TEST_F(FollowTest, ASubfolderMadeOrRemovedShowsInTheFolderList)
{
    openCounting();
    const auto listed = [this](const QString& name) {
        for (int i = 0; i < ui().dir->count(); ++i)
            if (ShownName(DirListBox::entryFolder(ui().dir->item(i))) == t.programFolder() + "/" + name)
                return true;
        return false;
    };
    ASSERT_TRUE(QDir(t.programFolder()).mkdir("新しい"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed("新しい"); }, 10000));
    EXPECT_EQ(ShownName(DirListBox::entryFolder(ui().dir->currentItem())), t.programFolder());
    ASSERT_TRUE(QDir(t.programFolder()).rmdir("新しい"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listed("新しい"); }, 10000));
    EXPECT_EQ(ui().dir->path(), t.programFolder());
}

// A change in the folder, with or without a new subfolder, leaves the entry the user has
// highlighted with a single click (which opens nothing) where it is.
TEST_F(FollowTest, AFolderChangeKeepsTheEntryTheUserHighlighted)
{
    ASSERT_TRUE(QDir(t.programFolder()).mkdir("x"));
    ASSERT_TRUE(QDir(t.programFolder()).mkdir("y"));
    openCounting();
    const auto entry = [this](const QString& name) -> QListWidgetItem* {
        for (int i = 0; i < ui().dir->count(); ++i)
            if (ShownName(DirListBox::entryFolder(ui().dir->item(i))) == t.programFolder() + "/" + name)
                return ui().dir->item(i);
        return nullptr;
    };
    QListWidgetItem* y = entry("y");
    ASSERT_NE(y, nullptr);
    QTest::mouseClick(ui().dir->viewport(), Qt::LeftButton, {}, ui().dir->visualItemRect(y).center());
    ASSERT_EQ(ui().dir->currentItem(), y);

    writePicture(file(1), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listings > 0; }, 10000));
    EXPECT_EQ(ui().dir->currentItem(), y) << "the same subfolders are not filled in again";
    ASSERT_TRUE(QDir(t.programFolder()).mkdir("z"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry("z") != nullptr; }, 10000));
    ASSERT_NE(ui().dir->currentItem(), nullptr);
    EXPECT_EQ(ShownName(DirListBox::entryFolder(ui().dir->currentItem())), t.programFolder() + "/y");
    EXPECT_EQ(ui().dir->path(), t.programFolder());
}

struct GoneCase {
    const char* name;
    bool (*makeGo)(const QString& a); // makes a/b/c go, and with it the shown a/b/c
    QString shownAfter;               // relative to the pictures' folder
};

class GoneFolderTest : public FollowTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneFolderTest, AShownFolderThatGoesLeavesTheBrowserOnTheNearestFolderAboveIt)
{
    const GoneCase& c = GetParam();
    const QTemporaryDir pics;
    ASSERT_TRUE(QDir(pics.path()).mkpath("a/b/c"));
    writePictures(pics.filePath("a"), 2);
    writePictures(pics.filePath("a/b"), 2);
    writePictures(pics.filePath("a/b/c"), 20);
    setting("MofPath", pics.filePath("a/b/c"));
    openCounting();
    click(ui().page[1]);
    ASSERT_TRUE(c.makeGo(pics.filePath("a")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().dir->path() == pics.filePath(c.shownAfter); }, 10000));
    EXPECT_EQ(ui().txtFullPath->text(), pics.filePath(c.shownAfter));
    EXPECT_EQ(w->model().count(), 2);
    EXPECT_EQ(w->model().page(), 1);
    EXPECT_EQ(shownPicture(*ui().pctMain[1]), 1);
    EXPECT_TRUE(t.dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Going, GoneFolderTest,
    ::testing::Values(
        GoneCase{"Deleted", [](const QString& a) { return QDir(a + "/b/c").removeRecursively(); }, "a/b"},
        GoneCase{"Renamed", [](const QString& a) { return QDir(a + "/b").rename("c", "c2"); }, "a/b"},
        GoneCase{"DeletedWithTheFolderAbove", [](const QString& a) { return QDir(a + "/b").removeRecursively(); }, "a"}),
    [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

} // namespace
