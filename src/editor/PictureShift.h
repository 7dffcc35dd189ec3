#pragma once
#include "platform/Surface.h"

// In the order of the shift buttons cmdScroll(0..3): "←", "↑", "↓", "→".
enum class ShiftDirection { Left = 0, Up = 1, Down = 2, Right = 3 };

// Rotates the picture by one pixel: what leaves at one edge comes back at the opposite one.
void ShiftPicture(Surface& view, ShiftDirection direction);
