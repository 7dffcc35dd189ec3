// Files and folders dragged from a file manager onto the browser and the editor's windows.
#include "frmMain_fixture.h"

#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"

#include <QApplication>
#include <QPushButton>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// Drags `path` onto `widget` as a file manager does and drops it there; the drop is handled once
// the drag has ended. False when the window refused the drag.
bool dropOnto(QWidget* widget, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    data.setText(path);
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

class Drops : public BrowserTest {
protected:
    QTemporaryDir other;
    QString otherFile(const QString& name) const { return QDir(other.path()).filePath(name); }

    // The browser on the program's folder of 3 pictures, another folder of 40 (p039.bmp on page 3).
    void SetUp() override
    {
        writePictures(t.programFolder(), 3);
        writePictures(other.path(), 40);
        open();
    }
    // Whether the browser shows `folder` at `page`, with picture `picture` in box `box`.
    void expectShown(const QString& folder, int page, int box = -1, int picture = -1) const
    {
        EXPECT_EQ(ui().dir->path(), folder);
        EXPECT_EQ(ui().txtFullPath->text(), folder);
        EXPECT_EQ(w->model().page(), page);
        EXPECT_EQ(ui().pageN[0]->text(), QString::number(page));
        if (box >= 0) {
            EXPECT_EQ(shownPicture(*ui().pctMain[size_t(box)]), picture);
            EXPECT_EQ(w->model().selectedBox(), box);
        }
    }
    void openInEditor(int box)
    {
        pressBox(box);
        ui().mnuEdit->trigger();
        ASSERT_NE(app->loaded<frmTool>(), nullptr);
        t.dialogs.messages.clear();
    }
    frmTool& tool() const { return *app->loaded<frmTool>(); }
    frmPaint& canvas() const { return *app->loaded<frmPaint>(); }
};

} // namespace

TEST_F(Drops, APictureDroppedOnTheBrowserShowsItsFolderAtItsPage)
{
    std::vector<int> drawn; // the pages drawn, one drawing for a drop: the picture's page
    int listings = 0;       // and one listing of its folder
    const QObject counting;
    QObject::connect(w, &frmMain::pageDrawn, &counting, [&](int page) { drawn.push_back(page); });
    QObject::connect(w, &frmMain::folderListed, &counting, [&] { ++listings; });
    // Wherever on the window it lands: a thumbnail, the path box, the window itself.
    for (QWidget* target : std::vector<QWidget*>{ui().pctMain[4], ui().txtFullPath, w}) {
        drawn.clear();
        listings = 0;
        ASSERT_TRUE(dropOnto(target, otherFile("p039.bmp")));
        EXPECT_EQ(drawn, std::vector<int>{3});
        EXPECT_EQ(listings, 1);
        expectShown(other.path(), 3, 3, 39);
        EXPECT_EQ(app->loaded<frmTool>(), nullptr); // shown, not opened
        EXPECT_TRUE(t.dialogs.messages.empty());
        ui().dir->setPath(t.programFolder()); // back, for the next drop
    }
    // A picture the type filter hides is shown with both types listed, its folder listed once.
    writePictures(other.path(), 1, QStringLiteral("png"));
    clickTb(TbButton::Bmp);
    drawn.clear();
    listings = 0;
    ASSERT_TRUE(dropOnto(w, otherFile("p000.png")));
    EXPECT_EQ(drawn, std::vector<int>{w->model().page()});
    EXPECT_EQ(listings, 1);
    EXPECT_TRUE(ui().tb->button(TbButton::AllTypes)->isChecked());
    EXPECT_EQ(ui().dir->path(), other.path());
    const int index = (w->model().page() - 1) * kBoxesPerPage + w->model().selectedBox();
    EXPECT_EQ(w->model().names().value(index), "p000.png");
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST_F(Drops, AFolderDroppedOnTheBrowserOpensThatFolder)
{
    ASSERT_TRUE(dropOnto(ui().pctMain[0], other.path()));
    expectShown(other.path(), 1);
    EXPECT_EQ(shownPicture(*ui().pctMain[0]), 0);
    EXPECT_EQ(ui().allpage->text(), "3");
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST_F(Drops, AFileThatIsNoAcceptablePictureIsSaidAsOnTheCommandLineAndNothingMoves)
{
    ASSERT_TRUE(PictureFiles::WriteFile(otherFile("notes.txt"), "text"));
    ASSERT_TRUE(PictureFiles::WriteFile(otherFile("wide.bmp"),
                                        PictureFiles::BmpBytes(PictureFiles::StripePicture(4, 75, 94), PictureFiles::BmpForm::Bits24)));
    // Its header says 74 x 94; no pixels follow.
    ASSERT_TRUE(PictureFiles::WriteFile(otherFile("cut.png"), PictureFiles::PngHeaderBytes(74, 94)));
    for (const char* name : {"notes.txt", "wide.bmp", "cut.png"}) {
        SCOPED_TRACE(name);
        t.dialogs.messages.clear();
        ASSERT_TRUE(dropOnto(ui().pctMain[0], otherFile(name)));
        ASSERT_EQ(t.dialogs.messages.size(), 1u);
        EXPECT_EQ(t.dialogs.messages[0].text, "74×94のBMPまたはPNG画像ではないため、編集できません。\n" + otherFile(name));
        EXPECT_EQ(t.dialogs.messages[0].title, "Pictana");
        expectShown(t.programFolder(), 1);
    }
    t.dialogs.messages.clear();
    const QString gone = otherFile("gone.bmp");
    ASSERT_TRUE(dropOnto(w, gone));
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.dialogs.messages[0].text, "指定されたフォルダまたはファイルが見つかりません。\n" + gone);
}

TEST_F(Drops, ADragHoldingNoFileIsRefused)
{
    QMimeData data;
    data.setText("p001.bmp");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ui().pctMain[0], &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(Drops, APictureDroppedOnTheCanvasOrTheToolWindowOpensInTheEditor)
{
    openInEditor(0);
    const std::function<QWidget*()> targets[] = {
        [this] { return canvas().controls().pctPaint; },
        [this] { return tool().controls().pctView; },
        [this] { return static_cast<QWidget*>(&tool()); },
    };
    std::vector<int> drawn;
    const QObject counting;
    QObject::connect(w, &frmMain::pageDrawn, &counting, [&](int page) { drawn.push_back(page); });
    int picture = 10;
    for (const auto& target : targets) {
        const QString name = QStringLiteral("p0%1.bmp").arg(picture);
        drawn.clear();
        ASSERT_TRUE(dropOnto(target(), otherFile(name)));
        EXPECT_EQ(drawn, std::vector<int>{1}) << "the picture's page alone is drawn";
        EXPECT_EQ(canvas().windowTitle(), otherFile(name));
        EXPECT_EQ(shownPicture(*tool().controls().pctView), picture);
        // The browser went along, minimised, to the picture's folder and page.
        expectShown(other.path(), 1, picture, picture);
        EXPECT_TRUE(w->isMinimized());
        EXPECT_TRUE(t.dialogs.messages.empty());
        ++picture;
    }
    // As from its thumbnail, the editor got the picture as the page draws it, background repainted.
    EXPECT_EQ(tool().session().view(), ui().pctMain[12]->surface());
}

TEST_F(Drops, APictureDroppedOnTheEditorAsksFirstAboutUnsavedChanges)
{
    openInEditor(1);
    QTest::mouseClick(tool().controls().cmdScroll[0], Qt::LeftButton); // a change
    const Surface changed = tool().session().view();
    const QString first = t.programFolder() + "/p001.bmp";

    t.dialogs.messageAnswers = {MsgAnswer::Cancel};
    ASSERT_TRUE(dropOnto(canvas().controls().pctPaint, otherFile("p020.bmp")));
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.dialogs.messages[0].text, "p001.bmp への変更を保存しますか？");
    EXPECT_EQ(canvas().windowTitle(), first); // kept, and the browser did not move
    EXPECT_EQ(tool().session().view(), changed);
    expectShown(t.programFolder(), 1);

    t.dialogs.messages.clear();
    t.dialogs.messageAnswers = {MsgAnswer::No};
    ASSERT_TRUE(dropOnto(canvas().controls().pctPaint, otherFile("p020.bmp")));
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    EXPECT_EQ(canvas().windowTitle(), otherFile("p020.bmp"));
    EXPECT_EQ(shownPicture(*tool().controls().pctView), 20);
    expectShown(other.path(), 2, 2, 20);
}

TEST_F(Drops, AFileThatIsNoAcceptablePictureDroppedOnTheEditorIsSaidAndTheEditorKeepsItsPicture)
{
    openInEditor(2);
    const Surface before = tool().session().view();
    ASSERT_TRUE(PictureFiles::WriteFile(otherFile("notes.txt"), "text"));
    ASSERT_TRUE(dropOnto(&tool(), otherFile("notes.txt")));
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.dialogs.messages[0].text, "74×94のBMPまたはPNG画像ではないため、編集できません。\n" + otherFile("notes.txt"));
    EXPECT_EQ(tool().session().view(), before);
    EXPECT_EQ(canvas().windowTitle(), t.programFolder() + "/p002.bmp");
}

TEST_F(Drops, AFolderDroppedOnTheEditorOpensInTheBrowser)
{
    openInEditor(0);
    ASSERT_TRUE(dropOnto(canvas().controls().pctPaint, other.path()));
    expectShown(other.path(), 1);
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(canvas().windowTitle(), t.programFolder() + "/p000.bmp");
}
