/*
 * Drives the browser window's picture pages through its own controls and reads the results back
 * from its labels, boxes and model. A test writes numbered pictures into the program folder before
 * the window opens, because the list is taken at opening or by a toolbar button. Each picture's
 * number can be read from its drawn pixels, so a check tells which picture a box shows, not just
 * that it is filled. Page numbers count from 1, boxes and pictures from 0, with 18 boxes to a
 * page.
 */
#include "frmMain_fixture.h"

#include <QFile>
#include <QMenu>

namespace {

// One picture count with what both pages must show for it. pageCount is text because it is
// compared with the label, and filledOnPage2 stays 0 where there is no second page.
struct PagingCase {
    int pictures;
    const char* pageCount;
    int filledOnPage1;
    int filledOnPage2;
    // GoogleTest finds this through argument-dependent lookup and prints the picture count in a
    // failure instead of the raw bytes of the struct.
    friend void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.pictures << " pictures"; }
};

class PagingTest : public BrowserTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(PagingTest, PageCountAndBoxesOfBothPages)
{
    const PagingCase& c = GetParam();
    writePictures(t.programFolder(), c.pictures);
    open();
    EXPECT_EQ(ui().allpage->text(), c.pageCount);
    EXPECT_EQ(ui().pageN[0]->text(), "1");
    EXPECT_EQ(filledBoxes(), c.filledOnPage1);
    for (int k = 0; k < 18; ++k) {
        const PictureBox& box = *ui().pctMain[size_t(k)];
        EXPECT_EQ(shownPicture(box), k < c.filledOnPage1 ? k : -1) << "box " << k;
        // Box k shows picture k of the list, its file name as tooltip.
        EXPECT_EQ(box.toolTip(), k < c.filledOnPage1 ? QStringLiteral("p%1.bmp").arg(k, 3, 10, QLatin1Char('0'))
                                                     : QString());
    }

    click(ui().page[1]);
    // The page count is also the page expected after one press of the forward arrow: with "1" the
    // press stays on page 1, with "2" it reaches page 2.
    const int lastPage = QString::fromUtf8(c.pageCount).toInt();
    EXPECT_EQ(w->model().page(), lastPage);
    EXPECT_EQ(ui().pageN[0]->text(), QString::number(lastPage));
    // With 17 pictures page 1 keeps its 17 filled boxes; with 18 the second page exists but has
    // none.
    EXPECT_EQ(filledBoxes(), lastPage == 1 ? c.filledOnPage1 : c.filledOnPage2);
    if (lastPage == 2 && c.filledOnPage2 > 0)
        EXPECT_EQ(shownPicture(*ui().pctMain[0]), 18);
    // Boxes past the last picture must have been cleared of page 1. With 19 pictures this checks
    // boxes 1 to 17, with 18 all boxes, and with a single page the loop doesn't run.
    for (int k = c.filledOnPage2; k < 18 && lastPage == 2; ++k)
        EXPECT_EQ(ui().pctMain[size_t(k)]->surface().pixel(0, 0), kWhite) << "box " << k;
}

// The counts lie on both sides of a full page. The expected count is pictures / 18 + 1 in whole
// numbers: 17 gives 1, while 18 already gives 2, so a full page is followed by an empty one.
INSTANTIATE_TEST_SUITE_P(Pictures, PagingTest,
                         ::testing::Values(PagingCase{0, "1", 0, 0}, PagingCase{17, "1", 17, 0},
                                           PagingCase{18, "2", 18, 0}, PagingCase{19, "2", 18, 1}),
                         [](const ::testing::TestParamInfo<PagingCase>& info) {
                             // The name becomes part of the test's name, where GoogleTest takes
                             // only letters, digits and underscores, and it must differ from case
                             // to case.
                             return std::to_string(info.param.pictures) + "Pictures";
                         });

using PagesTest = BrowserTest;

TEST_F(PagesTest, ArrowsStopAtBothEndsAndRedrawThePage)
{
    writePictures(t.programFolder(), 19);
    open();
    click(ui().page[0]);
    EXPECT_EQ(w->model().page(), 1);
    EXPECT_EQ(ui().pageN[0]->text(), "1");
    EXPECT_EQ(filledBoxes(), 18);

    // Two presses with only two pages: the second one must leave the browser on page 2.
    click(ui().page[1]);
    click(ui().page[1]);
    EXPECT_EQ(w->model().page(), 2);
    EXPECT_EQ(ui().pageN[0]->text(), "2");
    EXPECT_EQ(shownPicture(*ui().pctMain[0]), 18);

    click(ui().page[0]);
    EXPECT_EQ(w->model().page(), 1);
    EXPECT_EQ(ui().pageN[0]->text(), "1");
    EXPECT_EQ(shownPicture(*ui().pctMain[17]), 17);
}

TEST_F(PagesTest, LeftPressOnAFilledBoxOpensTheMenuWithTheFileName)
{
    writePictures(t.programFolder(), 19);
    open();
    click(ui().page[1]);
    // Box 0 of page 2 holds picture 18, hence the name p018.bmp below, while selectedBox() counts
    // from the page's first box and stays 0.
    pressBox(0);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], "p018.bmp");
    EXPECT_EQ(w->model().selectedBox(), 0);
    ASSERT_EQ(ui().mnuPopup1->actions().size(), 5);
    EXPECT_EQ(ui().mnuEdit->text(), "画像を編集する");
    EXPECT_EQ(ui().mnuFileCopy->text(), "ファイルをコピーする");
    EXPECT_EQ(ui().mnuSaveAs->text(), "名前をつけて保存する");
    EXPECT_TRUE(ui().mnuPopup1->actions()[3]->isSeparator());
    EXPECT_EQ(ui().mnuPopup1->actions()[4], ui().mnuName);
}

TEST_F(PagesTest, OtherButtonsAndEmptyBoxesOpenNothing)
{
    writePictures(t.programFolder(), 3);
    open();
    pressBox(1, Qt::RightButton);
    pressBox(1, Qt::MiddleButton);
    // With three pictures boxes 0 to 2 are filled, so box 3 is the first empty one.
    pressBox(3);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(w->model().selectedBox(), -1);
}

TEST_F(PagesTest, AnAmpersandInAFileNameShowsAsItself)
{
    writePicture(t.programFolder() + "/a&b.bmp", 0);
    open();
    pressBox(0);
    ASSERT_EQ(popups.size(), 1u);
    // Qt takes a single ampersand in an action's text as a shortcut mark, and iconText() gives the
    // text without such marks. A name set unescaped would read "ab.bmp" here.
    EXPECT_EQ(ui().mnuName->iconText(), "a&b.bmp");
}

TEST_F(PagesTest, UpperToolbarRelistsByTypeAndShowsPageOne)
{
    writePictures(t.programFolder(), 19, QStringLiteral("bmp"));
    writePictures(t.programFolder(), 2, QStringLiteral("png"));
    open();
    EXPECT_EQ(w->model().count(), 21);
    click(ui().page[1]);
    ASSERT_EQ(w->model().page(), 2);

    // The press comes from page 2 on purpose: two PNG pictures fill only page 1, so keeping the
    // old page would show nothing.
    clickTb(TbButton::Png);
    EXPECT_EQ(w->model().count(), 2);
    EXPECT_EQ(w->model().page(), 1);
    EXPECT_EQ(ui().pageN[0]->text(), "1");
    EXPECT_EQ(ui().pctMain[1]->toolTip(), "p001.png");

    clickTb(TbButton::Bmp);
    EXPECT_EQ(w->model().count(), 19);
    EXPECT_TRUE(ui().tb->button(TbButton::Bmp)->isChecked());
    EXPECT_FALSE(ui().tb->button(TbButton::Png)->isChecked());
    // Pressing the pressed button keeps it pressed.
    clickTb(TbButton::Bmp);
    EXPECT_TRUE(ui().tb->button(TbButton::Bmp)->isChecked());

    // Even the save button relists and goes back to page 1.
    click(ui().page[1]);
    clickTb(TbButton::Save);
    EXPECT_EQ(w->model().page(), 1);
}

TEST_F(PagesTest, BackgroundToggleSetsTheModeOfTheRepaint)
{
    writePictures(t.programFolder(), 1);
    open();
    // Pressed: mode 0 repaints all of the background, the enclosed square too.
    const PictureBox& box = *ui().pctMain[0];
    EXPECT_EQ(box.surface().pixel(0, 0), ColorRef(0xC5C3C5));
    EXPECT_EQ(box.surface().pixel(37, 47), ColorRef(0xC5C3C5));
    // This pixel carries the picture's identity colour, which the background repaint must leave
    // alone.
    EXPECT_EQ(box.surface().pixel(27, 37), identity(0));

    clickTb(TbButton::WholeBackground);
    EXPECT_EQ(w->model().mode(), 1);
    EXPECT_EQ(box.surface().pixel(0, 0), ColorRef(0xC5C3C5));
    // The enclosed square keeps its white in mode 1, while the outer background at (0, 0) is still
    // repainted.
    EXPECT_EQ(box.surface().pixel(37, 47), kWhite);

    clickTb(TbButton::WholeBackground);
    EXPECT_EQ(w->model().mode(), 0);
    EXPECT_EQ(box.surface().pixel(37, 47), ColorRef(0xC5C3C5));
}

TEST_F(PagesTest, PngPicturesAreDrawnToo)
{
    writePictures(t.programFolder(), 2, QStringLiteral("png"));
    open();
    EXPECT_EQ(shownPicture(*ui().pctMain[1]), 1);
}

TEST_F(PagesTest, APictureThatVanishedSinceTheListingLeavesItsBoxWhiteAndUnused)
{
    writePictures(t.programFolder(), 3);
    open();
    ASSERT_TRUE(QFile::remove(t.programFolder() + "/p001.bmp"));
    click(ui().page[0]); // redraws page 1
    EXPECT_EQ(ui().pctMain[1]->surface().pixel(0, 0), kWhite);
    EXPECT_TRUE(ui().pctMain[1]->toolTip().isEmpty());
    // Box 2 still shows picture 2, so the redraw works from the old list: a fresh listing would
    // have moved p002.bmp up into box 1.
    EXPECT_EQ(shownPicture(*ui().pctMain[2]), 2);
    pressBox(1);
    EXPECT_TRUE(popups.empty());
}

// A damaged picture (its header passes but its pixels are cut short) is listed and its box shows
// as any picture that cannot be drawn: white, without a name, pressed in vain.
TEST_F(PagesTest, ADamagedPictureLeavesItsBoxWhiteAndUnused)
{
    writePictures(t.programFolder(), 3);
    const QByteArray bmp = PictureFiles::BmpBytes(picture(1), PictureFiles::BmpForm::Bits24);
    const QByteArray png = PictureFiles::PngBytes(picture(1));
    ASSERT_TRUE(PictureFiles::WriteFile(t.programFolder() + "/p001.bmp", bmp.left(100)));
    ASSERT_TRUE(PictureFiles::WriteFile(t.programFolder() + "/p002.png", png.chopped(png.size() / 2)));
    open();
    // Three BMP files and the added p002.png make four. The PNG comes after p002.bmp, so the
    // damaged pictures are in boxes 1 and 3.
    EXPECT_EQ(w->model().count(), 4);
    for (const int k : {1, 3}) {
        EXPECT_TRUE(ui().pctMain[size_t(k)]->surface() == Surface(74, 94, kWhite)) << k;
        EXPECT_TRUE(ui().pctMain[size_t(k)]->toolTip().isEmpty()) << k;
        pressBox(k);
        EXPECT_TRUE(popups.empty()) << k;
    }
    EXPECT_EQ(shownPicture(*ui().pctMain[2]), 2);
}

} // namespace
