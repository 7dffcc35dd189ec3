/*
 * Drives an editor session without any window, using a patterned 74 x 94 picture, a white canvas
 * six times as large and direct calls in canvas coordinates. Mouse calls are divided down to
 * picture pixels, change the session's state or the picture, and come out as signals that the
 * tests count with spies. A spy has to exist before the call it watches. The session works on the
 * fixture's own picture, so painting can be read back from it directly.
 */
#include "EditorFixtures.h"
#include "SurfaceChecks.h"
#include "editor/EditorSession.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

class Session : public ::testing::Test {
protected:
    Surface view = patternPicture();
    Surface canvas{74 * 6, 94 * 6, kWhite};
    EditorMemory memory;
    // The session is built from the view and the memory, and members are made in the order
    // written, so both must stay above it. It is given no zoom: the size of the attached canvas,
    // 444 x 564 here, makes it 6.
    EditorSession session{view, memory};

    void SetUp() override { session.AttachCanvas(&canvas); }
};

} // namespace

TEST_F(Session, RefreshingCopiesTheRectangleMagnifiedAndReportsIt)
{
    QSignalSpy changed(&session, &EditorSession::canvasChanged);
    session.RefreshCanvas(10, 20, 30, 25);
    ASSERT_EQ(changed.count(), 1);
    // RefreshCanvas takes right and bottom as exclusive edges while QRect takes a width and a
    // height: 30 - 10 = 20 and 25 - 20 = 5.
    EXPECT_EQ(changed[0][0].toRect(), QRect(10, 20, 20, 5));
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 20 && y < 25;
            ASSERT_EQ(showsMagnified(canvas, view, 6, x, y), inside) << x << "," << y;
        }
}

TEST_F(Session, RefreshingTheWholePictureRedrawsTheWholeCanvasAtEachZoom)
{
    for (int m : {4, 6, 8}) {
        Surface zoomed(74 * m, 94 * m, kBlack);
        session.AttachCanvas(&zoomed);
        session.RefreshCanvas(0, 0, 74, 94);
        EXPECT_TRUE(showsWholeView(zoomed, view, m)) << "zoom " << m;
    }
}

TEST_F(Session, WithoutACanvasRefreshingStillReportsTheChangedView)
{
    session.AttachCanvas(nullptr);
    QSignalSpy changed(&session, &EditorSession::canvasChanged);
    session.RefreshCanvas(0, 0, 74, 94);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(allOf(canvas, kWhite));
}

TEST_F(Session, APressIsTheCurrentAndTheStartPointAndHoveringShowsOnlyTheStartPoint)
{
    QSignalSpy current(&session, &EditorSession::currentPointChanged);
    QSignalSpy start(&session, &EditorSession::startPointChanged);
    EXPECT_EQ(session.PictureAt(61, 13), (PicturePoint{10, 2})); // 6 times magnified
    session.MouseDown(4, 61, 13); // the middle button paints nothing
    EXPECT_EQ(session.state().StartX, 10);
    EXPECT_EQ(session.state().StartY, 2);
    EXPECT_EQ(session.CurrentPoint(), (PicturePoint{10, 2}));
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current[0][0].toInt(), 10);
    ASSERT_EQ(start.count(), 1);
    EXPECT_EQ(start[0][1].toInt(), 2);

    // With no button down, 240 / 6 = 40 is reported as a start point but not stored: state() keeps
    // the 10 from the press.
    session.MouseMove(0, 240, 300);
    EXPECT_EQ(current.count(), 1);
    ASSERT_EQ(start.count(), 2);
    EXPECT_EQ(start[1][0].toInt(), 40);
    EXPECT_EQ(session.state().StartX, 10) << "hovering moves no start point";
}

TEST_F(Session, ThePaintingToolsPaintTheViewAndRefreshWhatChanged)
{
    session.Open();
    session.state().paintColor = kWhite;
    QSignalSpy changed(&session, &EditorSession::canvasChanged);
    // 61 / 6 and 80 / 6 give columns 10 and 13 in row 2. The release at the place of the last move
    // adds no third refresh.
    session.MouseDown(1, 61, 13);
    session.MouseMove(1, 80, 13);
    session.MouseUp(1, 80, 13);
    EXPECT_EQ(view.pixel(10, 2), kWhite);
    EXPECT_EQ(view.pixel(13, 2), kWhite);
    ASSERT_EQ(changed.count(), 2); // the dab and one segment
    // The dab's extent, recorded with exclusive edges, widens the segment's refresh by a row.
    EXPECT_EQ(changed[1][0].toRect(), QRect(10, 2, 4, 2));
    EXPECT_TRUE(showsMagnified(canvas, view, 6, 12, 2));
}

TEST_F(Session, TheEyedroppersPickGoesOut)
{
    QSignalSpy picked(&session, &EditorSession::colorPicked);
    session.MouseDown(2, 61, 13);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][0].value<ColorRef>(), view.pixel(10, 2));
}

TEST_F(Session, OpeningMakesTheBuffersAndClosingFreesThem)
{
    session.Open();
    ASSERT_TRUE(BuffersMade(session.buffers()));
    EXPECT_EQ(session.buffers().StrokeBuffer, view);
    EXPECT_TRUE(allOf(session.buffers().MaskBuffer, kWhite));
    session.Close();
    EXPECT_TRUE(BuffersFreed(session.buffers()));
}
