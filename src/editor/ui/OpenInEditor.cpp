#include "editor/ui/OpenInEditor.h"

#include "editor/ViewRefresh.h"
#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"
#include "platform/companion/APIravlo.h"
#include "platform/ui/PictureBox.h"
#include "shell/ui/App.h"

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

    const QRect toolFrame = tool.frameGeometry();
    canvas.move(toolFrame.left(), toolFrame.top() + toolFrame.height());
}
