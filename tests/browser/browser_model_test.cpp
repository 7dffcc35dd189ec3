/*
 * Checks how a picture list is cut into pages of 18 and how the page, the selected box and the
 * repaint mode answer to changes. Each test builds its own BrowserModel, feeds it generated names
 * and reads the results back. Names go in first, since the page asked for is limited by the page
 * count they give.
 */
#include "browser/BrowserModel.h"

#include <gtest/gtest.h>

namespace {

// The number is padded to at least three digits, so Names(3) gives p000.bmp to p002.bmp, while
// Names(20000) runs on to p19999.bmp.
QList<QByteArray> Names(int count)
{
    QList<QByteArray> names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("p%1.bmp").arg(i, 3, 10, QLatin1Char('0')).toUtf8());
    return names;
}

TEST(BrowserModel, StartsOnPageOneOfAnEmptyListWithNothingSelected)
{
    const BrowserModel model;
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(model.page(), 1);
    EXPECT_EQ(model.pageCount(), 1);
    EXPECT_EQ(model.pageSpan(), -1);
    EXPECT_EQ(model.selectedBox(), -1);
    EXPECT_TRUE(model.selectedName().isEmpty());
    EXPECT_EQ(model.mode(), 0);
}

struct TurnCase {
    int pictures;
    int goTo;
    int page; // where it lands, limited to 1 ... page count
    int firstIndex; // the picture in box 0, -1 for an empty page
};

class PageTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(PageTurns, APageIsKeptBetweenOneAndThePageCount)
{
    const TurnCase& c = GetParam();
    BrowserModel model;
    model.setNames(Names(c.pictures));
    model.setPage(c.goTo);
    EXPECT_EQ(model.page(), c.page);
    const QList<QByteArray> shown = model.pageNames();
    // QList's value(0) gives an empty QByteArray when the page shows nothing, so an empty page
    // needs no branch of its own.
    EXPECT_EQ(shown.value(0), c.firstIndex < 0 ? QByteArray() : Names(c.pictures)[c.firstIndex]);
    // The span is the index of the last filled box: 17 on a full page, -1 on an empty one.
    EXPECT_EQ(int(shown.size()), model.pageSpan() + 1);
}

// The page count is count / 18 + 1, so 18 pictures have an empty second page. For 20000 it is 1111
// + 1 = 1112, and that page begins at picture 1111 * 18 = 19998.
INSTANTIATE_TEST_SUITE_P(Pages, PageTurns,
                         ::testing::Values(TurnCase{19, 2, 2, 18}, TurnCase{19, 3, 2, 18}, TurnCase{19, 0, 1, 0},
                                           TurnCase{18, 2, 2, -1}, TurnCase{0, 5, 1, -1},
                                           TurnCase{20000, 1112, 1112, 19998}, TurnCase{20000, 9999, 1112, 19998}));

TEST(BrowserModel, ANewListingShowsPageOneAndAListingAgainKeepsThePageItCan)
{
    BrowserModel model;
    model.setNames(Names(100)); // 6 pages
    model.setPage(4);
    // 90 / 18 + 1 is 6, the last of these pages being empty.
    model.relist(Names(90)); // still 6 pages
    EXPECT_EQ(model.page(), 4);
    model.relist(Names(40)); // 3 pages
    EXPECT_EQ(model.page(), 3);
    model.setNames(Names(100));
    EXPECT_EQ(model.page(), 1);
}

TEST(BrowserModel, TheSelectionNamesWhatItsBoxShows)
{
    BrowserModel model;
    model.setNames(Names(3));
    model.setBoxName(0, "p000.bmp");
    model.setBoxName(2, "p002.bmp");
    model.selectBox(2);
    EXPECT_EQ(model.selectedName(), "p002.bmp");
    model.selectBox(1); // a box left unused: no name
    EXPECT_TRUE(model.selectedName().isEmpty());
    model.selectBox(0);
    // Clearing the boxes drops their names but leaves the selected box as it was, so the name is
    // empty while the index stays 0.
    model.clearBoxes();
    EXPECT_TRUE(model.selectedName().isEmpty());
    EXPECT_EQ(model.selectedBox(), 0);
}

TEST(BrowserModel, TheBackgroundToggleGivesTheRepaintMode)
{
    BrowserModel model;
    model.setWholeBackground(false);
    EXPECT_EQ(model.mode(), 1);
    model.setWholeBackground(true);
    EXPECT_EQ(model.mode(), 0);
    model.setBackColor(ColorRef(0x848200));
    EXPECT_EQ(model.backColor(), ColorRef(0x848200));
}

} // namespace
