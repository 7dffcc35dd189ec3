#include "EditorWindows.h"

#include "shell/ui/Layout.h"

#include <QGroupBox>
#include <QPushButton>

#include <functional>

namespace {

// The standard palette with `count` more buttons at the end of one group of a bar.
ToolPalette withMore(std::vector<PaletteGroup> ToolPalette::*bar, size_t group, int count)
{
    ToolPalette palette = StandardPalette();
    std::vector<PaletteButton>& buttons = (palette.*bar)[group].buttons;
    for (int i = 0; i < count; ++i)
        buttons.push_back({1000 + i, QStringLiteral("pen"), "ペン"});
    return palette;
}

struct PaletteCase {
    const char* name;
    std::function<ToolPalette()> palette;
};

const PaletteCase kPalettes[] = {
    {"TheStandardOne", StandardPalette},
    {"OneMorePen", [] { return withMore(&ToolPalette::bar1, 0, 1); }},
    {"APenAndAShapeMore", [] {
         ToolPalette p = withMore(&ToolPalette::bar1, 0, 1);
         p.bar1[1].buttons.push_back({2000, QStringLiteral("rect"), "四角"});
         return p;
     }},
    {"TwelveMoreShapes", [] { return withMore(&ToolPalette::bar1, 1, 12); }},
    {"AMoreBrushShape", [] { return withMore(&ToolPalette::bar2, 1, 1); }},
    {"SixMoreBrushSizes", [] { return withMore(&ToolPalette::bar2, 0, 6); }},
};

void PrintTo(const PaletteCase& c, std::ostream* out)
{
    *out << c.name;
}

class ToolWindowBars : public EditorWindows, public ::testing::WithParamInterface<PaletteCase> {};

} // namespace

// Every shown button of both bars lies wholly inside its bar and the window, and a click on its
// middle reaches it: nothing goes behind the bar's overflow menu or under the controls on the bar.
TEST_P(ToolWindowBars, EveryButtonShowsInsideItsBarAndTheWindowAndTakesTheClick)
{
    frmTool t(app, GetParam().palette());
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    for (KeyedToolBar* bar : {t.controls().Toolbar1, t.controls().Toolbar2}) {
        const QRect barInWindow(bar->mapTo(&t, QPoint(0, 0)), bar->size());
        EXPECT_TRUE(t.rect().contains(barInWindow)) << bar->objectName().toStdString();
        const auto* overflow = bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_TRUE(!overflow || !overflow->isVisible());
        for (QAction* a : bar->actions()) {
            QWidget* w = bar->widgetForAction(a);
            if (a->isSeparator() || !a->isVisible())
                continue;
            const QString tip = a->toolTip();
            ASSERT_NE(w, nullptr) << tip.toStdString();
            EXPECT_TRUE(w->isVisible()) << tip.toStdString();
            EXPECT_TRUE(bar->rect().contains(w->geometry())) << tip.toStdString() << " at " << w->x();
            const QPoint middle = w->mapTo(&t, w->rect().center());
            EXPECT_EQ(t.childAt(middle), w) << tip.toStdString() << " at " << w->x();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WithPalettes, ToolWindowBars, ::testing::ValuesIn(kPalettes),
                         [](const auto& info) { return std::string(info.param.name); });

// The standard palette with only the first button of each group shown: bars that the design
// width holds.
ToolPalette fewButtons()
{
    ToolPalette palette = StandardPalette();
    for (auto* bar : {&palette.bar1, &palette.bar2})
        for (PaletteGroup& group : *bar)
            for (PaletteButton& b : group.buttons)
                b.shown = &b == &group.buttons.front();
    return palette;
}

// Bars the design width holds keep the window at its design size and the controls over the second
// bar in their design places; more buttons widen the window, with those controls right of them.
TEST_F(EditorWindows, TheToolWindowWidensOnlyForMoreButtons)
{
    frmTool fitting(app, fewButtons());
    EXPECT_EQ(fitting.controls().Toolbar1->width(), twips(6090));
    EXPECT_EQ(fitting.controls().cmdScroll[0]->x(), 126);
    EXPECT_EQ(fitting.controls().Frame1->x(), twips(2790));

    frmTool wide(app, withMore(&ToolPalette::bar2, 1, 3));
    const KeyedToolBar* bar = wide.controls().Toolbar2;
    const int buttonsEnd = bar->buttonWidgets().back()->geometry().right();
    EXPECT_GT(wide.controls().cmdScroll[0]->x(), buttonsEnd);
    EXPECT_EQ(wide.controls().Frame1->x() - wide.controls().cmdScroll[0]->x(), twips(2790) - 126);
    EXPECT_EQ(wide.controls().Toolbar1->width(), bar->width());
    EXPECT_GE(bar->width(), wide.controls().workColor->geometry().right() + 1);
}
