#pragma once
#include "platform/Color.h"

// The editor's state as the painting code reads it, free of widgets. The tool window keeps it in
// step with its controls (tool bars, sliders, mask menu); the canvas window and the painting engine
// read it and never look at the tool window's controls.

// Buttons of the tool window's first tool bar, by number.
namespace Toolbar1Button {
inline constexpr int Pen = 1;
inline constexpr int Fill = 2;
inline constexpr int Airbrush = 3;  // hidden; the canvas ignores the mouse while it is chosen
inline constexpr int HuePen = 4;
inline constexpr int Brighten = 5;
inline constexpr int Darken = 6;
inline constexpr int MaskPick = 7;  // hidden; the canvas does nothing for it
inline constexpr int Freehand = 9;  // "線"
inline constexpr int Line = 10;     // "直線"
inline constexpr int Rect = 11;
inline constexpr int RectFilled = 12;
inline constexpr int Circle = 13;
inline constexpr int CircleFilled = 14;
inline constexpr int Ellipse = 15;
inline constexpr int EllipseFilled = 16;
inline constexpr int Zoom4 = 18;
inline constexpr int Zoom6 = 19;
inline constexpr int Zoom8 = 20;
inline constexpr int ViewToggle = 22; // hidden; affects the title only
inline constexpr int FirstTool = Pen, LastTool = MaskPick;
inline constexpr int FirstShape = Freehand, LastShape = EllipseFilled;
inline constexpr int FirstZoom = Zoom4, LastZoom = Zoom8;
} // namespace Toolbar1Button

// Buttons of the second tool bar, by number.
namespace Toolbar2Button {
inline constexpr int Size1 = 1;
inline constexpr int Size2 = 2;
inline constexpr int Size3 = 3;
inline constexpr int Size4 = 4; // hidden
inline constexpr int Round = 6;
inline constexpr int Square = 7;
inline constexpr int FirstSize = Size1, LastSize = Size4;
} // namespace Toolbar2Button

// The pressed button of the tool group (Toolbar1 1-7); None when none is pressed.
enum class Tool { None = 0, Pen = 1, Fill = 2, Airbrush = 3, HuePen = 4, Brighten = 5, Darken = 6, MaskPick = 7 };
// The pressed button of the shape group (Toolbar1 9-16); None when none is pressed.
enum class Shape {
    None = 0,
    Freehand = 9,
    Line = 10,
    Rect = 11,
    RectFilled = 12,
    Circle = 13,
    CircleFilled = 14,
    Ellipse = 15,
    EllipseFilled = 16,
};
enum class BrushShape { None = 0, Round = 6, Square = 7 };

// Which pixels the mask protects: none, those of the pass colour (the view's top-left pixel), or
// all others.
enum class MaskMode { Off = 0, PassColor = 1, AllButPassColor = 2 };

struct EditorState {
    Tool tool = Tool::Pen;
    Shape shape = Shape::Freehand;
    int brushSize = 1; // pressed size button 1-4; 0 when none is pressed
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
