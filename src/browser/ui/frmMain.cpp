#include "browser/ui/frmMain.h"

#include "browser/ui/BrowserIcons.h"
#include "browser/ui/DirListBox.h"
#include "browser/ui/DriveListBox.h"
#include "platform/ui/KeyedToolBar.h"
#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"
#include "platform/ui/PictureBox.h"
#include "platform/PictureSize.h"
#include "shell/ui/App.h"
#include "shell/ui/Fonts.h"
#include "shell/ui/Layout.h"
#include "shell/ui/WindowSize.h"
#include "shell/ui/frmAbout.h"

#include <QActionGroup>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

QLabel* label(QWidget* parent, const QString& text, const QFont& font, QPoint twipsAt)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->adjustSize();
    l->move(twips(twipsAt.x()), twips(twipsAt.y()));
    return l;
}

// A page number, centred in its box: bold italic 12 pt, smaller where the number would not fit.
FitLabel* pageNumber(QWidget* parent, QRect box)
{
    auto* l = new FitLabel(QStringLiteral("1"), parent);
    l->setFont(gothicFont(12, true, true));
    l->setGeometry(box.adjusted(0, 0, -1, 0));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A frame drawn as a groove, with no caption, for controls that sit together.
QFrame* frame(QWidget* parent, QRect design)
{
    auto* f = new QFrame(parent);
    f->setFrameStyle(QFrame::Box | QFrame::Sunken);
    f->setGeometry(twipsRect(design));
    return f;
}

// A colour box with a thin border drawn over its edge.
PictureBox* colorBox(QWidget* parent, QRect design, ColorRef color)
{
    auto* box = new PictureBox(parent);
    const QRect r = twipsRect(design);
    box->move(r.topLeft());
    box->setPictureSize(r.width(), r.height());
    box->setBackColor(color);
    box->setCursor(Qt::PointingHandCursor);
    auto* border = new QFrame(box);
    border->setFrameStyle(QFrame::Box | QFrame::Sunken);
    border->setGeometry(box->rect());
    border->setAttribute(Qt::WA_TransparentForMouseEvents);
    return box;
}

QPushButton* button(QWidget* parent, const QString& caption, QRect design)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(twipsRect(design));
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

const QString frmMain::kSection = QStringLiteral("MemData");

frmMain::frmMain(App& app) : Form(app, kId)
{
    setWindowTitle(QStringLiteral("Pictana (Ver. 2)"));
    setFont(gothicFont(9));

    buildMenus();
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setMenuBar(menuBar);
    layout->addWidget(client);

    // Later areas lie over earlier ones: the toolbars cover the thumbnail frame's top edge.
    buildThumbnails(client);
    buildNavigationPanel(client);
    buildSecondToolbar(client);
    buildUpperToolbar(client);
    connectHandlers();
    applySizeRule();
}

void frmMain::buildMenus()
{
    menuBar = new QMenuBar(this);
    mnuFile = menuBar->addMenu(QStringLiteral("ファイル(&F)"));
    mnuSave = mnuFile->addAction(QStringLiteral("保存(&S)..."));
    mnuSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuSave->setEnabled(false);
    mnuFile->addSeparator();
    mnuEnd = mnuFile->addAction(QStringLiteral("終了(&Q)"));
    mnuEnd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    mnuHelp = menuBar->addMenu(QStringLiteral("ヘルプ(&H)"));
    mnuVersion = mnuHelp->addAction(QStringLiteral("バージョン情報(&V)..."));
    mnuMethod = mnuHelp->addAction(QStringLiteral("method.txt"));
    // The shortcuts work while the window is active, menu open or not.
    addActions({mnuSave, mnuEnd});

    mnuPopup1 = new QMenu(QStringLiteral("menu"), this);
    mnuEdit = mnuPopup1->addAction(QStringLiteral("画像を編集する"));
    mnuFileCopy = mnuPopup1->addAction(QStringLiteral("ファイルをコピーする"));
    mnuSaveAs = mnuPopup1->addAction(QStringLiteral("名前をつけて保存する"));
    mnuPopup1->addSeparator();
    mnuName = mnuPopup1->addAction(QString());
    // Menus open as windows of their own, which take no font from this one.
    for (QMenu* menu : {mnuFile, mnuHelp, mnuPopup1})
        menu->setFont(font());
    popupMenu = [this](const QPoint& globalPos) { mnuPopup1->exec(globalPos); };
}

void frmMain::buildUpperToolbar(QWidget* client)
{
    tb = new KeyedToolBar(client, QSize(20, 22));
    tb->setGeometry(0, 0, twips(kOuterWidthTwips), twips(420));
    QActionGroup* typeGroup = tb->newGroup();
    using Kind = KeyedToolBar::Kind;
    tb->addButton(Kind::Check, browserIcon(BrowserIcon::BmpAndPng), QStringLiteral("bmp&&png"), {}, typeGroup)
        ->setChecked(true);
    tb->addButton(Kind::Check, browserIcon(BrowserIcon::Bmp), QStringLiteral("bmp"), {}, typeGroup);
    tb->addButton(Kind::Check, browserIcon(BrowserIcon::Png), QStringLiteral("png"), {}, typeGroup);
    tb->addSeparatorButton();
    tb->addButton(Kind::Plain, browserIcon(BrowserIcon::Save), QStringLiteral("save"));
    tb->addButton(Kind::Check, browserIcon(BrowserIcon::Background))->setChecked(true);

    // Page controls
    Frame2 = frame(tb, {1665, -135, 2625, 645});
    lblAll = label(Frame2, QStringLiteral("ALL"), gothicFont(9, true), {45, 270});
    // The page numbers take the room up to their right-hand neighbour, and a smaller size where even
    // that is too narrow (a four-digit count), so no digit is ever cut off.
    const std::array<int, 2> arrowX{1710, 2205};
    allpage = pageNumber(Frame2, twipsRect(450, 225, 945 - 450, 285));
    lblNow = label(Frame2, QStringLiteral("Now"), gothicFont(9, true), {945, 270});
    pageN[0] = pageNumber(Frame2, twipsRect(1350, 225, arrowX[0] - 1350, 285));
    const std::array<QString, 2> arrowText{QStringLiteral("←"), QStringLiteral("→")};
    for (size_t i = 0; i < page.size(); ++i) {
        page[i] = new ClickLabel(arrowText[i], Frame2);
        page[i]->setFont(gothicFont(12, true));
        page[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
        page[i]->setAlignment(Qt::AlignCenter);
        page[i]->setGeometry(twipsRect(arrowX[i], 225, 315, 285));
        page[i]->setCursor(Qt::PointingHandCursor);
    }

    // Background controls
    Frame1[1] = frame(tb, {4320, -135, 2805, 645});
    lblNowColor = label(Frame1[1], QStringLiteral("Now"), gothicFont(8.25), {90, 270});
    NowBackColor = colorBox(Frame1[1], {450, 225, 375, 255}, kSwatchColors[0]);
    NowBackColor->setToolTip(QStringLiteral("クリックするとカラーダイアログボックスが出ます"));
    lblDefault = label(Frame1[1], QStringLiteral("通常色"), gothicFont(8.25), {855, 270});
    for (size_t i = 0; i < DeffPic.size(); ++i) {
        const int x = 1395 + 180 * int(i);
        DeffPic[i] = colorBox(Frame1[1], {x, 225, i + 1 < DeffPic.size() ? 180 : 165, 255}, kSwatchColors[i]);
    }
}

void frmMain::buildSecondToolbar(QWidget* client)
{
    Toolbar1 = new KeyedToolBar(client, QSize(28, 22));
    Toolbar1->setGeometry(0, twips(420), twips(kOuterWidthTwips), twips(390));
    using Kind = KeyedToolBar::Kind;
    Toolbar1->addButton(Kind::Check, browserIcon(BrowserIcon::PathPanel), {}, QStringLiteral("Path"))->setChecked(true);
    Toolbar1->addSeparatorButton();
    // Buttons 3 and 4 are spares without an action; they keep their numbers but are not shown.
    Toolbar1->addButton(Kind::Plain, {})->setVisible(false);
    Toolbar1->addButton(Kind::Plain, {})->setVisible(false);
    Toolbar1->addButton(Kind::Plain, browserIcon(BrowserIcon::Desktop), {}, QStringLiteral("PathW"));
    Toolbar1->addSeparatorButton();
    for (int i = 1; i <= 6; ++i)
        Toolbar1->addButton(Kind::Plain, {}, QStringLiteral("R%1").arg(i), QStringLiteral("Mem%1").arg(i));

    txtFullPath = new QLineEdit(Toolbar1);
    txtFullPath->setFont(gothicFont(8.25));
    txtFullPath->setGeometry(twipsRect(5490, 45, 1500, 270));
}

void frmMain::buildThumbnails(QWidget* client)
{
    FramePct = frame(client, {-135, 630, 7305, 4695});
    for (size_t k = 0; k < pctMain.size(); ++k) {
        const int row = int(k) / 6;
        const int column = int(k) % 6;
        pctMain[k] = new PictureBox(FramePct);
        pctMain[k]->setPictureSize(kPictureWidth, kPictureHeight);
        pctMain[k]->move(twips(180 + 1170 * column), twips(225 + 1485 * row));
    }
}

void frmMain::buildNavigationPanel(QWidget* client)
{
    Frame1[0] = frame(client, {-315, 5265, 7665, 1335});
    QWidget* panel = Frame1[0];

    // The lists start on the platform's current folder and its volume.
    drv = new DriveListBox(panel);
    drv->setGeometry(twipsRect(360, 150, 2385, 300));
    drv->setDrive(QDir::currentPath());
    dir = new DirListBox(panel);
    dir->setGeometry(twipsRect(2790, 150, 3330, 1140));
    dir->setPath(QDir::currentPath());

    for (int i = 0; i < 6; ++i) {
        const int column = i / 3;
        const int row = i % 3;
        cmdMemory[size_t(i)] = button(panel, QStringLiteral("M%1").arg(i + 1),
                                      {405 + 405 * column, 450 + 270 * row, 405, 285});
        cmdRead[size_t(i)] = button(panel, QStringLiteral("R%1").arg(i + 1),
                                    {1305 + 405 * column, row == 0 ? 435 : 450 + 270 * row, 405, 285});
    }
    cmdBack = button(panel, QStringLiteral("Back"), {2220, 960, 525, 315});

    lst = new QListWidget(panel);
    lst->hide();
}

void frmMain::connectHandlers()
{
    connect(mnuEnd, &QAction::triggered, this, [this] { app().unload(*this); });
    connect(mnuVersion, &QAction::triggered, this, &frmMain::mnuVersion_Click);
    connect(mnuMethod, &QAction::triggered, this, &frmMain::mnuMethod_Click);
    connect(mnuEdit, &QAction::triggered, this, &frmMain::mnuEdit_Click);
    connect(mnuFileCopy, &QAction::triggered, this, &frmMain::mnuFileCopy_Click);
    connect(mnuSaveAs, &QAction::triggered, this, &frmMain::mnuSaveAs_Click);

    connect(tb, &KeyedToolBar::buttonClick, this, &frmMain::tb_ButtonClick);
    connect(Toolbar1, &KeyedToolBar::buttonClick, this, &frmMain::Toolbar1_ButtonClick);
    for (int i = 0; i < int(page.size()); ++i)
        connect(page[size_t(i)], &ClickLabel::clicked, this, [this, i] { page_Click(i); });
    connect(NowBackColor, &PictureBox::clicked, this, &frmMain::NowBackColor_Click);
    for (int i = 0; i < int(DeffPic.size()); ++i)
        connect(DeffPic[size_t(i)], &PictureBox::clicked, this, [this, i] { DeffPic_Click(i); });
    for (int k = 0; k < int(pctMain.size()); ++k)
        connect(pctMain[size_t(k)], &PictureBox::mouseDown, this,
                [this, k](int button, int, float x, float y) { pctMain_MouseDown(k, button, x, y); });

    // Direct connections: assigning a list from code runs its change handling inside the assignment.
    connect(drv, &DriveListBox::changed, this, &frmMain::drv_Change, Qt::DirectConnection);
    connect(dir, &DirListBox::changed, this, &frmMain::dir_Change, Qt::DirectConnection);
    connect(cmdBack, &QPushButton::clicked, this, &frmMain::cmdBack_Click);
    for (int i = 0; i < 6; ++i) {
        connect(cmdMemory[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdMemory_Click(i); });
        connect(cmdRead[size_t(i)], &QPushButton::clicked, this, [this, i] { recallSlot(i); });
    }
}

void frmMain::Form_Load()
{
    NPage = 1;
    NOWHSIZE = kHeightWithPanel;
    txtFullPath->setText(app().programFolder());
    txtFullPath->setToolTip(app().programFolder());
    tb->button(TbButton::BmpAndPng)->setToolTip(QStringLiteral("bmp&&pngの表示"));
    tb->button(TbButton::Bmp)->setToolTip(QStringLiteral("bmpの表示"));
    tb->button(TbButton::Png)->setToolTip(QStringLiteral("pngの表示"));
    tb->button(TbButton::Save)->setToolTip(QStringLiteral("保存"));
    Toolbar1->button(BrowserToolbar1Button::Path)->setToolTip(QStringLiteral("パス移動フォームの表示・非表示"));
    Toolbar1->button(BrowserToolbar1Button::Desktop)->setToolTip(QStringLiteral("ﾃﾞｽｸﾄｯﾌﾟに移動"));
    SelectFnameIndex = -1;
    QString startPicture;
    {
        // Restoring the stored folder (or opening the one named on the command line) does not list
        // it on the way: it is listed once, here.
        const QScopedValueRollback quiet(m_listOnFolderChange, false);
        restoreSettings();
        startPicture = applyStartPath();
    }
    ListFolder();
    DrawPage();
    showStartPicture(startPicture);
}

void frmMain::restoreSettings()
{
    const iniRW& ini = app().ini();
    const int loadType = ini.ReadIni(kSection, QStringLiteral("Mofloadtype"), QStringLiteral("1")).trimmed().toInt();
    if (loadType >= TbButton::FirstType && loadType <= TbButton::LastType)
        tb->button(loadType)->setChecked(true);

    const int pathForm = ini.ReadIni(kSection, QStringLiteral("MofPathform"), QStringLiteral("1")).trimmed().toInt();
    if (pathForm == 1 || pathForm == -1)
        Toolbar1->button(BrowserToolbar1Button::Path)->setChecked(pathForm == 1);
    NOWHSIZE = Toolbar1->button(BrowserToolbar1Button::Path)->isChecked() ? kHeightWithPanel : kHeightWithoutPanel;
    applySizeRule();

    for (int i = 0; i < 6; ++i)
        setSlotToolTip(i, ini.ReadIni(kSection, QStringLiteral("Mof%1").arg(i), QStringLiteral(" ")));

    // A stored folder that has gone (or whose volume has) leaves the lists where they start.
    openFolderAtLoad(ini.ReadIni(kSection, QStringLiteral("MofPath"), app().programFolder()));

    const int setColor = ini.ReadIni(kSection, QStringLiteral("MofSetColor"), QStringLiteral("1")).trimmed().toInt();
    tb->button(TbButton::WholeBackground)->setChecked(setColor == 1);
    MODEC = tb->button(TbButton::WholeBackground)->isChecked() ? 0 : 1;
}

bool frmMain::openFolderAtLoad(const QString& path)
{
    if (path.isEmpty() || !dir->setPath(path) || !drv->setDrive(path))
        return false;
    txtFullPath->setText(path);
    txtFullPath->setToolTip(path);
    return true;
}

int frmMain::pressedTypeButton() const
{
    for (int n = TbButton::FirstType; n <= TbButton::LastType; ++n)
        if (tb->button(n)->isChecked())
            return n;
    return 0;
}

void frmMain::Form_Unload()
{
    saveSettings();
    app().unload<frmAbout>();
    app().unload<frmTool>();
    app().unload<frmPaint>();
}

void frmMain::saveSettings()
{
    const iniRW& ini = app().ini();
    if (const int n = pressedTypeButton())
        ini.WriteIni(kSection, QStringLiteral("Mofloadtype"), QString::number(n));
    ini.WriteIni(kSection, QStringLiteral("MofPathform"),
                 Toolbar1->button(BrowserToolbar1Button::Path)->isChecked() ? QStringLiteral("1") : QStringLiteral("-1"));
    ini.WriteIni(kSection, QStringLiteral("MofSetColor"),
                 tb->button(TbButton::WholeBackground)->isChecked() ? QStringLiteral("1") : QStringLiteral("-1"));
    ini.WriteIni(kSection, QStringLiteral("MofPath"), txtFullPath->text());
}

void frmMain::applySizeRule()
{
    if (isMinimized())
        return;
    FixOuterSize(*this, QSize(twips(kOuterWidthTwips), twips(NOWHSIZE)));
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    applySizeRule();
}

void frmMain::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    applySizeRule();
}

void frmMain::moveEvent(QMoveEvent* event)
{
    Form::moveEvent(event);
    applySizeRule();
}
