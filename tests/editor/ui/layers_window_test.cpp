/*
 * Clicks on the real layers window with synthetic mouse events and checks which element carries
 * the highlight. Each test starts from a freshly started application with the window loaded and
 * shown. The clicks go to the frames, boxes and pictures, and highlighted() then reduces the
 * background colours of the window and its four slots to one number to compare.
 */
#include "TestApp.h"
#include "editor/ui/frmRayer.h"
#include "platform/ui/PictureBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QTest>

namespace {

const QColor kHighlight(170, 17, 17);

class LayersWindow : public ::testing::Test {
protected:
    // Members initialise in the order they stand, so the application has started before the window
    // is loaded from it.
    TestApp t;
    App& app = t.start();
    frmRayer& w = app.load<frmRayer>();

    void SetUp() override { w.show(); }

    QColor background(QWidget* widget) { return widget->palette().color(QPalette::Window); }
    // Which element carries the highlight: -1 the window, 0..3 a slot; every other one is plain.
    int highlighted()
    {
        // -2 means no highlight at all and -3 more than one: with the window and slot 1 both
        // marked, found goes from -1 to -3.
        int found = -2;
        if (background(&w) == kHighlight)
            found = -1;
        for (int i = 0; i < 4; ++i) {
            if (background(w.controls().Frame1[size_t(i)]) == kHighlight)
                found = found == -2 ? i : -3;
            else
                EXPECT_EQ(background(w.controls().Frame1[size_t(i)]), QApplication::palette().color(QPalette::Button));
        }
        if (found != -1)
            EXPECT_EQ(background(&w), QApplication::palette().color(QPalette::Button));
        return found;
    }
    // The point has to hit bare frame, because a click on a picture or a box moves no highlight.
    void clickFrame(int i) { QTest::mouseClick(w.controls().Frame1[size_t(i)], Qt::LeftButton, {}, QPoint(12, 100)); }
};

} // namespace

TEST_F(LayersWindow, OpensWithTheWindowHighlightedAndFourSlotsStackedFromTheBottom)
{
    EXPECT_EQ(w.windowTitle(), "レイヤー");
    EXPECT_EQ(highlighted(), -1);
    // A larger y is lower on the screen, so slot 0 is the bottom one.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(w.controls().Frame1[size_t(i)]->y(), w.controls().Frame1[size_t(i + 1)]->y());
    EXPECT_EQ(w.controls().pctRayer[0]->size(), QSize(74, 94));
    EXPECT_TRUE(w.controls().chkVisible[0]->isCheckable());
}

TEST_F(LayersWindow, AFrameClickMovesTheHighlightToThatSlotAndTheFreeAreaTakesItBack)
{
    clickFrame(2);
    EXPECT_EQ(highlighted(), 2);
    clickFrame(0);
    EXPECT_EQ(highlighted(), 0);
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(3, w.height() - 3));
    EXPECT_EQ(highlighted(), -1);
}

TEST_F(LayersWindow, TickingABoxOrClickingAPictureMovesNoHighlight)
{
    // Slot 1 is highlighted first, so a highlight wrongly moved by the clicks on slots 2 and 3
    // would show.
    clickFrame(1);
    QTest::mouseClick(w.controls().chkEnabled[1], Qt::LeftButton);
    EXPECT_TRUE(w.controls().chkEnabled[1]->isChecked());
    QTest::mouseClick(w.controls().chkVisible[3], Qt::LeftButton);
    EXPECT_TRUE(w.controls().chkVisible[3]->isChecked());
    EXPECT_FALSE(w.controls().chkVisible[1]->isChecked());
    QTest::mouseClick(w.controls().pctRayer[2], Qt::LeftButton);
    EXPECT_EQ(highlighted(), 1);
}
