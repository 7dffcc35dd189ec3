#pragma once
#include "editor/EditorState.h"

#include <span>

// The tool choice as the painting engine reads it: which colour rule a tool paints with and which
// pixels a brush covers. A paint kind packs both into one number: the tens digit is the colour rule
// (0 pen, 1 hue pen, 2 lightness pens), the ones digit the brush code choosing the footprint.

// What a tool of the first tool bar does on the canvas. A new tool is one row of the table in
// PaintTools.cpp.
struct ToolTraits {
    Tool tool;
    bool paints;          // a painting mode: paints freehand and the lines and shapes
    int kindTens;         // added to the brush code to form the paint kind
    double lightnessStep; // what the lightness rule adds to a pixel's lightness per application
};
const ToolTraits& TraitsOf(Tool tool);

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

// The footprint of the ones digit of `kind`.
const Footprint& FootprintOf(int kind);

// The code of the pressed brush size and shape: sizes 1 to 4 give 1, 2, 3, 4 round and 1, 2, 6, 7
// square; no size pressed gives 0.
int BrushCode(const EditorState& state);
// BrushCode plus 10 for the hue pen and 20 for the brighten and darken pens.
int PaintKind(const EditorState& state);
