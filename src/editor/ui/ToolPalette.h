#pragma once
#include "editor/PaintTools.h"
#include "editor/Shapes.h"

#include <QString>

#include <vector>

// The ids of the tool window's tool-bar buttons: every tool, shape and zoom of the first bar and
// every brush size and shape of the second has one of its own, so adding one changes no other.
constexpr int ButtonId(Tool tool) { return 100 + int(tool); }
constexpr int ButtonId(Shape shape) { return 200 + int(shape); }
constexpr int ZoomButtonId(int magnification) { return 300 + magnification; }
constexpr int kViewToggleId = 400; // hidden; affects the title only
constexpr int BrushSizeButtonId(int size) { return 100 + size; }
constexpr int ButtonId(BrushShape shape) { return 200 + int(shape); }

// One button of a tool-window bar: its id in the bar, its icon (":/icons/editor_<icon>.png"), its
// tool tip (a source text of the tables), whether the user sees it and whether it starts pressed.
struct PaletteButton {
    int id;
    QString icon;
    const char* toolTip = "";
    bool shown = true;
    bool pressed = false;
};

// The buttons between two separators: one of an exclusive group is always pressed; the buttons
// of any other group toggle alone.
struct PaletteGroup {
    std::vector<PaletteButton> buttons;
    bool exclusive = true;
};

// The groups of the tool window's two bars, from the left. The bars are as wide as their buttons
// need, so every button of every group shows.
struct ToolPalette {
    std::vector<PaletteGroup> bar1;
    std::vector<PaletteGroup> bar2;
};

// The palette of the tables' rows: the tools, the shapes, the zooms and the view toggle on the
// first bar; the brush sizes and the brush shapes on the second.
ToolPalette StandardPalette();
