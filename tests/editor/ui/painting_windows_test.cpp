/*
 * Works the editor's canvas, toolbars, sliders and colour fields with simulated input and checks
 * the picture, the labels and what is shown on screen. Strokes are judged against a second run:
 * paintedByEngine sends the same points straight to a CanvasPainter on a copy of the picture, and
 * both results must agree pixel for pixel. For that, the editor state has to be copied after the
 * tools are chosen and before the drag starts. Mouse positions are made from picture pixels at the
 * current zoom, so the zoom must be set before a drag. Tests that open several pictures unload the
 * editor in between, so that each starts with a new one.
 */
#include "EditorWindows.h"
#include "SurfaceChecks.h"
#include "ToolbarButtons.h"
#include "editor/CanvasPainter.h"
#include "editor/M_class_nise.h"

#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <vector>

namespace {

// Replays the same drag on a copy of the picture through the engine alone, for comparison.
class QuietHost : public PaintHost {
public:
    void RefreshCanvas(const PixelRect&) override {}
    void ShowCurrentPoint(PicturePoint) override {}
    void ShowStartPoint(PicturePoint) override {}
    void PickColor(ColorRef) override {}
};

// Takes the state by value, so painting cannot alter the caller's copy. The first point is the
// press, each later one a move, and the last is used again for the release, in the same order as
// dragOnCanvas. The list must not be empty.
Surface paintedByEngine(const Surface& picture, EditorState state, const std::vector<PicturePoint>& points)
{
    Surface view = picture;
    EditorBuffers buffers;
    // The buffers are made for 74 by 94 pixels, so the picture has to be of that size.
    CreateBuffers(buffers, view, 74, 94);
    QuietHost host;
    APIravlo library;
    CanvasPainter painter(view, buffers, state, library, host);
    // The 1 stands for the left button, which dragOnCanvas holds on the real widget.
    painter.MouseDown(1, points.front());
    for (size_t i = 1; i < points.size(); ++i)
        painter.MouseMove(1, points[i]);
    painter.MouseUp(1, points.back());
    return view;
}

// Collects the rectangles a widget is asked to repaint.
class PaintSpy : public QObject {
public:
    // Sees events from here on; Qt drops the filter when the spy is destroyed.
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The bounding box of the region is kept, so separate parts repainted by one event count
        // as a single rectangle around them.
        if (e->type() == QEvent::Paint)
            painted.push_back(static_cast<QPaintEvent*>(e)->region().boundingRect());
        // The event goes on to the widget, which still has to paint itself.
        return false;
    }
    std::vector<QRect> painted;
};

// What the screen shows of the widget now: its part of its window as painted so far. Unlike
// QWidget::grab, which paints the whole widget afresh, this keeps whatever a repaint missed.
QImage shownOnScreen(QWidget* w)
{
    QApplication::processEvents(); // the pending repaints reach the window
    // A widget's window has no handle until it is created, so the widget must be shown before this
    // is called.
    QWindow* window = w->window()->windowHandle();
    // The grab takes its position relative to the window, not to the widget.
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return window->screen()->grabWindow(window->winId(), at.x(), at.y(), w->width(), w->height()).toImage();
}

class PaintingWindows : public EditorWindows {
protected:
    PictureBox* canvasBox() { return canvas().controls().pctPaint; }
    int zoom() { return canvas().Magnification(); }
    // The canvas position of the middle of picture pixel p.
    QPoint at(PicturePoint p) { return {p.x * zoom() + zoom() / 2, p.y * zoom() + zoom() / 2}; }

    // A left-button drag on the real canvas widget, one mouse event at a time.
    void dragOnCanvas(const std::vector<PicturePoint>& points)
    {
        // Each pixel is hit in the middle of its magnified block: at zoom 4, pixel (10, 10)
        // becomes canvas position (42, 42), and 42 / 4 gives 10 again.
        QTest::mousePress(canvasBox(), Qt::LeftButton, {}, at(points.front()));
        for (size_t i = 1; i < points.size(); ++i)
            moveOver(canvasBox(), at(points[i]), Qt::LeftButton);
        QTest::mouseRelease(canvasBox(), Qt::LeftButton, {}, at(points.back()));
    }
    void clickToolbar2(int button) { QTest::mouseClick(ButtonWidget(*tool().controls().Toolbar2, button), Qt::LeftButton); }
    // QTest takes the null point, the default here, as the middle of the widget. A click at (0, 0)
    // therefore cannot be made with this helper.
    void click(QWidget* w, QPoint p = {}, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(w, b, {}, p); }
    QString text(int i) { return tool().controls().txtC[size_t(i)]->text(); }
    int slider(int i) { return tool().controls().hsC[size_t(i)]->value(); }
};

} // namespace

TEST_F(PaintingWindows, EveryToolAndShapePaintsThroughTheCanvasAsTheEngineDoes)
{
    struct Case {
        Tool tool;
        Shape shape;
        int size;
        BrushShape brush;
    };
    const Case cases[] = {
        {Tool::Pen, Shape::Freehand, 3, BrushShape::Round},
        {Tool::HuePen, Shape::Freehand, 2, BrushShape::Round},
        {Tool::Brighten, Shape::Freehand, 3, BrushShape::Square},
        {Tool::Darken, Shape::Freehand, 1, BrushShape::Round},
        {Tool::Pen, Shape::Line, 3, BrushShape::Square},
        {Tool::Pen, Shape::Rect, 1, BrushShape::Round},
        {Tool::HuePen, Shape::RectFilled, 1, BrushShape::Round},
        {Tool::Pen, Shape::Circle, 2, BrushShape::Round},
        {Tool::Brighten, Shape::CircleFilled, 1, BrushShape::Round},
        {Tool::Pen, Shape::Ellipse, 1, BrushShape::Round},
        {Tool::Darken, Shape::EllipseFilled, 1, BrushShape::Round},
        {Tool::Fill, Shape::Freehand, 1, BrushShape::Round},
    };
    // The steps grow to 8 pixels, so gaps between mouse events have to be filled. The last one
    // turns back from (44, 55) to (40, 50), so a shape has to shrink before it is finished.
    const std::vector<PicturePoint> drag{{30, 40}, {31, 42}, {36, 47}, {44, 55}, {40, 50}};
    // Twelve tool settings at three zooms make 36 strokes, each in a newly opened editor.
    for (int m : {4, 6, 8})
        for (const Case& c : cases) {
            Surface picture = patternPicture(int(c.tool) * 7 + int(c.shape));
            // The area covers columns 25 to 54 and rows 35 to 64, which holds every point of the
            // drag.
            picture.fillRect(QRect(25, 35, 30, 30), ColorRef::rgb(40, 90, 200)); // an area for the fill
            frmTool& t = open(picture);
            clickToolbar1(ZoomButtonId(m));
            clickToolbar1(ButtonId(c.tool));
            clickToolbar1(ButtonId(c.shape));
            clickToolbar2(BrushSizeButtonId(c.size));
            clickToolbar2(ButtonId(c.brush));
            // Slider 3 is the transparency and slider 1 the green value; both must reach the state
            // before it is copied.
            t.controls().hsC[3]->setValue(60);
            t.controls().hsC[1]->setValue(180);
            // Copied before the drag, so that the engine starts from the chosen settings and not
            // from what the stroke leaves behind.
            EditorState expectedState = t.session().state();
            dragOnCanvas(drag);
            const Surface expected = paintedByEngine(picture, expectedState, drag);
            // A stroke that changes nothing would make the comparison below meaningless.
            EXPECT_NE(expected, picture) << "tool " << int(c.tool) << " shape " << int(c.shape);
            EXPECT_EQ(t.session().view(), expected)
                << "tool " << int(c.tool) << " shape " << int(c.shape) << " zoom " << m;
            // The picture can be right while the canvas is stale, so the magnified surface is
            // checked separately.
            EXPECT_TRUE(showsWholeView(canvasSurface(), t.session().view(), zoom()))
                << "tool " << int(c.tool) << " shape " << int(c.shape) << " zoom " << m;
            app.unload(t);
            QApplication::processEvents();
        }
}

TEST_F(PaintingWindows, APenDragBlendsAtTheChosenTransparencyAndTheLabelsFollow)
{
    // Black under white paint makes the blend easy to work out: half of 255 is 127.5, expected as
    // 128.
    frmTool& t = open(Surface(74, 94, kBlack));
    click(t.controls().cmdSK[3]); // red ">>"
    click(t.controls().cmdSK[5]); // green ">>"
    click(t.controls().cmdSK[7]); // blue ">>"
    t.controls().hsC[3]->setValue(50);
    EXPECT_EQ(text(3), "50");
    dragOnCanvas({{10, 10}, {11, 10}, {12, 10}, {13, 11}});
    const Surface& view = t.session().view();
    // A pixel blended a second time would come to about 191, so 128 also shows that the repeated
    // last point and the joins between steps are painted once.
    for (PicturePoint p : {PicturePoint{10, 10}, {11, 10}, {12, 10}, {13, 11}})
        EXPECT_EQ(view.pixel(p.x, p.y), ColorRef::rgb(128, 128, 128)) << p.x << "," << p.y;
    // 74 * 94 is 6956 pixels, of which 6952 must still be black: the stroke is one pixel wide and
    // touches nothing else.
    EXPECT_EQ(countOf(view, kBlack), 74 * 94 - 4);
    EXPECT_EQ(t.controls().LocX->text(), "13");
    EXPECT_EQ(t.controls().LocY->text(), "11");
    EXPECT_TRUE(showsWholeView(canvasSurface(), view, 4));
}

TEST_F(PaintingWindows, ADragStepRepaintsOnlyTheChangedBlocksOfTheCanvas)
{
    frmTool& t = open(Surface(74, 94, kBlack));
    clickToolbar1(ZoomButtonId(8));
    t.controls().hsC[0]->setValue(255);
    QTest::mousePress(canvasBox(), Qt::LeftButton, {}, at({20, 30}));
    // The repaint caused by the press is finished before the spy is installed, so the spy records
    // the move alone.
    QApplication::processEvents();
    PaintSpy spy(canvasBox());
    moveOver(canvasBox(), at({24, 30}), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(spy.painted.empty());
    // In canvas pixels this is 40 by 16, starting at (160, 240). A repaint of the whole canvas,
    // 592 by 752 at this zoom, would not fit in it.
    const QRect changed(20 * 8, 30 * 8, 5 * 8, 2 * 8); // columns 20..24, rows 30..31 of the refresh
    for (const QRect& r : spy.painted)
        EXPECT_TRUE(changed.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    QTest::mouseRelease(canvasBox(), Qt::LeftButton, {}, at({24, 30}));
}

TEST_F(PaintingWindows, AfterAStrokeTheCanvasOnScreenShowsTheViewMagnified)
{
    for (int magnification : {4, 6, 8}) {
        frmTool& t = open(patternPicture(magnification));
        clickToolbar1(ZoomButtonId(magnification));
        clickToolbar2(BrushSizeButtonId(3));
        t.controls().hsC[1]->setValue(255);
        const int m = zoom();
        // The loops below read one image pixel for each canvas pixel, so the grab must have
        // exactly the size of the canvas.
        ASSERT_EQ(shownOnScreen(canvasBox()).size(), QSize(74 * m, 94 * m));
        dragOnCanvas({{20, 30}, {24, 33}, {31, 31}, {33, 40}});
        const QImage shown = shownOnScreen(canvasBox());
        const Surface& view = t.session().view();
        // The stroke must have changed the picture, or an unrefreshed canvas would pass.
        ASSERT_NE(view, patternPicture(magnification));
        // Every canvas pixel is compared with the picture pixel its block belongs to. At zoom 8
        // that is 592 * 752 pixels, and the assertion ends the test at the first wrong one.
        for (int y = 0; y < 94 * m; ++y)
            for (int x = 0; x < 74 * m; ++x)
                ASSERT_EQ(ColorRef::fromQRgb(shown.pixel(x, y)), view.pixel(x / m, y / m))
                    << "zoom " << m << ", canvas pixel " << x << "," << y;
        app.unload(t);
        QApplication::processEvents();
    }
}

TEST_F(PaintingWindows, ADragLeavingTheCanvasKeepsPaintingWithTheMappedPosition)
{
    frmTool& t = open(Surface(74, 94, kBlack));
    t.controls().hsC[2]->setValue(255);
    QTest::mousePress(canvasBox(), Qt::LeftButton, {}, at({70, 20}));
    // This is canvas position (336, 82), 40 pixels past the right edge. Divided by the zoom of 4
    // it maps to picture pixel (84, 20), which lies outside the 74 columns.
    moveOver(canvasBox(), QPoint(74 * 4 + 40, 20 * 4 + 2), Qt::LeftButton);
    QTest::mouseRelease(canvasBox(), Qt::LeftButton, {}, QPoint(74 * 4 + 40, 20 * 4 + 2));
    // The stroke from column 70 to 84 is painted up to the last column, 73, and the rest is cut
    // off.
    for (int x = 70; x < 74; ++x)
        EXPECT_EQ(t.session().view().pixel(x, 20), ColorRef::rgb(0, 0, 255)) << x;
    // The label shows the mapped position even though it is outside the picture.
    EXPECT_EQ(t.controls().LocX->text(), "84");
}

TEST_F(PaintingWindows, LeftAndRightTogetherPaintNothingAndMovesWithoutAButtonOnlyShowThePointer)
{
    frmTool& t = open();
    pressAt(canvasBox(), at({10, 10}), Qt::LeftButton);
    pressAt(canvasBox(), at({10, 10}), Qt::RightButton);
    // Taken after both presses, because the left one may already have painted a dab by itself.
    const Surface afterPresses = t.session().view();
    moveOver(canvasBox(), at({20, 12}), Qt::LeftButton | Qt::RightButton);
    moveOver(canvasBox(), at({30, 14}), Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(t.session().view(), afterPresses);
    QTest::mouseRelease(canvasBox(), Qt::RightButton, {}, at({30, 14}));
    QTest::mouseRelease(canvasBox(), Qt::LeftButton, {}, at({30, 14}));

    moveOver(canvasBox(), at({50, 60}));
    EXPECT_EQ(t.session().view(), afterPresses);
    EXPECT_EQ(t.controls().SlocX->text(), "50");
    EXPECT_EQ(t.controls().SlocY->text(), "60");
    // LocX keeps the column of the press: neither the moves with both buttons nor the one without
    // a button changed it, while the SlocX and SlocY labels follow the pointer.
    EXPECT_EQ(t.controls().LocX->text(), "10");
}

TEST_F(PaintingWindows, TheEyedropperSetsTheSlidersTheFieldAndTheMailboxAndUndoAfterItChangesNothing)
{
    Surface picture = patternPicture();
    picture.setPixel(12, 34, ColorRef::rgb(30, 140, 90));
    frmTool& t = open(picture);
    dragOnCanvas({{5, 5}, {9, 5}}); // something to undo
    const Surface painted = t.session().view();
    // Kept to show that the pick repaints the colour field.
    const Surface fieldBefore = t.controls().pctColorD->surface();
    click(canvasBox(), at({12, 34}), Qt::RightButton);
    EXPECT_EQ(slider(0), 30);
    EXPECT_EQ(slider(1), 140);
    EXPECT_EQ(slider(2), 90);
    EXPECT_EQ(text(1), "140");
    EXPECT_EQ(t.controls().workColor->backColor(), ColorRef::rgb(30, 140, 90));
    EXPECT_EQ(t.session().state().paintColor, ColorRef::rgb(30, 140, 90));
    EXPECT_NE(t.controls().pctColorD->surface(), fieldBefore);
    // Starts with a hue that no conversion of the picked colour gives, so a mailbox without a new
    // entry fails the comparison.
    HSLColor posted{-5, 0, 0};
    t.session().memory().mailbox.MailboxTake(posted);
    HSLColor picked;
    RGBToHSL(ColorRef::rgb(30, 140, 90), picked);
    EXPECT_EQ(posted.H, picked.H);
    // Reading the undo picture back leaves the stroke in place: after the pick it no longer leads
    // to the picture before the stroke.
    t.session().library().E_READUNDO(t.session().view(), 0, 0, 74, 94);
    EXPECT_EQ(t.session().view(), painted);
}

TEST_F(PaintingWindows, MinAndMaxButtonsAndSlidersKeepTheTextAndTheWorkColourInStep)
{
    frmTool& t = open();
    click(t.controls().cmdSK[3]); // red ">>"
    EXPECT_EQ(slider(0), 255);
    EXPECT_EQ(text(0), "255");
    EXPECT_EQ(t.controls().workColor->backColor(), ColorRef::rgb(255, 0, 0));
    click(t.controls().cmdSK[0]);
    // The lowest transparency is 1, not 0.
    EXPECT_EQ(text(3), "1");
    EXPECT_EQ(t.session().state().transparency, 1);
    // A step on the slider's arrow moves it by one.
    QScrollBar* green = t.controls().hsC[1];
    // Goes through the scroll bar's own action, as its arrow does, and so also checks the step
    // size.
    green->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(slider(1), 1);
    EXPECT_EQ(text(1), "1");
    EXPECT_EQ(t.session().state().paintColor, ColorRef::rgb(255, 1, 0));
    // Red alone goes back to 0; the green step made before must survive.
    click(t.controls().cmdSK[2]); // red "<<"
    EXPECT_EQ(t.controls().workColor->backColor(), ColorRef::rgb(0, 1, 0));
    // Dragging the thumb.
    QScrollBar* blue = t.controls().hsC[2];
    // Pressing, moving and letting go of the thumb takes the scroll bar's drag path, which differs
    // from setting its value directly.
    blue->setSliderDown(true);
    blue->setSliderPosition(77);
    blue->setSliderDown(false);
    EXPECT_EQ(text(2), "77");
    EXPECT_EQ(t.session().state().paintColor, ColorRef::rgb(0, 1, 77));
}

TEST_F(PaintingWindows, StripAndFieldClicksPickColours)
{
    frmTool& t = open();
    click(t.controls().pctColorM, {10, 5});
    EXPECT_EQ(slider(0), 255);
    EXPECT_EQ(slider(1), 128);
    EXPECT_EQ(slider(2), 0);
    // The field is 88 pixels wide, so column 87 is its last; the pure colour sits there, halfway
    // down.
    EXPECT_EQ(t.controls().pctColorD->surface().pixel(87, 44), kWhite); // the pure colour's marker
    pressAt(t.controls().pctColorD, {0, 0}); // a click at (0, 0) would go to the middle
    // The release avoids (0, 0) for the same reason as the press; the top left corner of the field
    // is white.
    QTest::mouseRelease(t.controls().pctColorD, Qt::LeftButton, {}, {1, 1});
    EXPECT_EQ(t.controls().workColor->backColor(), kWhite);
    EXPECT_EQ(text(0), "255");
    // Dragging past the field's right edge keeps picking its last column.
    QTest::mousePress(t.controls().pctColorD, Qt::LeftButton, {}, {40, 44});
    // Column 140 is held at 87, the last one.
    moveOver(t.controls().pctColorD, QPoint(140, 44), Qt::LeftButton);
    QTest::mouseRelease(t.controls().pctColorD, Qt::LeftButton, {}, {140, 44});
    // The expected colour comes from a field painted directly with the strip's colour. White,
    // picked just before, has no hue of its own, so the field must have kept that of 255, 128, 0.
    Surface field(88, 88);
    APIravlo::E_SETPCTCOLORD(field, 88, 88, 255, 128, 0);
    EXPECT_EQ(t.session().state().paintColor, field.pixel(87, 44));
}

TEST_F(PaintingWindows, TheFieldStartsRedAndKeepsItsHueFromOneOpeningToTheNext)
{
    // Paints a field for the given pure colour and reads one pixel, which is the colour a click at
    // that place should pick.
    const auto fieldColorAt = [](int red, int green, int blue, int x, int y) {
        Surface field(88, 88);
        APIravlo::E_SETPCTCOLORD(field, 88, 88, red, green, blue);
        return field.pixel(x, y);
    };
    frmTool& first = open();
    click(first.controls().pctColorD, {60, 30});
    EXPECT_EQ(first.session().state().paintColor, fieldColorAt(255, 0, 0, 60, 30)); // the program's first hue
    click(first.controls().pctColorM, {80, 5}); // blue on the strip
    // The editor has to be really gone, deferred deletion included; otherwise the next open could
    // find the old window and prove nothing about the kept hue.
    first.controls().mnuQuit->trigger();
    flushDeletes();
    ASSERT_EQ(app.loaded<frmTool>(), nullptr);

    frmTool& again = open();
    click(again.controls().pctColorD, {60, 30});
    // Nothing in the second editor chose blue, so the hue can only have come from the first.
    EXPECT_EQ(again.session().state().paintColor, fieldColorAt(0, 0, 255, 60, 30));
}

TEST_F(PaintingWindows, ASwatchRepaintsTheBackgroundWithoutAnUndoPicture)
{
    Surface picture(74, 94, ColorRef(0xC5C3C5));
    // A patch in another colour, to show that the swatch changes the background alone.
    picture.fillRect(QRect(20, 20, 10, 10), kBlack);
    frmTool& t = open(picture);
    // A single point makes a press and a release at the same place.
    dragOnCanvas({{2, 2}}); // the undo picture: before this dab
    const Surface dabbed = t.session().view();
    click(t.controls().DeffPic[2], {5, 5});
    EXPECT_EQ(t.controls().NowBackColor->backColor(), ColorRef(0x0000FF));
    // This pixel is far from the dab at (2, 2), so it was plain background before the click.
    EXPECT_EQ(t.session().view().pixel(60, 80), ColorRef(0x0000FF));
    EXPECT_EQ(t.session().view().pixel(25, 25), kBlack);
    EXPECT_TRUE(showsWholeView(canvasSurface(), t.session().view(), 4));
    t.session().library().E_READUNDO(t.session().view(), 0, 0, 74, 94);
    // The undo leads back to the picture before the dab. Had the swatch stored a picture of its
    // own, the dab would still be there.
    EXPECT_EQ(t.session().view(), picture);
    // Without a visible dab, the check above could not tell the two undo pictures apart.
    EXPECT_NE(dabbed, picture);
}

// On a screen smaller than the canvas the window shows part of it, and the bars bring the rest
// into view: the pointer maps to the picture pixel under it wherever the view is scrolled, and
// every shape paints across the scrolled view as the engine paints those pixels.
TEST_F(PaintingWindows, OnASmallScreenEveryShapePaintsAcrossTheScrolledCanvas)
{
    const QScreen* screen = screenNamed(QStringLiteral("1280x720"));
    if (!screen)
        GTEST_SKIP() << "no small screen";
    const Shape shapes[] = {Shape::Freehand, Shape::Line, Shape::Rect, Shape::CircleFilled, Shape::Ellipse};
    for (const Shape shape : shapes) {
        const Surface picture = patternPicture(int(shape));
        frmTool& t = openOn(*screen, picture);
        frmPaint& p = canvas();
        // At zoom 8 the canvas is 94 * 8 = 752 pixels high, more than the 720 of the screen.
        clickToolbar1(ZoomButtonId(8));
        clickToolbar1(ButtonId(shape));
        t.controls().hsC[2]->setValue(230);
        QScrollBar* bar = p.controls().sclV;
        ASSERT_FALSE(bar->isHidden());
        ASSERT_GT(bar->maximum(), bar->minimum()) << "the canvas is taller than the window shows";
        // The wheel over the canvas scrolls it to its bottom row, which then shows above the
        // window's lower edge.
        for (int notch = 0; notch < 10; ++notch) {
            // An angle of -120 is one notch towards the user. sendEvent delivers it before
            // returning, so the bar has moved by the next turn.
            QWheelEvent wheel(QPointF(50, 50), canvasBox()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(canvasBox(), &wheel);
        }
        ASSERT_EQ(bar->value(), bar->maximum());
        // The canvas is moved up under the window, and at the end of the scroll its lower edge
        // meets that of the window.
        EXPECT_EQ(canvasBox()->y() + canvasBox()->height(), p.height());
        // A drag at window positions, from the top of what shows to its bottom edge: the canvas is
        // what shows there, and the window system hands it the positions in its own units.
        const std::vector<QPoint> inWindow{{100, 10}, {180, 300}, {300, p.height() - 2}, {260, p.height() - 20}};
        std::vector<QPoint> onCanvas;
        std::vector<PicturePoint> points;
        for (const QPoint& at : inWindow) {
            // Each position must fall on the canvas itself and not on a scroll bar or outside it,
            // or the drag would test something else.
            ASSERT_EQ(p.childAt(at), canvasBox()) << at.x() << "," << at.y();
            // Adds the scrolled distance to the window position; dividing by the zoom of 8 then
            // gives the picture pixel.
            onCanvas.push_back(canvasBox()->mapFrom(&p, at));
            points.push_back({onCanvas.back().x() / 8, onCanvas.back().y() / 8});
        }
        EXPECT_EQ(points[0].y, (bar->maximum() - bar->minimum() + 10) / 8) << "the rows scrolled past are above";
        // Two pixels above the lower edge is canvas row 750, and 750 / 8 is 93, the last of the 94
        // rows.
        EXPECT_EQ(points[2].y, 93) << "the last row is reachable";
        // Copied before the press, for the engine's run below.
        const EditorState state = t.session().state();
        QTest::mousePress(canvasBox(), Qt::LeftButton, {}, onCanvas.front());
        // The label already shows the mapped row after the press, before any move.
        EXPECT_EQ(t.controls().LocY->text(), QString::number(points.front().y));
        for (size_t i = 1; i < onCanvas.size(); ++i)
            moveOver(canvasBox(), onCanvas[i], Qt::LeftButton);
        QTest::mouseRelease(canvasBox(), Qt::LeftButton, {}, onCanvas.back());
        EXPECT_EQ(t.controls().LocX->text(), QString::number(points.back().x));
        EXPECT_EQ(t.controls().LocY->text(), QString::number(points.back().y));
        // The engine knows nothing of scrolling, so a wrong offset in the window would show here
        // as a shifted shape.
        EXPECT_EQ(t.session().view(), paintedByEngine(picture, state, points)) << "shape " << int(shape);
        EXPECT_TRUE(showsWholeView(canvasSurface(), t.session().view(), 8)) << "shape " << int(shape);
        app.unload(t);
        flushDeletes();
    }
}
