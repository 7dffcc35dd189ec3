#pragma once
#include "companion/APIravlo.h"
#include "editor/Buffers.h"
#include "editor/EditorState.h"
#include "editor/PaintEngine.h"
#include "editor/Shapes.h"
#include "editor/CanvasMapping.h"

// What the painting tools need from the editor's windows: the canvas refresh, the position labels
// and the colour controls. The tool window implements it; tests record the calls.
class PaintHost {
public:
    virtual ~PaintHost() = default;
    // Shows the rectangle of the view magnified on the canvas and repaints both.
    virtual void RefreshCanvas(const PixelRect& rect) = 0;
    // The current point (LocX, LocY).
    virtual void ShowCurrentPoint(PicturePoint p) = 0;
    // The start point or the hover position (SlocX, SlocY).
    virtual void ShowStartPoint(PicturePoint p) = 0;
    // The eyedropper picked `color`: the colour controls follow it.
    virtual void PickColor(ColorRef color) = 0;
};

// The canvas's mouse handling for every painting tool, over the view, the buffers, the editor
// state and the companion library, which keeps the undo picture. Positions are picture pixels already mapped from the pointer (CanvasToPicture) and are
// not limited: a drag captured outside the canvas goes on with positions outside the picture.
// Buttons: 1 left, 2 right, 4 middle; a move carries the set of buttons held.
class CanvasPainter {
public:
    CanvasPainter(Surface& view, EditorBuffers& buffers, EditorState& state, APIravlo& library, PaintHost& host);

    // Every press, with any button and tool, takes the undo picture first; the left button starts
    // the freehand pens with a dab, the right button picks the colour under the pointer.
    void MouseDown(int button, PicturePoint p);
    // With the left button alone held and a painting mode chosen: a freehand segment from the
    // previous point, or the straight line or shape from the press point redrawn.
    void MouseMove(int buttons, PicturePoint p);
    // The pen's release ends its stroke; the fill's fills from the press point.
    void MouseUp(int button, PicturePoint p);

    // The current point (LocX, LocY): where the last press or application was.
    PicturePoint CurrentPoint() const { return m_current; }

    // Shows p as the current point and clears the StrokeBuffer for the next stamp, and the
    // PrevStrokeBuffer too unless the freehand line is chosen.
    PicturePoint MapMousePoint(PicturePoint p);
    // One application during a drag over the box left..right x top..bottom at the current point
    // (cx, cy): the straight line and the shapes first put back from the undo picture what the
    // previous one painted; then ApplyStroke, the canvas refresh and the new previous extent.
    void CommitStroke(int left, int top, int right, int bottom, int cx, int cy, const PaintKind& kind);

private:
    void showCurrentPoint(PicturePoint p);
    void firstDab(PicturePoint p, const PaintKind& kind);
    void paintFreehandSegment(PicturePoint p, const PaintKind& kind);
    void paintShape(const ShapeRow& shape, PicturePoint p, const PaintKind& kind);
    void eyedropper(PicturePoint p);
    void fill();

    Surface& m_view;
    EditorBuffers& m_buffers;
    EditorState& m_state;
    APIravlo& m_library;
    PaintHost& m_host;
    PicturePoint m_current;
};
