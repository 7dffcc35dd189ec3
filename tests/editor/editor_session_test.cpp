#include "EditorFixtures.h"
#include "SurfaceChecks.h"
#include "companion/APIravlo.h"
#include "editor/EditorSession.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

class Session : public ::testing::Test {
protected:
    Surface view = patternPicture();
    Surface canvas{74 * 6, 94 * 6, kWhite};
    EditorSession session{view};

    void SetUp() override
    {
        APIravlo::E_RESET();
        session.AttachCanvas(&canvas);
    }
};

} // namespace

TEST_F(Session, RefreshingCopiesTheRectangleMagnifiedAndReportsIt)
{
    QSignalSpy changed(&session, &EditorSession::canvasChanged);
    session.RefreshCanvas(10, 20, 30, 25);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toRect(), QRect(10, 20, 20, 5));
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 20 && y < 25;
            ASSERT_EQ(showsMagnified(canvas, view, 6, x, y), inside) << x << "," << y;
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
    const PicturePoint p = session.PictureAt(61, 13); // 6 times magnified
    EXPECT_EQ(p, (PicturePoint{10, 2}));
    session.PressAt(p);
    EXPECT_EQ(session.state().StartX, 10);
    EXPECT_EQ(session.state().StartY, 2);
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current[0][0].toInt(), 10);
    ASSERT_EQ(start.count(), 1);
    EXPECT_EQ(start[0][1].toInt(), 2);

    session.HoverAt({40, 50});
    EXPECT_EQ(current.count(), 1);
    ASSERT_EQ(start.count(), 2);
    EXPECT_EQ(start[1][0].toInt(), 40);
    EXPECT_EQ(session.state().StartX, 10) << "hovering moves no start point";
}

TEST_F(Session, OpeningMakesTheBuffersAndClosingFreesThem)
{
    session.Open();
    ASSERT_TRUE(session.buffers().exist());
    EXPECT_EQ(session.buffers().StrokeBuffer, view);
    EXPECT_TRUE(allOf(session.buffers().MaskBuffer, kWhite));
    session.Close();
    EXPECT_FALSE(session.buffers().exist());
}
