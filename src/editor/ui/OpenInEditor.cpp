#include "editor/ui/OpenInEditor.h"

#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"
#include "shell/ui/App.h"

#include <QPointer>
#include <QTimer>
#include <QWindow>

bool OpenInEditor(App& app, const Surface& thumbnail, const QString& fullPath)
{
    // Another picture takes the place of the one being edited, as if that one were closed.
    if (frmTool* open = app.loaded<frmTool>(); open && !open->Form_QueryUnload())
        return false;
    frmTool& tool = app.load<frmTool>();
    tool.show();
    frmPaint& canvas = app.load<frmPaint>();
    canvas.show();
    canvas.setWindowTitle(fullPath);

    EditorSession& session = tool.session();
    session.view().bitBlt(0, 0, 74, 94, &thumbnail, 0, 0, Rop::SrcCopy);
    session.RefreshCanvas(0, 0, 74, 94);
    session.MarkSaved();

    PlaceBelow(tool, canvas);
    return true;
}

namespace {

// Places `lower` once `upper` is framed, looking again every 20 ms for at most `triesLeft` more
// times. A window manager frames a new window a moment after it is shown; until then the frame is
// unknown and the window's outer height would be taken for its inner one. The wait runs in the
// program's own event loop, not a nested one: either window (or the window that opened them) may
// be closed and deleted meanwhile, and then nothing is moved.
void PlaceWhenFramed(const QPointer<QWidget>& upper, const QPointer<QWidget>& lower, int triesLeft)
{
    if (!upper || !lower)
        return;
    const bool framed = !upper->windowHandle() || upper->windowHandle()->isExposed();
    if (!framed && triesLeft > 0) {
        QTimer::singleShot(20, lower, [upper, lower, triesLeft] { PlaceWhenFramed(upper, lower, triesLeft - 1); });
        return;
    }
    const QRect frame = upper->frameGeometry();
    lower->move(frame.left(), frame.top() + frame.height());
}

} // namespace

void PlaceBelow(QWidget& upper, QWidget& lower)
{
    PlaceWhenFramed(&upper, &lower, 25);
}
