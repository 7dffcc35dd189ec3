#include "editor/ui/OpenInEditor.h"

#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"
#include "platform/PictureSize.h"
#include "shell/ui/App.h"

#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <functional>

bool OpenInEditor(App& app, const Surface& thumbnail, const QString& fullPath)
{
    // Another picture takes the place of the one being edited, as if that one were closed.
    if (frmTool* open = app.loaded<frmTool>(); open && !open->Form_QueryUnload())
        return false;
    frmTool& tool = app.load<frmTool>();
    frmPaint& canvas = app.load<frmPaint>();
    canvas.setWindowTitle(fullPath);
    EditorSession& session = tool.session();
    session.view().bitBlt(0, 0, kPictureWidth, kPictureHeight, &thumbnail, 0, 0, Rop::SrcCopy);
    session.RefreshCanvas(0, 0, kPictureWidth, kPictureHeight);
    session.MarkSaved();
    // The canvas first: the picture is what the user waits for, and the window system draws the
    // windows in the order they are shown. The canvas keeps the focus, as the window painted on.
    canvas.show();
    tool.show();
    canvas.activateWindow();

    PlaceBelow(tool, canvas);
    return true;
}

namespace {

// Runs `then` once `window` is framed, looking again every 20 ms for at most `triesLeft` more
// times (and then runs it all the same). A window manager frames a new window a moment after it is
// shown; until then its frame is unknown, and a request to minimise it is lost. The wait runs in
// the program's own event loop, not a nested one: any window may be closed and deleted meanwhile,
// and then nothing is done.
void WhenFramed(const QPointer<QWidget>& window, const std::function<void()>& then, int triesLeft)
{
    if (!window)
        return;
    const bool framed = !window->windowHandle() || window->windowHandle()->isExposed();
    if (!framed && triesLeft > 0) {
        QTimer::singleShot(20, window, [window, then, triesLeft] { WhenFramed(window, then, triesLeft - 1); });
        return;
    }
    then();
}

} // namespace

void PlaceBelow(QWidget& upper, QWidget& lower)
{
    WhenFramed(&upper, [upper = QPointer<QWidget>(&upper), lower = QPointer<QWidget>(&lower)] {
        if (!upper || !lower)
            return;
        const QRect frame = upper->frameGeometry();
        lower->move(frame.left(), frame.top() + frame.height());
    }, 25);
}

void MinimiseWhenFramed(QWidget& window)
{
    WhenFramed(&window, [window = QPointer<QWidget>(&window)] {
        if (window)
            window->showMinimized();
    }, 250);
}
