/*
 * Checks that KeyedToolBar finds its actions by number or by string key, independent of their
 * position, and that an empty tooltip shows nothing. The tooltip test sends a synthetic hover
 * event to the real button and reads what QToolTip then displays.
 */
#include "ToolbarButtons.h"
#include "platform/ui/KeyedToolBar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace {

// What a hover over the button would show as its tooltip ("" when none shows).
QString shownTooltip(QToolButton* button)
{
    // Clears a tooltip left by an earlier call, which would otherwise be read as this button's.
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

TEST(KeyedToolBar, FindsButtonsByTheirIdOrKeyWhereverTheyStand)
{
    QWidget window;
    KeyedToolBar bar(&window, QSize(24, 22));
    QAction* path = bar.addButton(30, KeyedToolBar::Kind::Check, QIcon(), {}, "Path");
    QAction* separator = bar.addSeparator();
    QAction* mem1 = bar.addButton(7, KeyedToolBar::Kind::Plain, QIcon(), "R1", "Mem1");
    EXPECT_EQ(bar.button(30), path);
    EXPECT_EQ(bar.button(7), mem1);
    EXPECT_EQ(bar.button("Mem1"), mem1);
    // Ids are not positions: the separator stands at index 1 and Mem1 at index 2, yet neither
    // number finds anything.
    EXPECT_EQ(bar.button(1), nullptr);
    EXPECT_EQ(bar.button(2), nullptr); // the separator has no id
    EXPECT_EQ(bar.button(""), nullptr);
    EXPECT_EQ(bar.actions(), (QList<QAction*>{path, separator, mem1})); // in the order they were added
    EXPECT_EQ(ButtonWidget(bar, 7), bar.widgetForAction(mem1));
    EXPECT_TRUE(path->isCheckable());
    EXPECT_FALSE(mem1->isCheckable());
}

TEST(KeyedToolBar, AButtonWithoutTooltipShowsNoneInsteadOfItsCaption)
{
    QWidget window;
    KeyedToolBar bar(&window, QSize(24, 22));
    QAction* mem1 = bar.addButton(1, KeyedToolBar::Kind::Plain, QIcon(), "R1", "Mem1");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // QAction falls back to its text when its tooltip is empty, so "R1" could appear here. The
    // second half shows that the simulated hover does bring up a tooltip.
    mem1->setToolTip("");
    EXPECT_EQ(shownTooltip(ButtonWidget(bar, 1)), "");
    mem1->setToolTip("/home/u/pics");
    EXPECT_EQ(shownTooltip(ButtonWidget(bar, 1)), "/home/u/pics");
}
