/*
 * Builds the editor's tool window, ties it to the editor session and runs its opening, restarting
 * and closing. The widgets hold the settings: a click on either bar, a mask choice or a new work
 * colour leads to ReadControls, which writes the session's state from them, and the title is then
 * made from that state. In the other direction the session's signals bring back coordinates, areas
 * to repaint and picked colours. Opening attaches the canvas window before the session opens, and
 * closing shuts the session before the canvas is unloaded.
 */
#include "editor/ui/frmTool.h"

#include "editor/ui/OpenInEditor.h"
#include "editor/CanvasLayout.h"
#include "editor/Shapes.h"
#include "editor/ui/frmPaint.h"
#include "imaging/BytePath.h"
#include "platform/Dialogs.h"
#include "platform/PictureSize.h"
#include "platform/ui/KeyedToolBar.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ToolbarWindow.h"
#include "platform/ui/WindowShortcuts.h"
#include "shell/ui/App.h"
#include "shell/ui/Fonts.h"
#include "shell/ui/Layout.h"

#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollBar>
#include <QVBoxLayout>

// The steps depend on each other: the session is made from the surface of pctView, so the controls
// come first, and the colour selection needs the session's state and memory. The colour handlers
// are connected after the sliders have their starting values, so setting those calls none of them;
// ReadControls then copies the values into the state.
frmTool::frmTool(App& app, const ToolPalette& bars) : Form(app, kId)
{
    // Fixed tool-window border with only a close box, kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    MarkAsToolbarWindow(*this);
    setWindowTitle(tr("ツール"));
    setFont(gothicFont(8.25));
    move(twips(2925), twips(930));

    auto* client = new QWidget(this);
    buildMenus();
    buildToolbars(client, bars);
    buildColorControls(client);
    buildStatusControls(client);
    m_session = std::make_unique<EditorSession>(ui.pctView->surface(), app.keep<EditorMemory>());
    // The base is private, so the conversion has to be made inside the class; make_unique could
    // not make it.
    ColorControlsView& shown = *this;
    m_colors = std::make_unique<ColorSelection>(m_session->state(), m_session->memory(), ui.pctColorM->surface(),
                                                ui.pctColorD->surface(), shown);
    m_colors->SetMarkerPen(ColorRef::fromQRgb(palette().color(QPalette::WindowText).rgb()));
    connectSession();
    connectCommands();
    connectColorControls();
    describeControls();
    orderTabs();
    ReadControls();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(ui.menuBar);
    layout->addWidget(client);
    // The client has a fixed size from buildToolbars, so the window takes that size plus the menu
    // bar, and the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The menus' keys work whichever control has the focus, also the text boxes.
    GiveWindowShortcutsPrecedence(*this);
    setAcceptDrops(true); // a picture dropped here opens in the editor
}
frmTool::~frmTool() = default;

void frmTool::connectSession()
{
    EditorSession* s = m_session.get();
    connect(s, &EditorSession::currentPointChanged, this, [this](int x, int y) {
        ui.LocX->setText(QString::number(x));
        ui.LocY->setText(QString::number(y));
    });
    connect(s, &EditorSession::startPointChanged, this, [this](int x, int y) {
        ui.SlocX->setText(QString::number(x));
        ui.SlocY->setText(QString::number(y));
    });
    connect(s, &EditorSession::canvasChanged, ui.pctView, qOverload<const QRect&>(&PictureBox::refresh));
    connect(s, &EditorSession::colorPicked, this, [this](ColorRef c) { m_colors->EyedropperPick(c); });
}
void frmTool::Form_Load()
{
    SetTopmost();
    ApplyZoom();
    ui.pgBar->setValue(0);
    // ApplyZoom has already loaded the canvas window and attached the session to it, so the canvas
    // is listening when the session opens.
    m_session->Open();
    m_colors->Load();
    ui.pctColorM->refresh();
    UpdateTitle();
}

bool frmTool::Form_QueryUnload()
{
    if (!m_session->HasUnsavedChanges())
        return true;
    // The question names the canvas's file, as its caption shows it.
    const frmPaint* canvas = app().loaded<frmPaint>();
    const QByteArray path = canvas ? canvas->filePath() : QByteArray();
    // With "a/b.bmp" the last slash is at 1 and mid(2) gives "b.bmp"; without a slash the index is
    // -1 and mid(0) keeps the whole path.
    const QString name = ShownName(path.mid(path.lastIndexOf('/') + 1));
    switch (app().dialogs().message({QStringLiteral("Pictana"), tr("%1 への変更を保存しますか？").arg(name),
                                     MsgIcon::Question, MsgButtons::YesNoCancel})) {
    case MsgAnswer::Yes: return SaveOverCurrentFile(); // a failed save has said why; the editor stays
    case MsgAnswer::No: return true;
    default: return false;
    }
}

void frmTool::Form_Unload()
{
    m_session->Close();
    m_pictureLock = {};
    // App is already closing this window; the canvas goes with it.
    app().unload<frmPaint>();
    if (Form* browser = app().loaded(FormId::Main))
        browser->showNormal();
}

void frmTool::StartOver()
{
    m_session->Close();
    m_pictureLock = {};
    ui.pctView->cls(); // the buffers are made from the view as a new window's is: blank
    m_session->Open();
    // This also runs ReadControls, so the reopened session's state gets its mask mode, tool and
    // colours from the controls again.
    SetMaskCheck(ui.mnuMaskOff);
}

bool frmTool::HoldsPicture(const QByteArray& path) const
{
    return IsLockOn(m_pictureLock, path);
}

void frmTool::SetTopmost()
{
    // Topmost is a window flag here; the window system reports no failure to show.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

frmPaint& frmTool::canvasWindow()
{
    // Runs at each click on the first bar, through ApplyZoom. Adding the same actions again is
    // harmless, as Qt moves an action the widget already has instead of doubling it.
    frmPaint& canvas = app().load<frmPaint>();
    canvas.AttachSession(*m_session);
    // The menus' keys work while the canvas is the active window too (undo right after a stroke).
    canvas.addActions(actions());
    return canvas;
}

void frmTool::ApplyZoom()
{
    frmPaint& canvas = canvasWindow();
    // The first pressed zoom button decides the sizes; the message below appears only when none is
    // pressed.
    for (const ZoomSize& z : ZoomSizes()) {
        if (Toolbar1Pressed(ZoomButtonId(z.magnification))) {
            canvas.SetZoomSizes(z.canvasWidth, z.canvasHeight, z.windowWidth, z.windowHeight);
            return;
        }
    }
    app().dialogs().message({QStringLiteral("ravlo"), tr("ERROR"), MsgIcon::None, MsgButtons::Ok});
}

void frmTool::UpdateTitle()
{
    const EditorState& s = m_session->state();
    // ShapeOf is asked only when a shape is chosen; without one the title simply lacks that part.
    const QString shape = s.shape == Shape::None ? QString() : tr("-[%1]").arg(ToolText(ShapeOf(s.shape).button.toolTip));
    const QString view = s.maskView ? tr("-[マスク表示]") : tr("-[通常表示]");
    //: The title: the tool's tag, the shape's, the view's.
    setWindowTitle(tr("ツール%1%2%3").arg(ToolText(ToolOf(s.tool).titleTag), shape, view));
}

void frmTool::ReadControls()
{
    EditorState& s = m_session->state();
    s.tool = Tool::None;
    // Tool, shape, brush size and brush shape are cleared first, so with no button pressed they
    // stay at none or 0. The magnification is not cleared and keeps its last value.
    for (const ToolRow& row : Tools())
        if (Toolbar1Pressed(ButtonId(row.tool)))
            s.tool = row.tool;
    s.shape = Shape::None;
    for (const ShapeRow& row : Shapes())
        if (Toolbar1Pressed(ButtonId(row.shape)))
            s.shape = row.shape;
    for (const ZoomSize& z : ZoomSizes())
        if (Toolbar1Pressed(ZoomButtonId(z.magnification)))
            s.magnification = z.magnification;
    s.maskView = Toolbar1Pressed(kViewToggleId);
    s.brushSize = 0;
    for (const BrushSizeRow& row : BrushSizes())
        if (Toolbar2Pressed(BrushSizeButtonId(row.size)))
            s.brushSize = row.size;
    s.brushShape = BrushShape::None;
    for (const BrushShapeRow& row : BrushShapes())
        if (Toolbar2Pressed(ButtonId(row.shape)))
            s.brushShape = row.shape;
    s.paintColor = ui.workColor->backColor();
    s.transparency = ui.hsC[3]->value();
    // Off is what remains when neither of the other two items is checked.
    s.mask = ui.mnuMaskOn1->isChecked()   ? MaskMode::PassColor
             : ui.mnuMaskOn2->isChecked() ? MaskMode::AllButPassColor
                                          : MaskMode::Off;
}
bool frmTool::Toolbar1Pressed(int id) const
{
    const QAction* b = ui.Toolbar1->button(id);
    // A null button counts as not pressed, so callers need no check of their own.
    return b && b->isChecked();
}

bool frmTool::Toolbar2Pressed(int id) const
{
    const QAction* b = ui.Toolbar2->button(id);
    return b && b->isChecked();
}

void frmTool::Toolbar1_ButtonClick()
{
    // The state has to be read first: the repaint and the title below both depend on the new tool,
    // zoom and view.
    ReadControls();
    ApplyZoom();
    m_session->RefreshCanvas(0, 0, kPictureWidth, kPictureHeight);
    UpdateTitle();
}

void frmTool::SetMaskCheck(QAction* item)
{
    // Qt flips a checkable item when it is clicked, so choosing the checked one would clear its
    // mark; this puts it back. setChecked does not raise triggered, so no mask command runs again.
    for (QAction* a : {ui.mnuMaskOff, ui.mnuMaskOn1, ui.mnuMaskOn2})
        a->setChecked(a == item);
    // buildMenus calls this before the session exists, and there is no state to write yet.
    if (m_session)
        ReadControls();
}

void frmTool::mnuQuit_Click()
{
    app().close(*this);
}
