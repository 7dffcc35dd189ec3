#pragma once
#include <span>

// Sizes of the canvas and of its window for one magnification, in twips (15 to a pixel).
struct ZoomSize {
    int magnification;
    int canvasWidth, canvasHeight; // exactly 74·m by 94·m pixels
    int windowWidth, windowHeight; // outer size of the canvas window
};

// The magnifications of the tool window's zoom buttons, in their order, with their sizes.
std::span<const ZoomSize> ZoomSizes();
// The zoom the editor opens at, the first: 4 times.
const ZoomSize& OpeningZoom();

// Where the canvas window's scroll bars and corner button go, all in twips.
struct CanvasLayout {
    bool sclHVisible = false;
    bool sclVVisible = false;
    bool cmdKornerVisible = false;
    int sclHMax = 1, sclVMax = 1;
    int sclVLeft = 0, sclVHeight = 0;  // top 0
    int sclHTop = 0, sclHWidth = 0;    // left 0
    int cmdKornerLeft = 0, cmdKornerTop = 0;
};

struct CanvasLayoutInput {
    float windowWidth, windowHeight; // outer size of the window
    float canvasWidth, canvasHeight;
    float sclVWidth, sclHHeight;
    bool sclVVisible; // before this layout
};

// The layout rule: a bar shows only when the canvas with its margin no longer fits the window
// (equality still fits); the horizontal bar is decided first, from the vertical bar's old state.
CanvasLayout LayOutCanvas(const CanvasLayoutInput& in);
