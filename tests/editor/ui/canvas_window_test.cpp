#include "EditorWindows.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

QPoint shown(QLabel* x, QLabel* y)
{
    return {x->text().toInt(), y->text().toInt()};
}

} // namespace

TEST_F(EditorWindows, APressShowsTheMappedPointAsCurrentAndStartPoint)
{
    struct Case {
        int zoomButton;
        QPointF at;
        QPoint picture;
    };
    const Case cases[] = {
        {ZoomButtonId(4), {295, 375}, {73, 93}}, // the canvas's last pixel at zoom 4
        {ZoomButtonId(4), {296, 0}, {74, 0}},    // one past the right edge, as only a captured drag reports
        {ZoomButtonId(6), {5, 11}, {0, 1}},      // zoom 6 divides the vertical position by 6 as well
        {ZoomButtonId(4), {-3, 40}, {0, 10}},    // three pixels left of the canvas: still column 0
        {ZoomButtonId(4), {-4, 40}, {-1, 10}},   // four pixels left: column -1, not clamped
        {ZoomButtonId(8), {591, 751}, {73, 93}},
    };
    frmTool& t = open();
    for (const Case& c : cases) {
        clickToolbar1(c.zoomButton);
        pressAt(canvas().controls().pctPaint, c.at);
        EXPECT_EQ(shown(t.controls().LocX, t.controls().LocY), c.picture) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(shown(t.controls().SlocX, t.controls().SlocY), c.picture);
        EXPECT_EQ(QPoint(t.session().state().StartX, t.session().state().StartY), c.picture);
    }
}

TEST_F(EditorWindows, HoveringShowsThePointerAsStartPointAndLeavesTheCurrentPointAlone)
{
    frmTool& t = open();
    pressAt(canvas().controls().pctPaint, {8, 12});
    ASSERT_EQ(shown(t.controls().LocX, t.controls().LocY), QPoint(2, 3));
    for (QPointF at : {QPointF(40, 80), QPointF(41.5, 82.5), QPointF(-4, 0)}) {
        moveOver(canvas().controls().pctPaint, at);
        const PicturePoint p = CanvasToPicture(float(at.x()), float(at.y()), 296);
        EXPECT_EQ(shown(t.controls().SlocX, t.controls().SlocY), QPoint(p.x, p.y));
        EXPECT_EQ(shown(t.controls().LocX, t.controls().LocY), QPoint(2, 3));
    }
    moveOver(canvas().controls().pctPaint, {100, 100}, Qt::LeftButton);
    EXPECT_EQ(shown(t.controls().SlocX, t.controls().SlocY), QPoint(25, 25));
}

TEST_F(EditorWindows, TheCanvasWindowHasNoCloseButtonAndShowsBarsOnlyWhenTooSmall)
{
    open();
    frmPaint& p = canvas();
    EXPECT_FALSE(p.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(p.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(p.minimumSize(), p.maximumSize());
    EXPECT_FALSE(p.controls().cmdKorner->isEnabled());
    EXPECT_EQ(p.controls().pctPaint->pos(), QPoint(0, 0));

    // A window made smaller than the canvas needs (as a small screen would) shows both bars, placed
    // from the window's outer size in twips.
    p.setFixedSize(250, 300);
    EXPECT_FALSE(p.controls().sclH->isHidden());
    EXPECT_FALSE(p.controls().sclV->isHidden());
    EXPECT_FALSE(p.controls().cmdKorner->isHidden());
    const int w = p.frameGeometry().width() * 15;
    const int h = p.frameGeometry().height() * 15;
    EXPECT_EQ(p.controls().sclV->geometry(), QRect((w - 360) / 15, 0, 16, (h - 615) / 15));
    EXPECT_EQ(p.controls().sclH->geometry(), QRect(0, (h - 585) / 15, (w - 390) / 15, 16));
    EXPECT_EQ(p.controls().cmdKorner->pos(), QPoint((w - 405) / 15, (h - 630) / 15));

    // Moving a bar scrolls nothing.
    const Surface before = canvasSurface();
    p.controls().sclH->setValue(2);
    p.controls().sclV->setValue(2);
    EXPECT_EQ(canvasSurface(), before);
    EXPECT_EQ(p.controls().pctPaint->pos(), QPoint(0, 0));
}
