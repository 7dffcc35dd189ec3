#include "editor/ui/frmPaint.h"

#include "editor/CanvasLayout.h"
#include "editor/ui/frmTool.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ToolbarWindow.h"
#include "shell/ui/App.h"
#include "shell/ui/Fonts.h"
#include "shell/ui/Layout.h"
#include "shell/ui/WindowSize.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>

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
    setWindowTitle(QStringLiteral("フォーム"));
    setFont(gothicFont(9));
    setFixedSize(twips(4890), twips(5715));

    pctPaint = new PictureBox(this);
    pctPaint->setBackColor(systemWindowColor());
    pctPaint->setPictureSize(twips(4620), twips(5535));
    pctPaint->setCursor(canvasCursor());

    sclH = new QScrollBar(Qt::Horizontal, this);
    sclH->setGeometry(0, twips(6345), twips(6810), twips(240));
    sclV = new QScrollBar(Qt::Vertical, this);
    sclV->setGeometry(twips(5040), 0, twips(240), twips(6315));
    for (QScrollBar* bar : {sclH, sclV}) {
        bar->setRange(1, 100);
        bar->setValue(1);
    }
    cmdKorner = new QPushButton(this);
    cmdKorner->setEnabled(false);
    cmdKorner->setGeometry(twips(6795), twips(6300), twips(330), twips(330));

    connect(pctPaint, &PictureBox::mouseDown, this, &frmPaint::pctPaint_MouseDown);
    connect(pctPaint, &PictureBox::mouseMove, this, &frmPaint::pctPaint_MouseMove);
    LayOut();
}

void frmPaint::Form_Unload()
{
    app().unload<frmTool>();
}

void frmPaint::SetZoomSizes(int canvasWidthTwips, int canvasHeightTwips, int windowWidthTwips,
                            int windowHeightTwips)
{
    pctPaint->setPictureSize(twips(canvasWidthTwips), twips(canvasHeightTwips));
    m_outerSize = QSize(twips(windowWidthTwips), twips(windowHeightTwips));
    fitOuterSize();
    // A hidden window gets its resize events only when shown; lay it out for the new sizes now.
    LayOut();
}

void frmPaint::fitOuterSize()
{
    if (!m_outerSize.isEmpty())
        FixOuterSize(*this, m_outerSize);
}

void frmPaint::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    fitOuterSize();
}

void frmPaint::moveEvent(QMoveEvent* event)
{
    Form::moveEvent(event);
    fitOuterSize();
}

int frmPaint::Magnification() const
{
    return ::Magnification(pctPaint->width());
}

PicturePoint frmPaint::MapMousePoint(float x, float y)
{
    const PicturePoint p = pictureAt(x, y);
    showCurrentPoint(p);
    if (frmTool* t = tool()) {
        if (!t->Toolbar1Pressed(9))
            ClearPrevStroke(t->Buffers);
        ClearStroke(t->Buffers);
    }
    return p;
}

PicturePoint frmPaint::pictureAt(float x, float y) const
{
    return CanvasToPicture(x, y, pctPaint->width());
}

frmTool* frmPaint::tool() const
{
    return app().loaded<frmTool>();
}

void frmPaint::showCurrentPoint(PicturePoint p)
{
    if (frmTool* t = tool()) {
        t->LocX->setText(QString::number(p.x));
        t->LocY->setText(QString::number(p.y));
    }
}

void frmPaint::showStartPoint(PicturePoint p)
{
    if (frmTool* t = tool()) {
        t->SlocX->setText(QString::number(p.x));
        t->SlocY->setText(QString::number(p.y));
    }
}

void frmPaint::pctPaint_MouseDown(int, int, float x, float y)
{
    const PicturePoint p = pictureAt(x, y);
    showCurrentPoint(p);
    StartX = p.x;
    StartY = p.y;
    showStartPoint(p);
}

void frmPaint::pctPaint_MouseMove(int, int, float x, float y)
{
    showStartPoint(pictureAt(x, y));
}

void frmPaint::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    LayOut();
}

void frmPaint::LayOut()
{
    pctPaint->move(0, 0);
    const QSize window = frameGeometry().size();
    const CanvasLayout layout = LayOutCanvas({
        .windowWidth = float(window.width() * 15),
        .windowHeight = float(window.height() * 15),
        .canvasWidth = float(pctPaint->width() * 15),
        .canvasHeight = float(pctPaint->height() * 15),
        .sclVWidth = float(sclV->width() * 15),
        .sclHHeight = float(sclH->height() * 15),
        .sclVVisible = !sclV->isHidden(),
    });
    sclH->setVisible(layout.sclHVisible);
    sclV->setVisible(layout.sclVVisible);
    sclV->setMaximum(layout.sclVMax);
    sclH->setMaximum(layout.sclHMax);
    cmdKorner->setVisible(layout.cmdKornerVisible);
    sclV->setGeometry(twips(layout.sclVLeft), 0, sclV->width(), std::max(0, twips(layout.sclVHeight)));
    sclH->setGeometry(0, twips(layout.sclHTop), std::max(0, twips(layout.sclHWidth)), sclH->height());
    cmdKorner->move(twips(layout.cmdKornerLeft), twips(layout.cmdKornerTop));
}
