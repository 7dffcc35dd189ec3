#pragma once
#include "editor/Buffers.h"
#include "editor/EditorState.h"
#include "editor/ViewRefresh.h"

#include <QObject>
#include <QRect>

// The editor's seam: what the tool window, the canvas window and the painting code share while the
// editor is open, free of widgets.
// - The tool window owns the session. It keeps `state()` in step with its controls and shows the
//   points the session reports (currentPointChanged, startPointChanged).
// - The canvas window is attached with AttachCanvas; its mouse handlers only map canvas positions
//   into calls here (PressAt, HoverAt, MapMousePoint), and it repaints on canvasChanged.
// - The painting code reads `state()`, paints into `view()` with `buffers()`, and then calls
//   RefreshCanvas with the rectangle it changed, the one place that copies the view magnified.
class EditorSession : public QObject {
    Q_OBJECT
public:
    // `view` is the picture being edited, 74 x 94; it must outlive the session.
    explicit EditorSession(Surface& view);

    EditorState& state() { return m_state; }
    const EditorState& state() const { return m_state; }
    Surface& view() { return m_view; }
    // The magnified picture, or nullptr while no canvas is attached.
    Surface* canvas() { return m_canvas; }
    EditorBuffers& buffers() { return m_buffers; }

    // The canvas surface the view is shown on, magnified by its width; nullptr detaches it.
    void AttachCanvas(Surface* canvas);

    // The editor opens: makes the buffers as copies of the view and starts the library's mask.
    void Open();
    // The editor closes: the buffers and the library's undo picture go.
    void Close();

    // Shows the view's columns left..right-1 and rows top..bottom-1 magnified on the canvas (the
    // rest of the canvas stays as it was) and reports the rectangle as changed.
    void RefreshCanvas(int left, int top, int right, int bottom);

    // The picture pixel under a canvas position in canvas pixels, as the mouse reports it.
    PicturePoint PictureAt(float x, float y) const;
    // Maps a canvas position, shows it as the current point, then clears the stroke buffers for the
    // next stamp (the previous stroke only for the shapes other than the freehand line).
    PicturePoint MapMousePoint(float x, float y);
    // A button went down over the canvas: the point becomes the current point and the start point.
    void PressAt(PicturePoint p);
    // The pointer moved over the canvas: it is shown as the start point.
    void HoverAt(PicturePoint p);

signals:
    void currentPointChanged(int x, int y);
    void startPointChanged(int x, int y);
    // The view's pixels in `rect` (picture pixels) changed and are now on the canvas too.
    void canvasChanged(const QRect& rect);

private:
    Surface& m_view;
    Surface* m_canvas = nullptr;
    EditorState m_state;
    EditorBuffers m_buffers;
};
