#include "shell/ui/frmAbout.h"

#include "shell/ui/App.h"
#include "shell/ui/Fonts.h"
#include "shell/ui/Layout.h"
#include "shell/ui/ProgramIcon.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

FitLabel* label(QWidget* parent, const QString& text, const QFont& font, QRect design)
{
    auto* l = new FitLabel(text, parent);
    l->setFont(font);
    l->setGeometry(twipsRect(design));
    return l;
}

} // namespace

frmAbout::frmAbout(App& app) : Form(app, kId)
{
    // Single fixed border, no title bar buttons, always above the other windows.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(twips(4440), twips(1290));
    move(twips(6525), twips(5355));
    setWindowTitle(QStringLiteral("ravlo"));
    setAutoFillBackground(true);

    auto* border = new QFrame(this);
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    border->setGeometry(rect());

    ui.picIcon = new QLabel(this);
    ui.picIcon->setPixmap(programIconPixmap(32));
    ui.picIcon->setGeometry(twips(135), twips(225), 32, 32);
    ui.picIcon->setAccessibleName(tr("プログラムのアイコン"));

    ui.lblTitle = label(this, QStringLiteral("Pictana V.2"), gothicFont(18, true), {765, 45, 3360, 435});
    ui.lblVersion = label(this, QStringLiteral("VER. 2.02"), gothicFont(15.75, true), {765, 450, 2040, 315});
    ui.Label1 = label(this, tr("74×94 ピクチャ ブラウザ＆エディタ"), gothicFont(8), {765, 765, 3255, 195});
    ui.lblLoad = label(this, tr("NOW LOADING..."), gothicFont(14.25, true, true), {765, 945, 2625, 465});
    ui.lblLoad->setStyleSheet(QStringLiteral("color: #FF0000;"));
    // The label reaches past the window's bottom edge; centre its text in the part that shows.
    ui.lblLoad->setFixedHeight(height() - ui.lblLoad->y());

    ui.cmdOK = new QPushButton(tr("OK"), this);
    ui.cmdOK->setFont(gothicFont(9));
    ui.cmdOK->setGeometry(twips(3015), twips(945), twips(1380), twips(345));
    // The line under the version ends where the OK button of the version box begins.
    ui.Label1->setFixedHeight(ui.cmdOK->y() - ui.Label1->y());
    ui.cmdOK->setDefault(true);
    ui.cmdOK->hide();
    connect(ui.cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    ui.Timer1 = new QTimer(this);
    ui.Timer1->setInterval(10);
    connect(ui.Timer1, &QTimer::timeout, this, &frmAbout::Timer1_Timer);
}

void frmAbout::Form_Load()
{
    // Topmost is a window flag here; the platform gives no failure to report.
    ui.Timer1->start();
}

void frmAbout::showAsVersionBox()
{
    show();
    ui.Timer1->stop();
    ui.cmdOK->setVisible(true);
    ui.lblLoad->setVisible(false);
    raise();
    activateWindow();
}

void frmAbout::Timer1_Timer()
{
    // The browser's load holds up the event loop, and with it any drawing of this window, until it
    // ends: it starts once "NOW LOADING..." is on screen (or, where the window is never drawn,
    // after half a second).
    constexpr int kMostTicksUndrawn = 50;
    if (!m_drawn && ++m_ticksUndrawn < kMostTicksUndrawn)
        return;
    ui.Timer1->stop();
    App& a = app();
    Form* browser = a.load(FormId::Main);
    a.unload(*this);
    if (browser)
        browser->show();
}

void frmAbout::cmdOK_Click()
{
    app().unload(*this);
}

void frmAbout::paintEvent(QPaintEvent* event)
{
    Form::paintEvent(event);
    m_drawn = true;
}

void frmAbout::keyPressEvent(QKeyEvent* event)
{
    // OK is both the default (Enter) and the cancel (Esc) button.
    const int key = event->key();
    if (ui.cmdOK->isVisible() && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        ui.cmdOK->click();
        return;
    }
    Form::keyPressEvent(event);
}
