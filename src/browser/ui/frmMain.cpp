/*
 * Builds the browser window, brings back its stored state at load and writes it out at unload. The
 * constructor creates the controls first, then wires, names and orders them. Form_Load restores
 * the settings with listing switched off, lets a folder or picture from the command line take
 * over, then lists once and draws. Signals from the lists, tool bars and keys lead to handlers
 * that share m_model with the drawing. NOWHSIZE, taken from the path button at load, feeds the
 * fixed outer size, which is applied again after a resize, show, move or change of window state.
 */
#include "browser/ui/frmMain.h"

#include "browser/ui/DirListBox.h"
#include "browser/ui/DriveListBox.h"
#include "imaging/BytePath.h"
#include "platform/ui/KeyedToolBar.h"
#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/WindowShortcuts.h"
#include "platform/PictureSize.h"
#include "platform/TemporaryFiles.h"
#include "shell/ui/App.h"
#include "shell/ui/Fonts.h"
#include "shell/ui/Layout.h"
#include "shell/ui/WindowSize.h"
#include "shell/ui/frmAbout.h"

#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

const QString frmMain::kSection = QStringLiteral("MemData");

frmMain::frmMain(App& app) : Form(app, kId)
{
    setWindowTitle(QStringLiteral("Pictana (Ver. 2)"));
    setFont(gothicFont(9));
    m_model.setBackColor(kSwatchColors[0]);
    m_folderWatch = new FolderWatch(this);

    // The menus come first because setMenuBar below needs ui.menuBar to exist.
    buildMenus();
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // By default the layout would impose its own minimum size on the window, which could fight the
    // outer size that applySizeRule sets.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setMenuBar(ui.menuBar);
    layout->addWidget(client);

    // Later areas lie over earlier ones: the toolbars cover the thumbnail frame's top edge.
    buildThumbnails(client);
    buildNavigationPanel(client);
    buildSecondToolbar(client);
    buildUpperToolbar(client);
    // The wiring, naming and tab order use the pointers in ui, and the wiring also uses
    // m_folderWatch, so these calls must follow the build calls above.
    connectHandlers();
    describeControls();
    orderTabs();
    addPageKeys();
    // The row follows the count's digits.
    connect(ui.allpage, &FitLabel::textChanged, this, &frmMain::layOutPageRow);
    // The connection above reports only later changes of the count, so the first placing is done
    // by hand.
    layOutPageRow();
    setAcceptDrops(true);
    // The handler holds a bare pointer to this window, so Form_Unload must replace it before the
    // window goes.
    app.setDropHandler([this](const QByteArray& path, FormId onto) { openDropped(path, onto); });
}

void frmMain::addPageKeys()
{
    // Each page is a function so that it is worked out at the key press, from the page and count
    // of that moment. No range is checked here: Page Up on page 1 hands 0 to turnPageTo, and Page
    // Down on page 5 of 5 hands it 6.
    const struct {
        QKeySequence key;
        std::function<int()> page;
    } keys[] = {
        {QKeySequence(Qt::Key_PageDown), [this] { return m_model.page() + 1; }},
        {QKeySequence(Qt::Key_PageUp), [this] { return m_model.page() - 1; }},
        {QKeySequence(Qt::CTRL | Qt::Key_End), [this] { return m_model.pageCount(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Home), [] { return 1; }},
    };
    QList<QKeySequence> pageKeys;
    for (const auto& k : keys) {
        auto* action = new QAction(this);
        action->setShortcut(k.key);
        // The function is copied into the lambda because keys is a local array, gone when this
        // method returns.
        connect(action, &QAction::triggered, this, [this, page = k.page] { turnPageTo(page()); });
        addAction(action);
        pageKeys.append(k.key);
    }
    // The path box and the folder list keep these keys for their own moves; everywhere else they
    // turn pages (the drive list would switch the drive on Page Down).
    KeepKeysInControl(*ui.txtFullPath, pageKeys);
    KeepKeysInControl(*ui.dir, pageKeys);
}
void frmMain::connectHandlers()
{
    connect(ui.mnuEnd, &QAction::triggered, this, [this] { app().close(*this); });
    connect(ui.mnuVersion, &QAction::triggered, this, &frmMain::mnuVersion_Click);
    connect(ui.mnuMethod, &QAction::triggered, this, &frmMain::mnuMethod_Click);
    connect(ui.mnuEdit, &QAction::triggered, this, &frmMain::mnuEdit_Click);
    connect(ui.mnuFileCopy, &QAction::triggered, this, &frmMain::mnuFileCopy_Click);
    connect(ui.mnuSaveAs, &QAction::triggered, this, &frmMain::mnuSaveAs_Click);

    connect(m_folderWatch, &FolderWatch::settled, this, &frmMain::followFolder);
    // A zero interval fires once control is back in the event loop, and starting the timer again
    // replaces the pending shot. Three quick turns that each start it thus end in one DrawPage.
    m_pageDraw.setSingleShot(true);
    m_pageDraw.setInterval(0);
    connect(&m_pageDraw, &QTimer::timeout, this, &frmMain::DrawPage);
    ui.FramePct->installEventFilter(this);
    for (PictureBox* box : ui.pctMain)
        box->installEventFilter(this);
    ui.mnuPopup1->installEventFilter(this);
    connect(ui.txtFullPath, &QLineEdit::returnPressed, this, &frmMain::txtFullPath_Enter);
    connect(ui.tb, &KeyedToolBar::buttonClick, this, &frmMain::tb_ButtonClick);
    connect(ui.Toolbar1, &KeyedToolBar::buttonClick, this, &frmMain::Toolbar1_ButtonClick);
    for (int i = 0; i < int(ui.page.size()); ++i)
        connect(ui.page[size_t(i)], &ClickLabel::clicked, this, [this, i] { page_Click(i); });
    connect(ui.NowBackColor, &PictureBox::clicked, this, &frmMain::NowBackColor_Click);
    for (int i = 0; i < int(ui.DeffPic.size()); ++i)
        connect(ui.DeffPic[size_t(i)], &PictureBox::clicked, this, [this, i] { DeffPic_Click(i); });
    for (int k = 0; k < int(ui.pctMain.size()); ++k)
        connect(ui.pctMain[size_t(k)], &PictureBox::mouseDown, this,
                [this, k](int button, int, float x, float y) { pctMain_MouseDown(k, button, x, y); });

    // Direct connections: assigning a list from code runs its change handling inside the assignment.
    connect(ui.drv, &DriveListBox::changed, this, &frmMain::drv_Change, Qt::DirectConnection);
    connect(ui.dir, &DirListBox::changed, this, &frmMain::dir_Change, Qt::DirectConnection);
    connect(ui.cmdBack, &QPushButton::clicked, this, &frmMain::cmdBack_Click);
    for (int i = 0; i < 6; ++i) {
        // The index is captured by value; a reference to the loop variable would dangle by the
        // time of a click.
        connect(ui.cmdMemory[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdMemory_Click(i); });
        connect(ui.cmdRead[size_t(i)], &QPushButton::clicked, this, [this, i] { recallSlot(i); });
    }
}

void frmMain::Form_Load()
{
    m_model.setPage(1);
    NOWHSIZE = kHeightWithPanel;
    ui.txtFullPath->setText(app().programFolder());
    ui.txtFullPath->setToolTip(app().programFolder());
    ui.tb->button(TbButton::AllTypes)->setToolTip(tr("bmp&&pngの表示"));
    ui.tb->button(TbButton::Bmp)->setToolTip(tr("bmpの表示"));
    ui.tb->button(TbButton::Png)->setToolTip(tr("pngの表示"));
    ui.tb->button(TbButton::Save)->setToolTip(tr("保存"));
    ui.Toolbar1->button(BrowserToolbar1Button::Path)->setToolTip(tr("パス移動フォームの表示・非表示"));
    ui.Toolbar1->button(BrowserToolbar1Button::Desktop)->setToolTip(tr("ﾃﾞｽｸﾄｯﾌﾟに移動"));
    m_model.selectBox(-1);
    QByteArray startPicture;
    {
        // Restoring the stored folder (or opening the one named on the command line) does not list
        // it on the way: it is listed once, here.
        const QScopedValueRollback quiet(m_listOnFolderChange, false);
        // The stored state goes first so that a start path from the command line can replace the
        // stored folder. The guard puts the flag's former value back at the closing brace, before
        // ListFolder runs.
        restoreSettings();
        startPicture = applyStartPath();
    }
    if (!startPicture.isEmpty())
        showTypeOf(startPicture);
    ListFolder();
    if (startPicture.isEmpty())
        DrawPage();
    else
        showStartPicture(startPicture);
}

void frmMain::restoreSettings()
{
    const iniRW& ini = app().ini();
    // toInt gives 0 for text that is no number, so a stored "abc" or "9" falls outside 1 to 3 and
    // the pressed button stays as it is.
    const int loadType = ini.ReadIni(kSection, QStringLiteral("Mofloadtype"), QStringLiteral("1")).trimmed().toInt();
    if (loadType >= TbButton::FirstType && loadType <= TbButton::LastType)
        ui.tb->button(loadType)->setChecked(true);

    // 1 means shown and -1 hidden, as saveSettings writes them; other values, including the 0 that
    // comes from unreadable text, leave the button alone.
    const int pathForm = ini.ReadIni(kSection, QStringLiteral("MofPathform"), QStringLiteral("1")).trimmed().toInt();
    if (pathForm == 1 || pathForm == -1)
        ui.Toolbar1->button(BrowserToolbar1Button::Path)->setChecked(pathForm == 1);
    // The height is taken from the button rather than from pathForm, so the two agree even when
    // the stored value was ignored.
    NOWHSIZE = ui.Toolbar1->button(BrowserToolbar1Button::Path)->isChecked() ? kHeightWithPanel : kHeightWithoutPanel;
    applySizeRule();

    // The slots are keyed Mof0 to Mof5; an unset one reads as a single space, not as an empty
    // text.
    for (int i = 0; i < 6; ++i)
        setSlotToolTip(i, ini.ReadIni(kSection, QStringLiteral("Mof%1").arg(i), QStringLiteral(" ")));

    // A stored folder that has gone (or whose volume has) leaves the lists where they start.
    openFolderAtLoad(QFile::encodeName(ini.ReadIni(kSection, QStringLiteral("MofPath"), app().programFolder())));

    ui.tb->button(TbButton::WholeBackground)->setChecked(StoredWholeBackground(ini));
    m_model.setWholeBackground(ui.tb->button(TbButton::WholeBackground)->isChecked());
}

bool frmMain::StoredWholeBackground(const iniRW& ini)
{
    // A missing key counts as pressed, through the default of 1. A stored -1, or text that is no
    // number, gives false.
    return ini.ReadIni(kSection, QStringLiteral("MofSetColor"), QStringLiteral("1")).trimmed().toInt() == 1;
}

bool frmMain::openFolderAtLoad(const QByteArray& folder)
{
    // The tests stop at the first failure, and the folder list must take the folder before its
    // path can choose the drive. A drive that differs emits changed() inside this call, so
    // drv_Change runs before the path box below is filled.
    if (folder.isEmpty() || !ui.dir->setFolder(folder) || !ui.drv->setDrive(ui.dir->path()))
        return false;
    ui.txtFullPath->setText(ui.dir->path());
    ui.txtFullPath->setToolTip(ui.dir->path());
    return true;
}

int frmMain::pressedTypeButton() const
{
    for (int n = TbButton::FirstType; n <= TbButton::LastType; ++n)
        if (ui.tb->button(n)->isChecked())
            return n;
    // 0 is no type button's id, so saveSettings can test the result as false and then adds no
    // Mofloadtype value.
    return 0;
}

bool frmMain::Form_QueryUnload()
{
    frmTool* editor = app().loaded<frmTool>();
    // With no editor loaded nothing can object; otherwise the editor's answer is passed on
    // unchanged.
    return !editor || editor->Form_QueryUnload();
}

void frmMain::Form_Unload()
{
    // Cleared first, so that no drop reaches this window while the other forms are being unloaded.
    app().setDropHandler({});
    saveSettings();
    app().unload<frmAbout>();
    app().unload<frmTool>();
    app().unload<frmPaint>();
}

void frmMain::saveSettings()
{
    // The four keys in one replacement of the file, under one lock.
    QList<std::pair<QString, QString>> values;
    if (const int n = pressedTypeButton())
        values.append({QStringLiteral("Mofloadtype"), QString::number(n)});
    values.append({QStringLiteral("MofPathform"),
                   ui.Toolbar1->button(BrowserToolbar1Button::Path)->isChecked() ? QStringLiteral("1") : QStringLiteral("-1")});
    values.append({QStringLiteral("MofSetColor"),
                   ui.tb->button(TbButton::WholeBackground)->isChecked() ? QStringLiteral("1") : QStringLiteral("-1")});
    values.append({QStringLiteral("MofPath"), storedFolderText()});
    app().ini().WriteIniValues(kSection, values);
}

QString frmMain::storedFolderText() const
{
    // The settings hold text: a shown folder whose name is not text is stored as the nearest
    // folder above it whose name is, which the next start can open.
    QByteArray folder = ui.dir->folder();
    // Text typed in the path box that differs from the list's path is stored as typed. The climb
    // below is only for a box that still shows the list's folder when that name is not text.
    if (ui.txtFullPath->text() != ui.dir->path() || IsTextName(folder))
        return ui.txtFullPath->text();
    // With /pics/X, where X is not text, one step gives /pics, and that is stored.
    while (!IsTextName(folder))
        folder = FolderOf(folder);
    return ShownName(folder);
}

void frmMain::applySizeRule()
{
    // Sizing is left alone while minimised; changeEvent calls again when the window is restored.
    if (isMinimized())
        return;
    FixOuterSize(*this, outerSize());
}

QSize frmMain::outerSize() const
{
    // m_pageRowGrowth is already in pixels, so it is added after the conversion: a growth of 12
    // widens the window by 12 pixels. Hiding the panel takes 7305 - 6105 = 1200 twips off the
    // height.
    return {twips(kOuterWidthTwips) + m_pageRowGrowth, twips(NOWHSIZE)};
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

void frmMain::changeEvent(QEvent* event)
{
    Form::changeEvent(event);
    // This event comes for minimising as well as for restoring; applySizeRule's own test tells
    // them apart.
    if (event->type() == QEvent::WindowStateChange)
        applySizeRule();
}
