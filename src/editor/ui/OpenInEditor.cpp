#include "editor/ui/OpenInEditor.h"

#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"
#include "shell/ui/App.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWindow>

void OpenInEditor(App& app, const Surface& thumbnail, const QString& fullPath)
{
    frmTool& tool = app.load<frmTool>();
    tool.show();
    frmPaint& canvas = app.load<frmPaint>();
    canvas.show();
    canvas.setWindowTitle(fullPath);

    EditorSession& session = tool.session();
    session.view().bitBlt(0, 0, 74, 94, &thumbnail, 0, 0, Rop::SrcCopy);
    session.RefreshCanvas(0, 0, 74, 94);

    PlaceBelow(tool, canvas);
}

void PlaceBelow(QWidget& upper, QWidget& lower)
{
    // A window manager frames a new window a moment after it is shown; until then the frame is
    // unknown and the window's outer height would be taken for its inner one. Either window may
    // be closed (and deleted) while the events of that moment run.
    const QPointer<QWidget> top(&upper);
    const QPointer<QWidget> bottom(&lower);
    QElapsedTimer waited;
    waited.start();
    while (top && top->windowHandle() && !top->windowHandle()->isExposed() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    if (!top || !bottom)
        return;
    const QRect frame = top->frameGeometry();
    bottom->move(frame.left(), frame.top() + frame.height());
}
