/*
 * Builds a window of four stacked layer slots and moves a highlight between them and the window's
 * free area. A left press on a frame is caught by the event filter, one on the free area by the
 * window's own handler; each clears the old highlight before setting the new. The background
 * colours are the only record of what is selected.
 */
#include "editor/ui/frmRayer.h"

#include "platform/PictureSize.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ToolbarWindow.h"
#include "shell/ui/Fonts.h"
#include "shell/ui/Layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const QColor kHighlight(170, 17, 17); // 0x1111AA

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

void setBackground(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    // Without this a child widget does not paint its Window colour, and the highlight would not
    // show.
    w->setAutoFillBackground(true);
}

} // namespace

frmRayer::frmRayer(App& app) : Form(app, kId)
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    MarkAsToolbarWindow(*this);
    setWindowTitle(tr("レイヤー"));
    setFont(gothicFont(9));
    move(twips(2760), twips(3690));
    setFixedSize(twips(2130), twips(6315));

    // Tops are 1485 twips apart and frames 1680 high, so neighbours overlap by 195. The lowest
    // ends at 6045 of 6315, which leaves a strip of 270 twips as the free area to click.
    const int frameTops[4] = {4365, 2880, 1395, -90};
    for (int i = 0; i < 4; ++i) {
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        frame->setGeometry(twips(-135), twips(frameTops[i]), twips(2445), twips(1680));
        // A colour of its own keeps the frame from inheriting the window's highlight through the
        // palette.
        setBackground(frame, buttonFace());
        frame->installEventFilter(this);
        ui.Frame1[size_t(i)] = frame;

        ui.chkEnabled[size_t(i)] = new QCheckBox(frame);
        ui.chkEnabled[size_t(i)]->setGeometry(twips(225), twips(270), twips(375), twips(330));
        // Button style: a push button that stays down while ticked.
        ui.chkVisible[size_t(i)] = new QPushButton(frame);
        ui.chkVisible[size_t(i)]->setCheckable(true);
        ui.chkVisible[size_t(i)]->setGeometry(twips(585), twips(270), twips(285), twips(330));
        ui.pctRayer[size_t(i)] = new PictureBox(frame);
        ui.pctRayer[size_t(i)]->move(twips(990), twips(180));
        ui.pctRayer[size_t(i)]->setBackColor(systemWindowColor());
        // Given in pixels, not twips, so the box matches the picture one to one.
        ui.pctRayer[size_t(i)]->setPictureSize(kPictureWidth, kPictureHeight);
        // Layer 1 is the lowest frame.
        ui.chkEnabled[size_t(i)]->setAccessibleName(tr("レイヤー %1 を使う").arg(i + 1));
        ui.chkVisible[size_t(i)]->setAccessibleName(tr("レイヤー %1 を表示する").arg(i + 1));
        SetAccessibleRole(*ui.pctRayer[size_t(i)], QAccessible::Graphic);
        ui.pctRayer[size_t(i)]->setAccessibleName(tr("レイヤー %1").arg(i + 1));
    }
}

void frmRayer::Form_Load()
{
    setBackground(this, kHighlight);
}

void frmRayer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Form_Click();
}

bool frmRayer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < 4; ++i) {
            if (watched == ui.Frame1[size_t(i)]) {
                Frame1_Click(i);
                // Stops the press here; passed on to the window, it would run Form_Click and take
                // the highlight off the frame again.
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

void frmRayer::Form_Click()
{
    for (QFrame* frame : ui.Frame1)
        setBackground(frame, buttonFace());
    setBackground(this, kHighlight);
}

void frmRayer::Frame1_Click(int index)
{
    for (QFrame* frame : ui.Frame1)
        setBackground(frame, buttonFace());
    setBackground(this, buttonFace());
    // Must come after the loop, which also resets the chosen frame. The index has to be 0 to 3, as
    // eventFilter's loop gives it.
    setBackground(ui.Frame1[size_t(index)], kHighlight);
}
