/*
 * Shows the edited picture magnified in a tool window, hands the mouse to the editing session and
 * keeps the window's size, place and scroll bars in step. An attached session draws straight into
 * the canvas box's surface and signals what changed; before that, a picture can be drawn without a
 * session and the mouse is ignored. The zoom sets the canvas size and the wanted outer size,
 * placing may shrink the latter, and the layout then decides which bars show and how far they
 * scroll. Unloading this window unloads the tool window too.
 */
#include "editor/ui/frmPaint.h"

#include "companion/APIravlo.h"
#include "editor/CanvasLayout.h"
#include "editor/CanvasMapping.h"
#include "editor/EditorSession.h"
#include "imaging/BytePath.h"
#include "platform/PictureSize.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ToolbarWindow.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/ui/App.h"
#include "shell/ui/Fonts.h"
#include "shell/ui/Layout.h"
#include "shell/ui/WindowSize.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// A thin cross with an open centre, white under black so it shows on any colour; the hot spot is
// the centre pixel, the point that is mapped.
QCursor canvasCursor()
{
    QPixmap pixmap(15, 15);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    for (const auto& [pen, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        // Flat caps end each line exactly at 5 and 10, which keeps the centre open; square or
        // round caps would reach into it.
        p.setPen(QPen(pen, width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(7.5, 0), QPointF(7.5, 5));
        p.drawLine(QPointF(7.5, 10), QPointF(7.5, 15));
        p.drawLine(QPointF(0, 7.5), QPointF(5, 7.5));
        p.drawLine(QPointF(10, 7.5), QPointF(15, 7.5));
    }
    return QCursor(pixmap, 7, 7);
}

} // namespace

frmPaint::frmPaint(App& app) : Form(app, kId)
{
    // Fixed tool-window border with a caption but no buttons, kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    MarkAsToolbarWindow(*this);
    setWindowTitle(tr("フォーム"));
    setFont(gothicFont(9));
    setFixedSize(twips(4890), twips(5715));

    ui.pctPaint = new PictureBox(this);
    ui.pctPaint->setBackColor(systemWindowColor());
    ui.pctPaint->setPictureSize(twips(4620), twips(5535));
    ui.pctPaint->setCursor(canvasCursor());

    ui.sclH = new QScrollBar(Qt::Horizontal, this);
    ui.sclH->setGeometry(0, twips(6345), twips(6810), twips(240));
    ui.sclV = new QScrollBar(Qt::Vertical, this);
    ui.sclV->setGeometry(twips(5040), 0, twips(240), twips(6315));
    for (QScrollBar* bar : {ui.sclH, ui.sclV}) {
        bar->setRange(1, 100);
        bar->setValue(1);
    }
    ui.cmdKorner = new QPushButton(this);
    ui.cmdKorner->setEnabled(false);
    ui.cmdKorner->setGeometry(twips(6795), twips(6300), twips(330), twips(330));
    for (QScrollBar* bar : {ui.sclH, ui.sclV})
        connect(bar, &QScrollBar::valueChanged, this, &frmPaint::scrollCanvas);
    ui.pctPaint->installEventFilter(this);

    SetAccessibleRole(*ui.pctPaint, QAccessible::Canvas);
    ui.pctPaint->setAccessibleName(tr("キャンバス"));
    ui.sclH->setAccessibleName(tr("横スクロール"));
    ui.sclV->setAccessibleName(tr("縦スクロール"));

    connect(ui.pctPaint, &PictureBox::mouseDown, this, &frmPaint::pctPaint_MouseDown);
    connect(ui.pctPaint, &PictureBox::mouseMove, this, &frmPaint::pctPaint_MouseMove);
    connect(ui.pctPaint, &PictureBox::mouseUp, this, &frmPaint::pctPaint_MouseUp);
    // Runs last because it reads the canvas, both bars and the corner button.
    LayOut();
    setAcceptDrops(true); // a picture dropped on the canvas opens in the editor
}

bool frmPaint::Form_QueryUnload()
{
    Form* tool = app().loaded(FormId::Tool);
    return !tool || tool->Form_QueryUnload();
}

void frmPaint::Form_Unload()
{
    // Detached before anything else goes, so the session is not left with a pointer to the surface
    // of a closing window.
    if (m_session)
        m_session->AttachCanvas(nullptr);
    // The canvas goes with the tool window, and the tool window with the canvas.
    app().unload(FormId::Tool);
}

void frmPaint::AttachSession(EditorSession& session)
{
    // Attaching the same session again must not connect a second time, or each change would be
    // repainted twice.
    if (m_session == &session)
        return;
    // Drops the connection made below for the old session; this works because pctPaint is that
    // connection's context object.
    if (m_session)
        m_session->disconnect(ui.pctPaint);
    m_session = &session;
    session.AttachCanvas(&ui.pctPaint->surface());
    // Only the blocks of the changed pixels are repainted.
    connect(&session, &EditorSession::canvasChanged, ui.pctPaint, [this](const QRect& changed) {
        // Read at each signal, so a zoom change needs no new connection. At 4 times, a change at
        // (3, 2) of 5 x 1 pixels repaints 20 x 4 pixels at (12, 8).
        const int m = Magnification();
        ui.pctPaint->refresh(QRect(changed.x() * m, changed.y() * m, changed.width() * m, changed.height() * m));
    });
}

void frmPaint::ShowBeforeSession(const Surface& picture)
{
    const ZoomSize& zoom = OpeningZoom();
    SetZoomSizes(zoom.canvasWidth, zoom.canvasHeight, zoom.windowWidth, zoom.windowHeight);
    APIravlo::E_COPYVIEW(picture, ui.pctPaint->surface(), int16_t(zoom.magnification), 0, 0, kPictureWidth,
                         kPictureHeight);
    ui.pctPaint->refresh();
}

void frmPaint::SetZoomSizes(int canvasWidthTwips, int canvasHeightTwips, int windowWidthTwips,
                            int windowHeightTwips)
{
    ui.pctPaint->setPictureSize(twips(canvasWidthTwips), twips(canvasHeightTwips));
    const QSize zoom(twips(windowWidthTwips), twips(windowHeightTwips));
    // Only a new zoom resets m_outerSize; asking for the same zoom again keeps a size that
    // PlaceNextTo made smaller for the screen.
    if (zoom != m_zoomSize) {
        m_zoomSize = m_outerSize = zoom;
        const Form* tool = app().loaded(FormId::Tool);
        const QRect area = AvailableAreaOf(*this);
        if (isVisible() && tool && !area.isEmpty() && !area.contains(QRect(frameGeometry().topLeft(), zoom))) {
            // PlaceNextTo fits, moves and lays out the window itself, hence the return.
            PlaceNextTo(*tool);
            return;
        }
    }
    fitOuterSize();
    // A hidden window gets its resize events only when shown; lay it out for the new sizes now.
    LayOut();
}

void frmPaint::PlaceNextTo(const QWidget& upper)
{
    const QRect frame = upper.frameGeometry();
    const QRect area = AvailableAreaOf(upper);
    // With no known screen area the window goes right under the frame at full size. Top plus
    // height is used because QRect::bottom() is one less: top 100 and height 50 give row 150, the
    // first free one.
    const QRect placed = area.isEmpty() ? QRect(QPoint(frame.left(), frame.top() + frame.height()), m_zoomSize)
                                        : PlacedNextTo(frame, m_zoomSize, area);
    // Remembered, so that later show and move events fit the window to this size and not to the
    // zoom's.
    m_outerSize = placed.size();
    fitOuterSize();
    move(placed.topLeft());
    LayOut();
}

void frmPaint::fitOuterSize()
{
    // Empty until a zoom or a placement has set it; the constructor's fixed size stands until
    // then.
    if (!m_outerSize.isEmpty())
        FixOuterSize(*this, m_outerSize);
}

void frmPaint::showEvent(QShowEvent* event)
{
    // The wanted size includes the frame, which may be unknown until the window is on the screen,
    // so the size is fitted again here and on each move.
    Form::showEvent(event);
    fitOuterSize();
}

void frmPaint::moveEvent(QMoveEvent* event)
{
    Form::moveEvent(event);
    fitOuterSize();
}

void frmPaint::setFilePath(const QByteArray& path)
{
    m_filePath = path;
    setWindowTitle(ShownName(path));
}

int frmPaint::Magnification() const
{
    // Derived from the canvas width (74 pixels per step, so 296 means 4), which leaves no separate
    // zoom value to keep in step.
    return ::Magnification(ui.pctPaint->width());
}

void frmPaint::pctPaint_MouseDown(int button, int, float x, float y)
{
    // There is no session while ShowBeforeSession's picture stands alone, and the QPointer turns
    // null if the session is deleted.
    if (m_session)
        m_session->MouseDown(button, x, y);
}

void frmPaint::pctPaint_MouseMove(int buttons, int, float x, float y)
{
    if (m_session)
        m_session->MouseMove(buttons, x, y);
}

void frmPaint::pctPaint_MouseUp(int button, int, float x, float y)
{
    if (m_session)
        m_session->MouseUp(button, x, y);
}

void frmPaint::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    LayOut();
}

void frmPaint::LayOut()
{
    // The layout counts in twips, 15 to a pixel, and takes the outer window size with its frame;
    // twips() turns its results back into pixels.
    const QSize window = frameGeometry().size();
    const CanvasLayout layout = LayOutCanvas({
        .windowWidth = float(window.width() * 15),
        .windowHeight = float(window.height() * 15),
        .canvasWidth = float(ui.pctPaint->width() * 15),
        .canvasHeight = float(ui.pctPaint->height() * 15),
        .sclVWidth = float(ui.sclV->width() * 15),
        .sclHHeight = float(ui.sclH->height() * 15),
        .sclVVisible = !ui.sclV->isHidden(),
    });
    // Visibility is set before setScrollRanges, which asks isHidden() to find how much of the
    // canvas is seen. isHidden() also answers correctly while the window itself is not shown, when
    // isVisible() would be false for every control.
    ui.sclH->setVisible(layout.sclHVisible);
    ui.sclV->setVisible(layout.sclVVisible);
    ui.cmdKorner->setVisible(layout.cmdKornerVisible);
    ui.sclV->setGeometry(twips(layout.sclVLeft), 0, ui.sclV->width(), std::max(0, twips(layout.sclVHeight)));
    ui.sclH->setGeometry(0, twips(layout.sclHTop), std::max(0, twips(layout.sclHWidth)), ui.sclH->height());
    ui.cmdKorner->move(twips(layout.cmdKornerLeft), twips(layout.cmdKornerTop));
    setScrollRanges(layout);
}

void frmPaint::setScrollRanges(const CanvasLayout& layout)
{
    // The canvas shows up to the bar beside or under it, or to the window's edge.
    const QSize seen(ui.sclV->isHidden() ? width() : ui.sclV->x(), ui.sclH->isHidden() ? height() : ui.sclH->y());
    const struct {
        QScrollBar* bar;
        int overflow, seen, hiddenMax;
    } bars[] = {
        {ui.sclH, ui.pctPaint->width() - seen.width(), seen.width(), layout.sclHMax},
        {ui.sclV, ui.pctPaint->height() - seen.height(), seen.height(), layout.sclVMax},
    };
    for (const auto& b : bars) {
        // A hidden bar goes back to 1, so the canvas returns to the edge in that direction and
        // cannot stay scrolled with no bar to bring it back.
        if (b.bar->isHidden()) {
            b.bar->setRange(1, b.hiddenMax);
            b.bar->setValue(1);
            continue;
        }
        // Values start at 1, so the maximum is the overflow plus 1. A canvas 592 wide with 400
        // seen gives 1 to 193; at 193 the canvas sits at -192 and its right edge meets the edge of
        // the seen part.
        b.bar->setRange(1, 1 + std::max(0, b.overflow));
        b.bar->setPageStep(std::max(1, b.seen));
        b.bar->setSingleStep(Magnification());
    }
    // Called outright because valueChanged is not sent when the new ranges leave both values as
    // they were.
    scrollCanvas();
}

void frmPaint::scrollCanvas()
{
    // The minimum is subtracted so that a bar at its start puts the canvas at 0.
    ui.pctPaint->move(-(ui.sclH->value() - ui.sclH->minimum()), -(ui.sclV->value() - ui.sclV->minimum()));
}

bool frmPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui.pctPaint && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Any vertical turn goes to the vertical bar, even if the wheel also moved sideways; only
        // a purely sideways one reaches the horizontal bar.
        QScrollBar* bar = wheel->angleDelta().y() != 0 ? ui.sclV : ui.sclH;
        // A bar with nothing to scroll is passed over, and the event takes its normal course.
        if (!bar->isHidden() && bar->maximum() > bar->minimum())
            return QCoreApplication::sendEvent(bar, event);
    }
    return Form::eventFilter(watched, event);
}
