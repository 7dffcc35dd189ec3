#include "editor/ui/frmTool.h"

#include "platform/ui/KeyedToolBar.h"
#include "browser/ui/frmMain.h"
#include "editor/CanvasLayout.h"
#include "editor/HueStrip.h"
#include "editor/M_class_nise.h"
#include "editor/ViewRefresh.h"
#include "editor/ui/frmPaint.h"
#include "platform/Dialogs.h"
#include "platform/companion/APIravlo.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ToolbarWindow.h"
#include "shell/ui/App.h"
#include "shell/ui/Fonts.h"
#include "shell/ui/Layout.h"

#include <QActionGroup>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString icon(const char* name)
{
    return QStringLiteral(":/icons/editor_%1.png").arg(QLatin1String(name));
}

QLabel* label(QWidget* parent, const QString& text, QRect rect, Qt::Alignment align = Qt::AlignLeft)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(rect);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

PictureBox* pictureBox(QWidget* parent, QRect rect, ColorRef back)
{
    auto* box = new PictureBox(parent);
    box->move(rect.topLeft());
    box->setBackColor(back);
    box->setPictureSize(rect.width(), rect.height());
    return box;
}

QPushButton* button(QWidget* parent, const QString& text, QRect rect)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(rect);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLineEdit* readOnlyText(QWidget* parent, const QString& text, QRect rect)
{
    auto* t = new QLineEdit(text, parent);
    t->setGeometry(rect);
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignRight);
    t->setTextMargins(0, 0, 0, 0);
    return t;
}

// Just room for a 16 x 16 icon and its border, so a whole palette fits the window's width.
constexpr QSize kButtonSize(23, 22);

// The next check button of the bar: a member of `group` (exclusive), or one that toggles alone.
// A hidden button keeps its number and state but cannot be pressed by the user.
void addButton(KeyedToolBar* bar, QActionGroup* group, const QString& icon, bool shown, bool pressed,
               const QString& toolTip = {})
{
    QAction* a = bar->addButton(KeyedToolBar::Kind::Check, QIcon(icon), {}, {}, group);
    a->setChecked(pressed);
    a->setToolTip(toolTip);
    a->setVisible(shown);
}

// Tool buttons 1-7: tool tip and title tag ("" where the title shows none).
struct ToolButton {
    const char* icon;
    const char* toolTip;
    const char* tag;
};
constexpr ToolButton kTools[] = {
    {"pen", "ペン", " [ペン]"},
    {"fill", "塗りつぶし", " [塗りつぶし]"},
    {"airbrush", "エアブラシ", ""},
    {"hue_pen", "色彩変化ペン", " [色相ペン]"},
    {"lighten_pen", "明るくするペン", " [明るくする]"},
    {"darken_pen", "暗くするペン", " [暗くする]"},
    {"mask_pick", "選択ポイントの色をマスクに加える", " [選択色をマスクに加える]"},
};
// Shape buttons 9-16; the title frames the tool tip as "-[...]".
struct ShapeButton {
    const char* icon;
    const char* toolTip;
};
constexpr ShapeButton kShapes[] = {
    {"freehand", "線"},          {"line", "直線"},
    {"rect", "四角"},            {"rect_filled", "四角(塗りつぶし)"},
    {"circle", "円"},            {"circle_filled", "円(塗りつぶし)"},
    {"ellipse", "楕円"},         {"ellipse_filled", "楕円(塗りつぶし)"},
};
constexpr int kFirstShape = 9;
constexpr int kFirstZoom = 18;
constexpr int kViewToggle = 22;
constexpr int kAirbrush = 3;


} // namespace

frmTool::frmTool(App& app) : Form(app, kId)
{
    // Fixed tool-window border with only a close box, kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    MarkAsToolbarWindow(*this);
    setWindowTitle(QStringLiteral("ツール"));
    setFont(gothicFont(8.25));
    move(twips(2925), twips(930));

    auto* client = new QWidget(this);
    client->setFixedSize(twips(6090), twips(2280));
    buildMenus();
    buildToolbar1(client);
    buildToolbar2(client);
    buildColorControls(client);
    buildStatusControls(client);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(client);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmTool::buildMenus()
{
    menuBar = new QMenuBar(this);
    const auto item = [this](QMenu* menu, const QString& text, QKeySequence key = {}) {
        QAction* a = menu->addAction(text);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // shortcuts work while the menu is closed
        return a;
    };
    const auto menu = [this](const QString& title) {
        QMenu* m = menuBar->addMenu(title);
        m->setFont(font());
        return m;
    };

    mnuFile = menu(QStringLiteral("ファイル(&F)"));
    mnuSave = item(mnuFile, QStringLiteral("上書き保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuSaveAs = item(mnuFile, QStringLiteral("名前をつけて保存(&A)..."), QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuFile->addSeparator();
    mnuQuit = item(mnuFile, QStringLiteral("閉じる(&Q)"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(mnuQuit, &QAction::triggered, this, &frmTool::mnuQuit_Click);

    mnuEdit = menu(QStringLiteral("編集(&E)"));
    mnuUndo = item(mnuEdit, QStringLiteral("やり直し(&U)"), QKeySequence(Qt::CTRL | Qt::Key_U));
    mnuRedo = item(mnuEdit, QStringLiteral("再実行(&R)"), QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuRedo->setEnabled(false);
    mnuEdit->addSeparator();
    mnuCopy = item(mnuEdit, QStringLiteral("コピー(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C));

    mnuEffect = menu(QStringLiteral("効果(&E)"));
    mnuHanten[1] = item(mnuEffect, QStringLiteral("左右反転(&L)"));
    mnuHanten[2] = item(mnuEffect, QStringLiteral("上下反転(&U)"));
    mnuEffect->addSeparator();

    mnuMask = menu(QStringLiteral("マスク(&M)"));
    mnuMaskOff = item(mnuMask, QStringLiteral("マスク解除(&X)"));
    mnuMaskOn1 = item(mnuMask, QStringLiteral("通過色をマスクに適用する(&O)"));
    mnuMaskOn2 = item(mnuMask, QStringLiteral("通過色以外をマスクに適用する(&N)"));
    for (QAction* a : {mnuMaskOff, mnuMaskOn1, mnuMaskOn2}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a] { SetMaskCheck(a); });
    }
    SetMaskCheck(mnuMaskOff);
}

void frmTool::buildToolbar1(QWidget* client)
{
    Toolbar1 = new KeyedToolBar(client, kButtonSize);
    Toolbar1->setGeometry(0, 0, client->width(), twips(420));

    QActionGroup* tools = Toolbar1->newGroup();
    for (int i = 0; i < 7; ++i) {
        const int number = i + 1;
        const bool shown = number != kAirbrush && number != 7;
        // Only the airbrush keeps its tool tip from design; the others get theirs at load.
        addButton(Toolbar1, tools, icon(kTools[i].icon), shown, number == 1,
                  number == kAirbrush ? QString::fromUtf8(kTools[i].toolTip) : QString());
    }
    Toolbar1->addSeparatorButton();
    QActionGroup* shapes = Toolbar1->newGroup();
    for (int i = 0; i < 8; ++i)
        addButton(Toolbar1, shapes, icon(kShapes[i].icon), true, i == 0);
    Toolbar1->addSeparatorButton();
    QActionGroup* zooms = Toolbar1->newGroup();
    const char* const zoomIcons[3] = {"zoom4", "zoom6", "zoom8"};
    for (int i = 0; i < 3; ++i)
        addButton(Toolbar1, zooms, icon(zoomIcons[i]), true, i == 0);
    Toolbar1->addSeparatorButton();
    addButton(Toolbar1, nullptr, icon("mask_view"), false, false);

    connect(Toolbar1, &KeyedToolBar::buttonClick, this, &frmTool::Toolbar1_ButtonClick);
}

void frmTool::buildToolbar2(QWidget* client)
{
    Toolbar2 = new KeyedToolBar(client, kButtonSize);
    Toolbar2->setGeometry(0, twips(420), client->width(), twips(420));

    QActionGroup* sizes = Toolbar2->newGroup();
    for (int size = 1; size <= 4; ++size)
        addButton(Toolbar2, sizes, icon(qPrintable(QStringLiteral("size%1").arg(size))), size != 4, size == 1,
                  QStringLiteral("サイズ%1").arg(size));
    Toolbar2->addSeparatorButton();
    QActionGroup* shapes = Toolbar2->newGroup();
    addButton(Toolbar2, shapes, icon("brush_round"), true, true, QStringLiteral("ペン形状:円"));
    addButton(Toolbar2, shapes, icon("brush_square"), true, false, QStringLiteral("ペン形状:四角"));

    // The four shift buttons sit as a cross: left and right beside up over down.
    const QRect places[4] = {{126, 7, 18, 14}, {144, 0, 18, 14}, {144, 14, 18, 14}, {162, 7, 18, 14}};
    const char* const arrows[4] = {"←", "↑", "↓", "→"};
    for (int i = 0; i < 4; ++i) {
        cmdScroll[size_t(i)] = button(Toolbar2, QString::fromUtf8(arrows[i]), places[i]);
        cmdScroll[size_t(i)]->setFont(gothicFont(5.25));
    }

    // The frame's top edge lies above the tool bar, so only its sides and contents show.
    Frame1 = new QGroupBox(Toolbar2);
    Frame1->setGeometry(twipsRect(2790, -180, 2625, 645));
    lblNow = label(Frame1, QStringLiteral("Now"), {4, 12, 26, 12});
    lblDeff = label(Frame1, QStringLiteral("通常色"), {32, 12, 60, 12});
    NowBackColor = pictureBox(Frame1, {4, 25, 22, 14}, kSwatchColors[0]);
    for (int i = 0; i < 7; ++i)
        DeffPic[size_t(i)] = pictureBox(Frame1, {32 + i * 20, 25, 18, 14}, kSwatchColors[size_t(i)]);

    workColor = pictureBox(Toolbar2, twipsRect(5490, 45, 540, 300), kBlack);
}

void frmTool::buildColorControls(QWidget* client)
{
    pctView = pictureBox(client, twipsRect(0, 855, 1110, 1410), systemWindowColor());

    // Rows: transparency, then red, green and blue; each "<<", slider, ">>", value.
    const int rowTops[4] = {twips(1125), twips(1350), twips(1575), twips(855)};
    const char* const names[4] = {"R", "G", "B", "透明度"};
    for (int i = 0; i < 4; ++i) {
        const int y = rowTops[i];
        const int sk = i == 3 ? 0 : 2 * (i + 1); // cmdSK(0),(1) belong to the transparency row
        lblC[size_t(i)] = label(client, QString::fromUtf8(names[i]), {76, y, 33, 15}, Qt::AlignRight);
        cmdSK[size_t(sk)] = button(client, QStringLiteral("<<"), {111, y, 18, 15});
        hsC[size_t(i)] = new QScrollBar(Qt::Horizontal, client);
        hsC[size_t(i)]->setGeometry(129, y, 119, 15);
        cmdSK[size_t(sk + 1)] = button(client, QStringLiteral(">>"), {248, y, 18, 15});
        txtC[size_t(i)] = readOnlyText(client, QString(), {268, y, 30, 15});
    }
    for (int i = 0; i < 3; ++i)
        hsC[size_t(i)]->setRange(0, 255);
    hsC[3]->setRange(1, 100);
    hsC[3]->setValue(100);
    for (int i = 0; i < 4; ++i)
        txtC[size_t(i)]->setText(QString::number(hsC[size_t(i)]->value()));
    lblPercent = label(client, QStringLiteral("%"), {299, twips(855), 14, 15});

    pctColorD = pictureBox(client, twipsRect(4770, 945, 1320, 1320), systemWindowColor());
    pctColorM = pictureBox(client, twipsRect(2925, 2115, 1800, 150), systemWindowColor());
}

void frmTool::buildStatusControls(QWidget* client)
{
    // Both rows sit a little higher than designed, so their text is not cut off at the window's
    // bottom edge in the taller Japanese fonts here.
    const int locTop = 122;
    lblLocX = label(client, QStringLiteral("X :"), {78, locTop, 18, 14});
    LocX = label(client, QStringLiteral("0"), {96, locTop, 26, 14});
    lblLocY = label(client, QStringLiteral("Y :"), {122, locTop, 18, 14});
    LocY = label(client, QStringLiteral("0"), {140, locTop, 25, 14});

    const int startTop = 137;
    Label8 = label(client, QStringLiteral("始点"), {75, startTop, 26, 14});
    Label9 = label(client, QStringLiteral("X:"), {101, startTop, 14, 14});
    SlocX = label(client, QStringLiteral("0"), {115, startTop, 30, 14});
    Label10 = label(client, QStringLiteral("Y:"), {145, startTop, 14, 14});
    SlocY = label(client, QStringLiteral("0"), {159, startTop, 30, 14});

    pgBar = new QProgressBar(client);
    pgBar->setGeometry(twipsRect(2520, 1845, 870, 195));
    pgBar->setRange(0, 4);
    pgBar->setValue(0);
    pgBar->setTextVisible(false);

    txtGensyoku = new QLineEdit(QStringLiteral("256"), client);
    txtGensyoku->setGeometry(231, 122, 30, 16);
    txtGensyoku->setAlignment(Qt::AlignRight);
    Label12 = label(client, QStringLiteral("色"), {262, 122, 14, 16});
    cmdGensyoku = button(client, QStringLiteral("減色"), {277, 121, 38, 18});
}

Surface& frmTool::view()
{
    return pctView->surface();
}

void frmTool::Form_Load()
{
    SetTopmost();
    ApplyZoom();
    MailboxClear();
    pgBar->setValue(0);
    for (int i = 0; i < 7; ++i)
        if (i + 1 != kAirbrush)
            Toolbar1->button(i + 1)->setToolTip(QString::fromUtf8(kTools[i].toolTip));
    for (int i = 0; i < 8; ++i)
        Toolbar1->button(kFirstShape + i)->setToolTip(QString::fromUtf8(kShapes[i].toolTip));
    CreateBuffers(Buffers, view(), 74, 94);
    APIravlo::E_INITMASK(view(), 74, 94);
    DrawHueStrip(pctColorM->surface(), 120, 10);
    pctColorM->refresh();
    APIravlo::E_SETPCTCOLORD(pctColorD->surface(), 88, 88, 255, hsC[1]->value(), hsC[2]->value());
    pctColorD->refresh();
    UpdateTitle();
}

void frmTool::Form_Unload()
{
    FreeBuffers(Buffers);
    APIravlo::E_DSTMASK();
    // App is already closing this window; the canvas goes with it.
    app().unload<frmPaint>();
    if (frmMain* browser = app().loaded<frmMain>())
        browser->showNormal();
}

void frmTool::SetTopmost()
{
    // Topmost is a window flag here; the window system reports no failure to show.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void frmTool::ApplyZoom()
{
    frmPaint& canvas = app().load<frmPaint>();
    for (int button = kFirstZoom; button < kFirstZoom + 3; ++button) {
        if (Toolbar1Pressed(button)) {
            const ZoomSize z = *ZoomSizeForButton(button);
            canvas.SetZoomSizes(z.canvasWidth, z.canvasHeight, z.windowWidth, z.windowHeight);
            return;
        }
    }
    app().dialogs().message({QStringLiteral("ravlo"), QStringLiteral("ERROR"), MsgIcon::None, MsgButtons::Ok});
}

void frmTool::UpdateTitle()
{
    QString title = QStringLiteral("ツール");
    for (int button : {1, 2, 4, 5, 6, 7}) {
        if (Toolbar1Pressed(button)) {
            title += QString::fromUtf8(kTools[button - 1].tag);
            break;
        }
    }
    for (int button = kFirstShape; button < kFirstShape + 8; ++button)
        if (Toolbar1Pressed(button))
            title += QStringLiteral("-[") + Toolbar1->button(button)->toolTip() + QStringLiteral("]");
    title += Toolbar1Pressed(kViewToggle) ? QStringLiteral("-[マスク表示]") : QStringLiteral("-[通常表示]");
    setWindowTitle(title);
}

void frmTool::RefreshCanvas(int left, int top, int right, int bottom)
{
    pctView->refresh();
    if (frmPaint* canvas = app().loaded<frmPaint>()) {
        CopyViewToCanvas(view(), canvas->pctPaint->surface(), left, top, right, bottom);
        canvas->pctPaint->refresh();
    }
}

bool frmTool::Toolbar1Pressed(int number) const
{
    const QAction* b = Toolbar1->button(number);
    return b && b->isChecked();
}

bool frmTool::Toolbar2Pressed(int number) const
{
    const QAction* b = Toolbar2->button(number);
    return b && b->isChecked();
}

void frmTool::Toolbar1_ButtonClick()
{
    ApplyZoom();
    RefreshCanvas(0, 0, 74, 94);
    UpdateTitle();
}

void frmTool::SetMaskCheck(QAction* item)
{
    for (QAction* a : {mnuMaskOff, mnuMaskOn1, mnuMaskOn2})
        a->setChecked(a == item);
}

void frmTool::mnuQuit_Click()
{
    app().unload(*this);
}
