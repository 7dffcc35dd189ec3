#pragma once
#include "imaging/PictureInUse.h"

#include <QByteArray>

#include <functional>

class App;
class Surface;

// Opens a picture in the editor: shows the tool window (loading it, which opens the editor) and
// the canvas window, gives the canvas the picture's full path (its bytes, where the overwrite-save
// writes; the caption shows it), copies the thumbnail's 74 x 94 pixels into the view, shows them
// magnified on the canvas, and places the canvas window next to the tool window (PlaceCanvasNextTo). Minimising the browser
// is the caller's.
// The editor holds the file's lock (PictureLock) while it has it open; `lock` is that lock when the
// caller has taken it already. When another running program's editor has the file open it asks
// whether to open it all the same; when the editor is already open on a changed picture it asks
// first (the tool window's Form_QueryUnload); false, with nothing opened, when an answer kept the
// old picture.
bool OpenInEditor(App& app, const Surface& thumbnail, const QByteArray& fullPath, PictureLock lock = {});

// Opens a picture in the editor when nothing else is open yet, as the program's start does, canvas
// first: the canvas shows the thumbnail magnified at once; once the window system shows it, the
// rest of the editor opens (OpenInEditor); once the tool window is shown too, `afterwards` runs.
// Nothing more is done when the canvas is closed before.
// `lock` is the file's lock, taken before anything shows and found held by no other editor.
void OpenInEditorCanvasFirst(App& app, const Surface& thumbnail, const QByteArray& fullPath, PictureLock lock,
                             std::function<void()> afterwards);
// How long the start waits for each of its windows to be framed before it goes on all the same
// (a window that is never shown on a screen).
constexpr int kStartFramedWaitMs = 500;

class QWidget;
class frmPaint;

// Places the canvas window next to `upper` (frmPaint::PlaceNextTo: right under it where it fits on
// the screen): at once when `upper` is already framed, otherwise as soon as the window manager has
// framed it (within half a second); nothing when either is closed before.
void PlaceCanvasNextTo(QWidget& upper, frmPaint& canvas);

// Minimises `window` at once when it is already framed, otherwise as soon as the window manager
// has framed it (within 5 s): a window just shown, as the browser at the start on a picture, would
// otherwise stay normal. Nothing when it is closed before.
void MinimiseWhenFramed(QWidget& window);
