// The tool window's controls in their places: the menus, the two bars and what sits over the
// second, the colour controls, and the points and the colour reduction.
#include "editor/ui/frmTool.h"

#include "platform/ui/KeyedToolBar.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/PngFile.h"
#include "shell/ui/Fonts.h"
#include "shell/ui/Layout.h"

#include <QActionGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {

// A tool-bar icon from the program's resources.
QIcon icon(const QString& name)
{
    return QIcon(QPixmap::fromImage(ReadPngFile(QStringLiteral(":/icons/editor_%1.png").arg(name))));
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
    b->setFocusPolicy(Qt::TabFocus);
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

// The width of a text in pixels as the font draws it, ink overhangs included.
int TextWidth(const QFont& font, const QString& text)
{
    return QFontMetrics(font).tightBoundingRect(text).width();
}

// Just room for a 16 x 16 icon and its border, so a whole palette fits the window's width.
constexpr QSize kButtonSize(23, 22);
// Where the controls over the second bar begin in the design: the left shift button.
constexpr int kOverBar2Left = 126;

// The groups' buttons, a separator between two groups.
void addGroups(KeyedToolBar* bar, const std::vector<PaletteGroup>& groups)
{
    for (const PaletteGroup& group : groups) {
        if (&group != &groups.front())
            bar->addSeparator();
        QActionGroup* exclusive = group.exclusive ? bar->newGroup() : nullptr;
        for (const PaletteButton& b : group.buttons) {
            QAction* a = bar->addButton(b.id, KeyedToolBar::Kind::Check, icon(b.icon), {}, {}, exclusive);
            a->setChecked(b.pressed);
            a->setToolTip(ToolText(b.toolTip));
            a->setVisible(b.shown);
        }
    }
}

} // namespace

void frmTool::buildMenus()
{
    ui.menuBar = new QMenuBar(this);
    const auto item = [this](QMenu* menu, const QString& text, QKeySequence key = {}) {
        QAction* a = menu->addAction(text);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // shortcuts work while the menu is closed
        return a;
    };
    const auto menu = [this](const QString& title) {
        QMenu* m = ui.menuBar->addMenu(title);
        m->setFont(font());
        return m;
    };

    ui.mnuFile = menu(tr("ファイル(&F)"));
    ui.mnuSave = item(ui.mnuFile, tr("上書き保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S));
    ui.mnuSaveAs = item(ui.mnuFile, tr("名前をつけて保存(&A)..."), QKeySequence(Qt::CTRL | Qt::Key_A));
    ui.mnuFile->addSeparator();
    ui.mnuQuit = item(ui.mnuFile, tr("閉じる(&Q)"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(ui.mnuQuit, &QAction::triggered, this, &frmTool::mnuQuit_Click);

    ui.mnuEdit = menu(tr("編集(&E)"));
    ui.mnuUndo = item(ui.mnuEdit, tr("やり直し(&U)"), QKeySequence(Qt::CTRL | Qt::Key_U));
    ui.mnuRedo = item(ui.mnuEdit, tr("再実行(&R)"), QKeySequence(Qt::CTRL | Qt::Key_R));
    ui.mnuRedo->setEnabled(false);
    ui.mnuEdit->addSeparator();
    ui.mnuCopy = item(ui.mnuEdit, tr("コピー(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C));
    ui.mnuPaste = item(ui.mnuEdit, tr("貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V));

    ui.mnuEffect = menu(tr("効果(&E)"));
    ui.mnuHanten[1] = item(ui.mnuEffect, tr("左右反転(&L)"));
    ui.mnuHanten[2] = item(ui.mnuEffect, tr("上下反転(&U)"));
    ui.mnuEffect->addSeparator();

    ui.mnuMask = menu(tr("マスク(&M)"));
    ui.mnuMaskOff = item(ui.mnuMask, tr("マスク解除(&X)"));
    ui.mnuMaskOn1 = item(ui.mnuMask, tr("通過色をマスクに適用する(&O)"));
    ui.mnuMaskOn2 = item(ui.mnuMask, tr("通過色以外をマスクに適用する(&N)"));
    for (QAction* a : {ui.mnuMaskOff, ui.mnuMaskOn1, ui.mnuMaskOn2})
        a->setCheckable(true);
    SetMaskCheck(ui.mnuMaskOff);
}

void frmTool::buildToolbars(QWidget* client, const ToolPalette& palette)
{
    ui.Toolbar1 = new KeyedToolBar(client, kButtonSize);
    addGroups(ui.Toolbar1, palette.bar1);
    connect(ui.Toolbar1, &KeyedToolBar::buttonClick, this, &frmTool::Toolbar1_ButtonClick);
    ui.Toolbar2 = new KeyedToolBar(client, kButtonSize);
    addGroups(ui.Toolbar2, palette.bar2);
    connect(ui.Toolbar2, &KeyedToolBar::buttonClick, this, &frmTool::ReadControls);

    // The controls over the second bar sit right of its buttons, where its design buttons leave
    // them; more buttons move them right and the window widens with them. The first bar is as
    // wide as the window, or the window as wide as the first bar's buttons.
    const int shift = std::max(0, ui.Toolbar2->sizeHint().width() - kOverBar2Left);
    const int width = std::max(twips(6090) + shift, ui.Toolbar1->sizeHint().width());
    client->setFixedSize(width, twips(2280));
    ui.Toolbar1->setGeometry(0, 0, width, twips(420));
    ui.Toolbar2->setGeometry(0, twips(420), width, twips(420));

    // The four shift buttons sit as a cross: left and right beside up over down.
    const QRect places[4] = {{126, 7, 18, 14}, {144, 0, 18, 14}, {144, 14, 18, 14}, {162, 7, 18, 14}};
    const char* const arrows[4] = {"←", "↑", "↓", "→"};
    for (int i = 0; i < 4; ++i) {
        ui.cmdScroll[size_t(i)] = button(ui.Toolbar2, QString::fromUtf8(arrows[i]), places[i].translated(shift, 0));
        ui.cmdScroll[size_t(i)]->setFont(gothicFont(5.25));
    }

    // The frame's top edge lies above the tool bar, so only its sides and contents show.
    ui.Frame1 = new QGroupBox(ui.Toolbar2);
    ui.Frame1->setGeometry(twipsRect(2790, -180, 2625, 645).translated(shift, 0));
    ui.lblNow = label(ui.Frame1, tr("Now"), {4, 12, 26, 12});
    ui.lblDeff = label(ui.Frame1, tr("通常色"), {32, 12, 60, 12});
    ui.NowBackColor = pictureBox(ui.Frame1, {4, 25, 22, 14}, kSwatchColors[0]);
    for (int i = 0; i < 7; ++i)
        ui.DeffPic[size_t(i)] = pictureBox(ui.Frame1, {32 + i * 20, 25, 18, 14}, kSwatchColors[size_t(i)]);

    ui.workColor = pictureBox(ui.Toolbar2, twipsRect(5490, 45, 540, 300).translated(shift, 0), kBlack);
}

void frmTool::buildColorControls(QWidget* client)
{
    ui.pctView = pictureBox(client, twipsRect(0, 855, 1110, 1410), systemWindowColor());

    // Rows: transparency, then red, green and blue; each "<<", slider, ">>", value. Where a
    // translated name is wider than the names' column, the column widens and the sliders give way.
    const int rowTops[4] = {twips(1125), twips(1350), twips(1575), twips(855)};
    const QString names[4] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B"), tr("透明度")};
    const int grow = std::max(0, TextWidth(font(), names[3]) - 33);
    for (int i = 0; i < 4; ++i) {
        const int y = rowTops[i];
        const int sk = i == 3 ? 0 : 2 * (i + 1); // cmdSK(0),(1) belong to the transparency row
        ui.lblC[size_t(i)] = label(client, names[i], {76, y, 33 + grow, 15}, Qt::AlignRight);
        ui.cmdSK[size_t(sk)] = button(client, QStringLiteral("<<"), {111 + grow, y, 18, 15});
        ui.hsC[size_t(i)] = new QScrollBar(Qt::Horizontal, client);
        ui.hsC[size_t(i)]->setGeometry(129 + grow, y, 119 - grow, 15);
        ui.cmdSK[size_t(sk + 1)] = button(client, QStringLiteral(">>"), {248, y, 18, 15});
        ui.txtC[size_t(i)] = readOnlyText(client, QString(), {268, y, 30, 15});
    }
    for (int i = 0; i < 3; ++i)
        ui.hsC[size_t(i)]->setRange(0, 255);
    ui.hsC[3]->setRange(1, 100);
    ui.hsC[3]->setValue(100);
    for (int i = 0; i < 4; ++i)
        ui.txtC[size_t(i)]->setText(QString::number(ui.hsC[size_t(i)]->value()));
    ui.lblPercent = label(client, QStringLiteral("%"), {299, twips(855), 14, 15});

    ui.pctColorD = pictureBox(client, twipsRect(4770, 945, 1320, 1320), systemWindowColor());
    ui.pctColorM = pictureBox(client, twipsRect(2925, 2115, 1800, 150), systemWindowColor());
}

void frmTool::buildStatusControls(QWidget* client)
{
    // Both rows sit a little higher than designed, so their text is not cut off at the window's
    // bottom edge in the taller Japanese fonts here.
    const int locTop = 122;
    ui.lblLocX = label(client, QStringLiteral("X :"), {78, locTop, 18, 14});
    ui.LocX = label(client, QStringLiteral("0"), {96, locTop, 26, 14});
    ui.lblLocY = label(client, QStringLiteral("Y :"), {122, locTop, 18, 14});
    ui.LocY = label(client, QStringLiteral("0"), {140, locTop, 25, 14});

    // A translated word for the start point that is wider than its place moves the row's
    // coordinates right, into the room after them.
    const int startTop = 137;
    const QString start = tr("始点");
    const int shift = std::max(0, TextWidth(font(), start) + 2 - 26);
    ui.Label8 = label(client, start, {75, startTop, 26 + shift, 14});
    ui.Label9 = label(client, QStringLiteral("X:"), {101 + shift, startTop, 14, 14});
    ui.SlocX = label(client, QStringLiteral("0"), {115 + shift, startTop, 30, 14});
    ui.Label10 = label(client, QStringLiteral("Y:"), {145 + shift, startTop, 14, 14});
    ui.SlocY = label(client, QStringLiteral("0"), {159 + shift, startTop, 30, 14});

    // The reduction's count, its unit and its button end at the design's right edge; where their
    // translated texts are wider, they take the room from the progress bar at their left.
    const QString unit = tr("色");
    const QString reduce = tr("減色");
    const int unitWidth = std::max(14, TextWidth(font(), unit) + 1);
    const int buttonWidth = std::max(38, TextWidth(font(), reduce) + 8);
    const int grow = unitWidth - 14 + buttonWidth - 38;

    ui.pgBar = new QProgressBar(client);
    ui.pgBar->setGeometry(twipsRect(2520, 1845, 870, 195).adjusted(0, 0, -grow, 0));
    ui.pgBar->setRange(0, 4);
    ui.pgBar->setValue(0);
    ui.pgBar->setTextVisible(false);

    ui.txtGensyoku = new QLineEdit(QStringLiteral("256"), client);
    ui.txtGensyoku->setGeometry(231 - grow, 122, 30, 16);
    ui.txtGensyoku->setAlignment(Qt::AlignRight);
    ui.txtGensyoku->setAcceptDrops(false); // a dropped file is the window's, not text
    ui.Label12 = label(client, unit, {262 - grow, 122, unitWidth, 16});
    ui.cmdGensyoku = button(client, reduce, {315 - buttonWidth, 121, buttonWidth, 18});
}
