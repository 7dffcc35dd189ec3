#pragma once
#include "platform/Color.h"

// The editor's state as the painting code reads it, free of widgets. The tool window keeps it in
// step with its controls (tool bars, sliders, mask menu); the canvas window and the painting engine
// read it and never look at the tool window's controls.

// The choices of the tool window's tool bars; PaintTools.h and Shapes.h hold what each one is.
enum class Tool { None, Pen, Fill, Airbrush, HuePen, Brighten, Darken, MaskPick };
enum class Shape { None, Freehand, Line, Rect, RectFilled, Circle, CircleFilled, Ellipse, EllipseFilled };
enum class BrushShape { None, Round, Square };

// Which pixels the mask protects: none, those of the pass colour (the view's top-left pixel), or
// all others.
enum class MaskMode { Off = 0, PassColor = 1, AllButPassColor = 2 };

struct EditorState {
    Tool tool = Tool::Pen;         // None when no tool button is pressed
    Shape shape = Shape::Freehand; // None when no shape button is pressed
    int brushSize = 1;             // pressed size button 1-4; 0 when none is pressed
    BrushShape brushShape = BrushShape::Round;
    ColorRef paintColor = kBlack; // the work colour
    int transparency = 100;       // weight of the paint colour in percent, 1..100
    MaskMode mask = MaskMode::Off;
    int magnification = 4; // 4, 6 or 8
    bool maskView = false; // the hidden view toggle

    // The press point of the current drag; for the freehand line, the previous point.
    int StartX = 0, StartY = 0;
    // Extent of the previous application of the drag.
    int PrevLeft = 0, PrevTop = 0, PrevRight = 0, PrevBottom = 0;
};
