#pragma once

// Where a position on the canvas, the picture magnified, falls on the picture.

// The magnification of a canvas of that width in pixels: the width rounded half to even, then
// divided by 74 without remainder. The canvas is never made narrower than the picture, so it is at
// least 1; the floor keeps a division by it safe regardless.
int Magnification(double canvasWidth);

struct PicturePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(PicturePoint, PicturePoint) = default;
};

// The picture pixel under a canvas position given in canvas pixels as the mouse reports it:
// x and y rounded half to even, then each divided by the m of the canvas width, truncating toward
// zero and not clamped, so positions of a captured drag outside the canvas map outside the picture.
PicturePoint CanvasToPicture(float x, float y, int canvasWidth);
