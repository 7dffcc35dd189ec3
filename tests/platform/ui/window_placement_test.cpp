/*
 * Checks where windows open relative to another window and to the usable area of a screen.
 * CentredInside and PlacedNextTo work on plain rectangles, so tables of made-up screens cover them
 * without any window; PlaceCentredOver is tried on real widgets, whose frame and screen come from
 * the platform. In each table the result must lie on the given screen wherever the size allows,
 * and PlacedNextTo may also cut the height to get there.
 */
#include "platform/ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>

TEST(WindowPlacement, CentredOverTheOwnerAndMovedOnlyAsFarAsTheScreenNeeds)
{
    const QRect screen(0, 0, 1280, 1024);
    // The centre comes first, then the shift onto the screen. At the bottom right, x is 1100 +
    // (180 - 760) / 2 = 810, brought back to 1280 - 760 = 520; y is 900 + (124 - 460) / 2 = 732,
    // brought back to 1024 - 460 = 564.
    const struct {
        const char* name;
        QRect owner;
        QSize outer;
        QPoint topLeft;
    } cases[] = {
        {"room all round", {400, 300, 400, 200}, {200, 100}, {500, 350}},
        {"larger than its owner", {400, 300, 100, 100}, {300, 200}, {300, 250}},
        {"owner at the top left: pushed right and down", {0, 0, 400, 170}, {760, 460}, {0, 0}},
        {"owner at the bottom right: pushed left and up", {1100, 900, 180, 124}, {760, 460}, {520, 564}},
        {"owner partly off the screen", {-300, -100, 400, 300}, {200, 100}, {0, 0}},
        {"larger than the screen: its top-left corner on it", {400, 300, 400, 200}, {1400, 1100}, {0, 0}},
        {"just fits", {0, 0, 1280, 1024}, {1280, 1024}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CentredInside(c.owner, c.outer, screen), c.topLeft) << c.name;
    // A screen that does not start at 0 (a second monitor, a panel on the left).
    EXPECT_EQ(CentredInside({1300, 0, 200, 100}, {400, 300}, {1280, 30, 1920, 1050}), QPoint(1280, 30));
}

// A dialog taller or wider than the screen opens wholly on it, frame and all, made smaller only
// in the direction it does not fit.
TEST(WindowPlacement, ADialogLargerThanTheScreenOpensWhollyOnIt)
{
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    ASSERT_NE(owner.screen(), nullptr);
    const QRect available = owner.screen()->availableGeometry();
    // What the window manager adds around the contents, taken from the shown owner because resize
    // and size leave the frame out.
    const QSize frame = owner.frameGeometry().size() - owner.geometry().size();
    for (const QSize size : {QSize(200, available.height() + 500), QSize(available.width() + 500, 200)}) {
        QWidget dialog;
        dialog.resize(size);
        PlaceCentredOver(dialog, owner);
        EXPECT_TRUE(available.contains(dialog.frameGeometry())) << size.width() << "x" << size.height();
        // boundedTo takes the smaller value in each direction by itself. With a screen of 1280 x
        // 1024 and a frame of 10 x 30, a dialog of 200 x 1524 becomes 200 x 994.
        EXPECT_EQ(dialog.size(), size.boundedTo(available.size() - frame)) << size.width() << "x" << size.height();
    }
}

TEST(WindowPlacement, NextToAnotherWindowUnderItWhereItFitsElseBesideElseAsTallAsTheRoom)
{
    // The editor's tool window as a window manager frames it, and the canvas window at each zoom.
    const QRect tool(195, 62, 410, 194);
    const QSize x4(334, 404), x6(470, 600), x8(616, 800);
    const QRect laptop(0, 0, 1366, 768), small(0, 0, 1280, 720), scaled(0, 0, 800, 600);
    // Under at full height is tried first: x4 ends at 256 + 404 = 660 of 768. x6 would end at 856,
    // so it goes beside, where 605 + 470 = 1075 fits the width. On 800 x 600 neither side is wide
    // enough for x4, so it stays under, cut to 600 - 256 = 344. With 500 above and 74 under, the
    // larger room wins.
    const struct {
        const char* name;
        QRect upper;
        QSize outer;
        QRect available;
        QRect placed;
    } cases[] = {
        {"x4 fits under", tool, x4, laptop, {195, 256, 334, 404}},
        {"x8 on a large screen: under, as asked", tool, x8, {0, 0, 1920, 1200}, {195, 256, 616, 800}},
        {"exactly to the bottom edge", tool, {334, 512}, laptop, {195, 256, 334, 512}},
        {"x6 beside, level with the tool window", tool, x6, laptop, {605, 62, 470, 600}},
        {"x8 made as tall as the screen, beside", tool, x8, laptop, {605, 0, 616, 768}},
        {"x6 on 1280 x 720", tool, x6, small, {605, 62, 470, 600}},
        {"x8 on 1280 x 720", tool, x8, small, {605, 0, 616, 720}},
        {"x4 on a scaled 800 x 600: as tall as the room under", tool, x4, scaled, {195, 256, 334, 344}},
        {"x8 on a scaled 800 x 600: moved left to fit", tool, x8, scaled, {184, 256, 616, 344}},
        {"beside on the left where the right has no room", {900, 100, 410, 194}, x6, laptop, {430, 100, 470, 600}},
        {"under, moved left from the right edge", {1100, 62, 260, 194}, x4, laptop, {1032, 256, 334, 404}},
        {"more room above than under", {100, 500, 1200, 194}, x6, laptop, {100, 0, 470, 500}},
        {"no room anywhere: over it, as far up as needed", {0, 40, 1366, 700}, x4, laptop, {0, 364, 334, 404}},
        {"a second screen with a panel at its top", {1561, 92, 410, 194}, x4, {1366, 30, 1366, 738},
         {1561, 286, 334, 404}},
    };
    for (const auto& c : cases) {
        const QRect placed = PlacedNextTo(c.upper, c.outer, c.available);
        EXPECT_EQ(placed, c.placed) << c.name << ": " << placed.x() << "," << placed.y() << " " << placed.width()
                                    << "x" << placed.height();
        // Holds for the shortened windows too, and guards against a wrong rectangle in the table
        // itself.
        EXPECT_TRUE(c.available.contains(placed)) << c.name;
    }
}
