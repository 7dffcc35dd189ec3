#include "editor/ui/OpenInEditor.h"

#include "editor/ViewRefresh.h"
#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"
#include "platform/companion/APIravlo.h"
#include "platform/ui/PictureBox.h"
#include "shell/ui/App.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>

void OpenInEditor(App& app, const Surface& thumbnail, const QString& fullPath)
{
    frmTool& tool = app.load<frmTool>();
    tool.show();
    frmPaint& canvas = app.load<frmPaint>();
    canvas.show();
    canvas.setWindowTitle(fullPath);

    tool.view().bitBlt(0, 0, 74, 94, &thumbnail, 0, 0, Rop::SrcCopy);
    Surface& paint = canvas.pctPaint->surface();
    APIravlo::E_COPYVIEW(tool.view(), paint, int16_t(paint.width() / 74), 0, 0, 74, 94);
    tool.pctView->refresh();
    canvas.pctPaint->refresh();

    PlaceBelow(tool, canvas);
}

void PlaceBelow(QWidget& upper, QWidget& lower)
{
    // A window manager frames a new window a moment after it is shown; until then the frame is
    // unknown and the window's outer height would be taken for its inner one.
    QElapsedTimer waited;
    waited.start();
    while (upper.windowHandle() && !upper.windowHandle()->isExposed() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    const QRect frame = upper.frameGeometry();
    lower.move(frame.left(), frame.top() + frame.height());
}
