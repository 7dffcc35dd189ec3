#pragma once
#include "editor/EditorState.h"

#include <QString>

#include <span>

// The tool table: each tool of the tool window's tool group and each brush as one row, which the
// tool window builds its buttons from and the canvas's mouse handling reads. A new pen is one row
// of kTools (PaintTools.cpp) and its colour rule.

// How a tool-bar button looks: its icon (":/icons/editor_<icon>.png"), its tool tip, and whether
// the user sees it. A hidden button keeps its place and state, but the user cannot press it.
struct ButtonLook {
    const char* icon;
    const char* toolTip;
    bool shown = true;
};

// A text of the tables (a tool tip, a title tag) in the session's language; the rows hold the
// Japanese source texts of the context "EditorTools".
QString ToolText(const char* text);

// What a colour rule paints with, read from the tool window at each application.
struct Ink {
    ColorRef paint; // the work colour
    int t = 100;    // the transparency value: the work colour's weight in percent
};
Ink InkOf(const EditorState& state);

// A colour rule: the new colour of a covered pixel of colour `under`.
using ColorRule = ColorRef (*)(ColorRef under, const Ink& ink);

struct ToolRow {
    Tool tool;
    ButtonLook button;
    const char* titleTag; // what the window's title shows while the tool is chosen; "" for nothing
    // How the tool changes a covered pixel; nullptr for a tool that does not paint. A painting
    // tool paints freehand and the straight line and the shapes.
    ColorRule colorRule = nullptr;
    bool dabsOnPress = false;     // with the freehand line, a press begins a stroke with a dab
    bool clearsOnPress = false;   // a press begins a new stroke also when a shape is chosen
    bool clearsOnRelease = false; // the release ends the stroke
    bool fillsOnRelease = false;  // the release fills the press point's area

    bool paints() const { return colorRule != nullptr; }
};
// The tool group's rows in the order of their buttons.
std::span<const ToolRow> Tools();
// The row of `tool`; for None one that does nothing.
const ToolRow& ToolOf(Tool tool);

// One pixel of a footprint, relative to the brush position.
struct BrushOffset {
    int dx = 0;
    int dy = 0;
};

// The pixels stamped for one brush position and how far they reach beyond it.
struct Footprint {
    std::span<const BrushOffset> pixels;
    int reachLow = 0;  // to the left and upward
    int reachHigh = 0; // to the right and downward
};

// The footprint of a brush code (0 to 9; the codes no brush gives stamp a single pixel).
const Footprint& FootprintOf(int brushCode);

// A size button of the second tool bar and the brush codes it gives, round and square. The
// captions say more than the footprints give: size 4 is a single pixel either way, round size 3
// the 4 x 4 disc, square size 3 the 3 x 3 block.
struct BrushSizeRow {
    int size;
    ButtonLook button;
    int roundCode, squareCode;
};
std::span<const BrushSizeRow> BrushSizes();

struct BrushShapeRow {
    BrushShape shape;
    ButtonLook button;
};
std::span<const BrushShapeRow> BrushShapes();

// The code of the pressed brush size and shape (BrushSizes); no size pressed gives 0.
int BrushCode(const EditorState& state);

// What one application paints with: the chosen tool's colour rule (nullptr for a tool that does
// not paint) and the brush code, which chooses the footprint.
struct PaintKind {
    ColorRule colorRule = nullptr;
    int brush = 0;

    const Footprint& footprint() const { return FootprintOf(brush); }
};
PaintKind PaintKindOf(const EditorState& state);
