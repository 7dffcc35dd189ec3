#pragma once
#include "editor/EditorState.h"
#include "platform/Surface.h"

// The editor's three picture-sized off-screen buffers. They live from the editor's opening to its
// closing; every pixel is exactly black or white once a painting tool has cleared them.
struct EditorBuffers {
    Surface StrokeBuffer;     // white where the current application of a tool stamped
    Surface MaskBuffer;       // white where painting is allowed, black where protected
    Surface PrevStrokeBuffer; // white where the previous application of the stroke painted
};

// Makes the three width x height buffers as copies of the view, then whitens the mask. When one
// cannot be made, none is kept.
void CreateBuffers(EditorBuffers& buffers, const Surface& view, int width, int height);
void FreeBuffers(EditorBuffers& buffers);

// StrokeBuffer all black.
void ClearStroke(EditorBuffers& buffers);
// PrevStrokeBuffer all black.
void ClearPrevStroke(EditorBuffers& buffers);
// MaskBuffer all white: every pixel can be painted.
void ClearMask(EditorBuffers& buffers);

// Rebuilds MaskBuffer from the view's pass colour, its top-left pixel as it is now: protects the
// pixels of the pass colour, all others, or (mask off) none.
void BuildMask(EditorBuffers& buffers, const Surface& view, MaskMode mode);
