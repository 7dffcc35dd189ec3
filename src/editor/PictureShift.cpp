/*
 * Builds the rotated picture in a separate surface and writes it to the view in one last blit, so
 * no line is overwritten before it has been read.
 */
#include "editor/PictureShift.h"

void ShiftPicture(Surface& view, ShiftDirection direction)
{
    const int w = view.width();
    const int h = view.height();
    const Surface copy = view;
    Surface work(w, h, kWhite);
    // One column or one row at a time, each to its neighbour's place, the edge line wrapping round.
    switch (direction) {
    case ShiftDirection::Left:
        // Adding w keeps the left operand of % from going negative: with w = 74, column 0 goes to
        // 73 and column 1 to 0.
        for (int x = 0; x < w; ++x)
            work.bitBlt((x - 1 + w) % w, 0, 1, h, &copy, x, 0, Rop::SrcCopy);
        break;
    case ShiftDirection::Up:
        for (int y = 0; y < h; ++y)
            work.bitBlt(0, (y - 1 + h) % h, w, 1, &copy, 0, y, Rop::SrcCopy);
        break;
    case ShiftDirection::Down:
        for (int y = 0; y < h; ++y)
            work.bitBlt(0, (y + 1) % h, w, 1, &copy, 0, y, Rop::SrcCopy);
        break;
    case ShiftDirection::Right:
        for (int x = 0; x < w; ++x)
            work.bitBlt((x + 1) % w, 0, 1, h, &copy, x, 0, Rop::SrcCopy);
        break;
    }
    view.bitBlt(0, 0, w, h, &work, 0, 0, Rop::SrcCopy);
}
