/*
 * Checks that PictureBox turns Qt mouse events into signals carrying button, shift state and
 * position, and that its surface is what appears on screen. The fixture shows a box of 74 by 94
 * pixels before each test. Tests drive it through QTest, or through send() where a position is
 * fractional or outside the box, and read the signals back with QSignalSpy and eventOf().
 */
#include "platform/ui/PictureBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

struct Event {
    int button, shift;
    float x, y;
};

// The signal's arguments are read in the order button, shift, x, y; i must be below spy.count().
Event eventOf(const QSignalSpy& spy, qsizetype i)
{
    const QList<QVariant>& args = spy.at(i);
    return {args[0].toInt(), args[1].toInt(), args[2].toFloat(), args[3].toFloat()};
}

class PictureBoxTest : public ::testing::Test {
protected:
    PictureBox box;
    void SetUp() override
    {
        box.setPictureSize(74, 94);
        box.show();
        // A fatal failure here keeps the test body from running on a box that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }
    // `button` is the one that changed and `buttons` those held after the event, so a move passes
    // NoButton for the first. The event is delivered before the call returns, so spies can be read
    // at once.
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, at, box.mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(&box, &event);
    }
};

} // namespace

TEST_F(PictureBoxTest, SizesItselfAndItsSurfaceInPixels)
{
    EXPECT_EQ(box.size(), QSize(74, 94));
    EXPECT_EQ(box.surface().width(), 74);
    EXPECT_EQ(box.surface().height(), 94);
    box.setBackColor(ColorRef(0x123456));
    // Setting the back colour fills the whole surface, as the comparison is with a freshly filled
    // one. Below, cls() must wipe the black pixel back to that colour.
    EXPECT_EQ(box.surface(), Surface(74, 94, ColorRef(0x123456)));
    box.surface().setPixel(1, 1, kBlack);
    box.cls();
    EXPECT_EQ(box.surface(), Surface(74, 94, ColorRef(0x123456)));
}

TEST_F(PictureBoxTest, PressMoveAndReleaseReportThePointAndButton)
{
    QSignalSpy down(&box, &PictureBox::mouseDown), move(&box, &PictureBox::mouseMove),
        up(&box, &PictureBox::mouseUp), clicked(&box, &PictureBox::clicked);
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseMove(&box, QPoint(15, 25));
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(15, 25));

    ASSERT_EQ(down.count(), 1);
    const Event d = eventOf(down, 0);
    EXPECT_EQ(d.button, 1);
    EXPECT_EQ(d.shift, 0);
    EXPECT_FLOAT_EQ(d.x, 10);
    EXPECT_FLOAT_EQ(d.y, 20);
    // Extra moves may arrive, so at least one is required and the last is examined.
    ASSERT_GE(move.count(), 1);
    const Event m = eventOf(move, move.count() - 1);
    EXPECT_EQ(m.button, 1) << "the left button is held";
    EXPECT_FLOAT_EQ(m.x, 15);
    EXPECT_FLOAT_EQ(m.y, 25);
    ASSERT_EQ(up.count(), 1);
    // The release reports the button let go, although it is no longer held.
    EXPECT_EQ(eventOf(up, 0).button, 1);
    EXPECT_FLOAT_EQ(eventOf(up, 0).x, 15);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(PictureBoxTest, ButtonsAndShiftKeysHaveTheirNumbers)
{
    QSignalSpy down(&box, &PictureBox::mouseDown);
    // Both numbers are bit masks. Left, right and middle are 1, 2 and 4; Shift, Ctrl and Alt are
    // 1, 2 and 4, so all three keys together give 1 + 2 + 4 = 7.
    const struct { Qt::MouseButton button; Qt::KeyboardModifiers modifiers; int vbButton, vbShift; } cases[] = {
        {Qt::LeftButton, Qt::NoModifier, 1, 0},
        {Qt::RightButton, Qt::ShiftModifier, 2, 1},
        {Qt::MiddleButton, Qt::ControlModifier, 4, 2},
        {Qt::LeftButton, Qt::AltModifier, 1, 4},
        {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 2, 7},
    };
    for (const auto& c : cases) {
        QTest::mousePress(&box, c.button, c.modifiers, QPoint(3, 4));
        // Releasing lets the next row start with no button held.
        QTest::mouseRelease(&box, c.button, c.modifiers, QPoint(3, 4));
        const Event e = eventOf(down, down.count() - 1);
        EXPECT_EQ(e.button, c.vbButton);
        EXPECT_EQ(e.shift, c.vbShift);
    }
}

TEST_F(PictureBoxTest, MoveCarriesEveryButtonHeldAndFractionalPositions)
{
    QSignalSpy move(&box, &PictureBox::mouseMove);
    // Left and right held together give 1 + 2 = 3. The second move holds nothing and is still
    // reported, with 0.
    send(QEvent::MouseMove, QPointF(12.5, 30.25), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    send(QEvent::MouseMove, QPointF(-3, 200), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(move.count(), 2);
    const Event both = eventOf(move, 0);
    EXPECT_EQ(both.button, 3);
    EXPECT_FLOAT_EQ(both.x, 12.5f);
    EXPECT_FLOAT_EQ(both.y, 30.25f);
    const Event outside = eventOf(move, 1);
    EXPECT_EQ(outside.button, 0);
    EXPECT_FLOAT_EQ(outside.x, -3) << "positions outside the box come as they are";
    EXPECT_FLOAT_EQ(outside.y, 200);
}

TEST_F(PictureBoxTest, ReleaseOutsideIsNoClick)
{
    QSignalSpy up(&box, &PictureBox::mouseUp), clicked(&box, &PictureBox::clicked);
    send(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton);
    // x = 80 lies beyond the width of 74: mouseUp is still emitted, clicked is not.
    send(QEvent::MouseButtonRelease, QPointF(80, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(PictureBoxTest, SecondPressOfADoubleClickIsAPressToo)
{
    // Widgets see a double click as press, release, double click, release.
    QSignalSpy down(&box, &PictureBox::mouseDown), up(&box, &PictureBox::mouseUp);
    // The click gives the first press and release, the double click the second press, and the last
    // call its release, hence two of each.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
    QTest::mouseDClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
    EXPECT_EQ(down.count(), 2);
    EXPECT_EQ(up.count(), 2);
    EXPECT_FLOAT_EQ(eventOf(down, 1).x, 7);
    EXPECT_FLOAT_EQ(eventOf(down, 1).y, 8);
}

TEST_F(PictureBoxTest, ShowsItsSurfacePixelForPixel)
{
    Surface& s = box.surface();
    // Each channel stays within a byte and neighbours differ: pixel (73, 93) gets 219, 186 and
    // 6789 % 256 = 133.
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x)
            s.setPixel(x, y, ColorRef::rgb(x * 3, y * 2, (x * y) % 256));
    box.refresh();
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The loop below indexes both images by the same coordinates, so their sizes must agree first.
    // Its ASSERT stops at the first wrong pixel instead of reporting up to 6956.
    ASSERT_EQ(shown.size(), QSize(74, 94));
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x)
            ASSERT_EQ(ColorRef::fromQRgb(shown.pixel(x, y)), s.pixel(x, y)) << x << "," << y;
}
