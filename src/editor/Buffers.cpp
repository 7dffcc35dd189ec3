/*
 * Allocates, clears and drops the editor's off-screen surfaces and derives the paint mask from the
 * view. CreateBuffers has to run first, as the other functions work on the pixels it makes. The
 * stroke buffers start as copies of the view, not black, so they need ClearStroke and
 * ClearPrevStroke before white in them can mean "stamped".
 */
#include "editor/Buffers.h"

namespace {

Surface copyOf(const Surface& view, int width, int height)
{
    Surface buffer(width, height);
    buffer.bitBlt(0, 0, width, height, &view, 0, 0, Rop::SrcCopy);
    return buffer;
}

} // namespace

void CreateBuffers(EditorBuffers& buffers, const Surface& view, int width, int height)
{
    buffers.StrokeBuffer = copyOf(view, width, height);
    buffers.MaskBuffer = copyOf(view, width, height);
    buffers.PrevStrokeBuffer = copyOf(view, width, height);
    if (buffers.StrokeBuffer.isNull() || buffers.MaskBuffer.isNull() || buffers.PrevStrokeBuffer.isNull()) {
        FreeBuffers(buffers);
        return;
    }
    buffers.MaskBuffer.fill(kWhite);
}

void FreeBuffers(EditorBuffers& buffers)
{
    buffers.StrokeBuffer = Surface();
    buffers.MaskBuffer = Surface();
    buffers.PrevStrokeBuffer = Surface();
}

void ClearStroke(EditorBuffers& buffers)
{
    buffers.StrokeBuffer.fill(kBlack);
}

void ClearPrevStroke(EditorBuffers& buffers)
{
    buffers.PrevStrokeBuffer.fill(kBlack);
}

void ClearMask(EditorBuffers& buffers)
{
    buffers.MaskBuffer.fill(kWhite);
}

void BuildMask(EditorBuffers& buffers, const Surface& view, MaskMode mode)
{
    Surface& mask = buffers.MaskBuffer;
    mask.fill(kWhite);
    if (mode == MaskMode::Off)
        return;
    // The corner pixel is compared with itself too, so it is protected under MaskMode::PassColor
    // and paintable in the opposite mode.
    const ColorRef PassColor = view.pixel(0, 0);
    const bool protectPassColor = mode == MaskMode::PassColor;
    const ColorRef ofPassColor = protectPassColor ? kBlack : kWhite;
    const ColorRef ofOthers = protectPassColor ? kWhite : kBlack;
    for (int x = 0; x < mask.width(); ++x)
        for (int y = 0; y < mask.height(); ++y)
            mask.setPixel(x, y, view.pixel(x, y) == PassColor ? ofPassColor : ofOthers);
}
