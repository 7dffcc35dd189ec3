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

    // The bars scroll the canvas under the window, its pixels as they were, from its top-left
    // corner to its far edges, which then meet the bars.
    const Surface before = canvasSurface();
    QScrollBar* sclH = p.controls().sclH;
    QScrollBar* sclV = p.controls().sclV;
    sclH->setValue(sclH->maximum());
    sclV->setValue(sclV->maximum());
    EXPECT_EQ(canvasSurface(), before);
    EXPECT_EQ(p.controls().pctPaint->geometry().bottomRight() + QPoint(1, 1), QPoint(sclV->x(), sclH->y()));
    sclH->setValue(sclH->minimum());
    sclV->setValue(sclV->minimum());
    EXPECT_EQ(p.controls().pctPaint->pos(), QPoint(0, 0));

    // Made large enough again, the window hides the bars and shows the whole canvas from its corner.
    sclV->setValue(sclV->maximum());
    p.setFixedSize(p.controls().pctPaint->size() + QSize(40, 40));
    EXPECT_TRUE(sclH->isHidden());
    EXPECT_TRUE(sclV->isHidden());
    EXPECT_EQ(p.controls().pctPaint->pos(), QPoint(0, 0));
}

// On a small screen the canvas window stays inside it: under the tool window where it fits, else
// beside it, made as tall as the screen where it is taller, its vertical bar then showing.
TEST_F(EditorWindows, OnASmallScreenTheCanvasWindowStaysInsideBesideTheToolWindow)
{
    for (const QString name : {"1366x768", "1280x720"}) {
        const QScreen* screen = screenNamed(name);
        if (!screen)
            GTEST_SKIP() << "no screen " << name.toStdString();
        frmTool& t = openOn(*screen);
        frmPaint& p = canvas();
        const QRect area = screen->availableGeometry();
        const QRect toolFrame = t.frameGeometry();
        const QPoint under(toolFrame.left(), toolFrame.top() + toolFrame.height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.frameGeometry().topLeft() == under; }, 2000))
            << name.toStdString() << ": x4 fits under the tool window";
        const QPoint beside(toolFrame.left() + toolFrame.width(), toolFrame.top());
        const struct {
            int m;
            QRect frame;
            bool verticalBar;
        } zooms[] = {
            {6, {beside, QSize(470, 600)}, false},
            {8, {QPoint(beside.x(), area.top()), QSize(616, area.height())}, true},
            {4, {QPoint(beside.x(), area.top()), QSize(334, 404)}, false}, // it fits where it is
        };
        for (const auto& z : zooms) {
            clickToolbar1(ZoomButtonId(z.m));
            EXPECT_EQ(p.frameGeometry(), z.frame) << name.toStdString() << " x" << z.m;
            EXPECT_TRUE(area.contains(p.frameGeometry())) << name.toStdString() << " x" << z.m;
            EXPECT_EQ(p.Magnification(), z.m);
            EXPECT_EQ(p.controls().pctPaint->size(), QSize(74 * z.m, 94 * z.m));
            EXPECT_EQ(!p.controls().sclV->isHidden(), z.verticalBar) << name.toStdString() << " x" << z.m;
            EXPECT_TRUE(p.controls().sclH->isHidden()) << name.toStdString() << " x" << z.m;
        }
        // A tool button sets the same zoom again: the window stays where it is.
        clickToolbar1(ButtonId(Tool::Fill));
        EXPECT_EQ(p.frameGeometry(), zooms[2].frame);
        app.unload(t);
        flushDeletes();
    }
}
