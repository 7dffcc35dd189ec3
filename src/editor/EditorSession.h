#pragma once
#include "editor/Buffers.h"
#include "editor/CanvasPainter.h"
#include "editor/EditorMemory.h"
#include "editor/EditorState.h"
#include "editor/CanvasMapping.h"

#include <QObject>
#include <QRect>
#include <optional>

// The editor's seam: what the tool window, the canvas window and the painting code share while the
// editor is open, free of widgets.
// - The tool window owns the session. It keeps `state()` in step with its controls and shows the
//   points the session reports (currentPointChanged, startPointChanged).
// - The canvas window is attached with AttachCanvas; its mouse handlers only pass canvas positions
//   to MouseDown, MouseMove and MouseUp, and it repaints on canvasChanged.
// - The painting tools (CanvasPainter) read `state()`, paint into `view()` with `buffers()`, and
//   then call RefreshCanvas with the rectangle they changed, the one place that copies the view
//   magnified. The eyedropper's pick goes out as colorPicked.
class EditorSession : public QObject, private PaintHost {
    Q_OBJECT
public:
    // `view` is the picture being edited, 74 x 94, and `memory` what the editor keeps from one
    // call and one opening to the next; both must outlive the session.
    EditorSession(Surface& view, EditorMemory& memory);

    EditorState& state() { return m_state; }
    const EditorState& state() const { return m_state; }
    Surface& view() { return m_view; }
    // The magnified picture, or nullptr while no canvas is attached.
    Surface* canvas() { return m_canvas; }
    EditorBuffers& buffers() { return m_buffers; }
    EditorMemory& memory() { return m_memory; }
    // The companion library, which keeps the undo picture and the view's background record.
    APIravlo& library() { return m_memory.library; }

    // The canvas surface the view is shown on, magnified by its width; nullptr detaches it.
    void AttachCanvas(Surface* canvas);

    // The editor opens: makes the buffers as copies of the view and starts the library's mask.
    void Open();
    // The editor closes: the buffers and the library's undo picture go.
    void Close();

    // The view now holds the picture as it was opened or saved: the changes are counted from here.
    void MarkSaved();
    // Whether the view differs in any pixel from the picture as it was opened or last saved (an
    // edit undone back to it is no change).
    bool HasUnsavedChanges() const;

    // Shows the view's columns left..right-1 and rows top..bottom-1 magnified on the canvas (the
    // rest of the canvas stays as it was) and reports the rectangle as changed.
    void RefreshCanvas(int left, int top, int right, int bottom);

    // The picture pixel under a canvas position in canvas pixels, as the mouse reports it.
    PicturePoint PictureAt(float x, float y) const;
    // The mouse over the canvas, positions in canvas pixels, buttons 1 left, 2 right, 4 middle (a
    // move carries the set of buttons held), handed to the painting tools.
    void MouseDown(int button, float x, float y);
    void MouseMove(int buttons, float x, float y);
    void MouseUp(int button, float x, float y);
    // The current point (LocX, LocY): where the last press or application was.
    PicturePoint CurrentPoint() const { return m_painter.CurrentPoint(); }

signals:
    void currentPointChanged(int x, int y);
    void startPointChanged(int x, int y);
    // The view's pixels in `rect` (picture pixels) changed and are now on the canvas too.
    void canvasChanged(const QRect& rect);
    // The eyedropper picked `color` from the view.
    void colorPicked(ColorRef color);

private:
    void RefreshCanvas(const PixelRect& rect) override;
    void ShowCurrentPoint(PicturePoint p) override;
    void ShowStartPoint(PicturePoint p) override;
    void PickColor(ColorRef color) override;

    Surface& m_view;
    EditorMemory& m_memory;
    Surface* m_canvas = nullptr;
    EditorState m_state;
    EditorBuffers m_buffers;
    std::optional<Surface> m_saved;
    CanvasPainter m_painter{m_view, m_buffers, m_state, m_memory.library, *this};
};
