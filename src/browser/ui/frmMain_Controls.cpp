// The browser window's controls in their places: the menus, the two tool bars, the thumbnail
// boxes with their page numbers, and the navigation panel.
#include "browser/ui/frmMain.h"

#include "browser/ui/BrowserIcons.h"
#include "browser/ui/DirListBox.h"
#include "browser/ui/DriveListBox.h"
#include "platform/ui/KeyedToolBar.h"
#include "platform/ui/PictureBox.h"
#include "platform/PictureSize.h"
#include "shell/ui/Fonts.h"
#include "shell/ui/Layout.h"
#include "shell/ui/WindowSize.h"

#include <QActionGroup>
#include <QFontMetrics>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

namespace {

// The design places of the page controls in their frame, and of the frames that share the upper bar.
constexpr QRect kPageFrame{1665, -135, 2625, 645};
constexpr QRect kBackgroundFrame{4320, -135, 2805, 645};
constexpr QRect kThumbnailFrame{-135, 630, 7305, 4695};
constexpr QRect kNavigationFrame{-315, 5265, 7665, 1335};
constexpr QPoint kAllAt{45, 270};
constexpr QPoint kNowAt{945, 270};
constexpr QRect kCountBox = twipsRect(450, 225, 945 - 450, 285).adjusted(0, 0, -1, 0);
constexpr QRect kPageBox = twipsRect(1350, 225, 1710 - 1350, 285).adjusted(0, 0, -1, 0);
constexpr std::array<QRect, 2> kArrows{twipsRect(1710, 225, 315, 285), twipsRect(2205, 225, 315, 285)};
// The clear pixels a moved control keeps from the text before it, and the least room the page
// frame keeps after its arrows (its border included).
constexpr int kClearPixels = 1;
constexpr int kArrowMargin = 3;

QLabel* label(QWidget* parent, const QString& text, const QFont& font, QPoint twipsAt)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->adjustSize();
    l->move(twips(twipsAt.x()), twips(twipsAt.y()));
    return l;
}

// A page number, centred in its box: bold italic 12 pt (smaller only where a font's digits are too
// wide for any room the row can make).
FitLabel* pageNumber(QWidget* parent, QRect box)
{
    auto* l = new FitLabel(QStringLiteral("1"), parent);
    l->setFont(gothicFont(12, true, true));
    l->setGeometry(box);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Where a label's text puts ink, in its parent.
QRect InkOf(const QLabel& label)
{
    return TextInk(label.font(), label.text(), label.geometry(), label.alignment());
}

// The number of `digits` digits with the widest ink in `font`: every page number up to the count
// fits where it fits.
QString WidestNumber(const QFont& font, qsizetype digits)
{
    const QFontMetrics metrics(font);
    QString widest;
    for (QChar digit = u'0'; digit <= u'9'; digit = QChar(digit.unicode() + 1)) {
        const QString number(digits, digit);
        if (widest.isEmpty() || metrics.tightBoundingRect(number).width() > metrics.tightBoundingRect(widest).width())
            widest = number;
    }
    return widest;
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

void frmMain::buildMenus()
{
    ui.menuBar = new QMenuBar(this);
    ui.mnuFile = ui.menuBar->addMenu(tr("ファイル(&F)"));
    ui.mnuSave = ui.mnuFile->addAction(tr("保存(&S)..."));
    ui.mnuSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ui.mnuSave->setEnabled(false);
    ui.mnuFile->addSeparator();
    ui.mnuEnd = ui.mnuFile->addAction(tr("終了(&Q)"));
    ui.mnuEnd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    ui.mnuHelp = ui.menuBar->addMenu(tr("ヘルプ(&H)"));
    ui.mnuVersion = ui.mnuHelp->addAction(tr("バージョン情報(&V)..."));
    ui.mnuMethod = ui.mnuHelp->addAction(QStringLiteral("method.txt"));
    // The shortcuts work while the window is active, menu open or not.
    addActions({ui.mnuSave, ui.mnuEnd});

    ui.mnuPopup1 = new QMenu(QStringLiteral("menu"), this);
    ui.mnuEdit = ui.mnuPopup1->addAction(tr("画像を編集する"));
    ui.mnuFileCopy = ui.mnuPopup1->addAction(tr("ファイルをコピーする"));
    ui.mnuSaveAs = ui.mnuPopup1->addAction(tr("名前をつけて保存する"));
    ui.mnuPopup1->addSeparator();
    ui.mnuName = ui.mnuPopup1->addAction(QString());
    // Menus open as windows of their own, which take no font from this one.
    for (QMenu* menu : {ui.mnuFile, ui.mnuHelp, ui.mnuPopup1})
        menu->setFont(font());
    popupMenu = [this](const QPoint& globalPos) { ui.mnuPopup1->exec(globalPos); };
}

void frmMain::buildUpperToolbar(QWidget* client)
{
    ui.tb = new KeyedToolBar(client, QSize(20, 22));
    ui.tb->setGeometry(0, 0, twips(kOuterWidthTwips), twips(420));
    QActionGroup* typeGroup = ui.tb->newGroup();
    using Kind = KeyedToolBar::Kind;
    ui.tb->addButton(TbButton::AllTypes, Kind::Check, browserIcon(BrowserIcon::AllTypes), QStringLiteral("bmp&&png"),
                     {}, typeGroup)
        ->setChecked(true);
    ui.tb->addButton(TbButton::Bmp, Kind::Check, browserIcon(BrowserIcon::Bmp), QStringLiteral("bmp"), {}, typeGroup);
    ui.tb->addButton(TbButton::Png, Kind::Check, browserIcon(BrowserIcon::Png), QStringLiteral("png"), {}, typeGroup);
    ui.tb->addSeparator();
    ui.tb->addButton(TbButton::Save, Kind::Plain, browserIcon(BrowserIcon::Save), QStringLiteral("save"));
    ui.tb->addButton(TbButton::WholeBackground, Kind::Check, browserIcon(BrowserIcon::Background))->setChecked(true);

    // Page controls
    ui.Frame2 = frame(ui.tb, kPageFrame);
    ui.lblAll = label(ui.Frame2, tr("ALL"), gothicFont(9, true), kAllAt);
    ui.allpage = pageNumber(ui.Frame2, kCountBox);
    ui.lblNow = label(ui.Frame2, tr("Now"), gothicFont(9, true), kNowAt);
    ui.pageN[0] = pageNumber(ui.Frame2, kPageBox);
    const std::array<QString, 2> arrowText{QStringLiteral("←"), QStringLiteral("→")};
    for (size_t i = 0; i < ui.page.size(); ++i) {
        ui.page[i] = new ClickLabel(arrowText[i], ui.Frame2);
        ui.page[i]->setFont(gothicFont(12, true));
        ui.page[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
        ui.page[i]->setAlignment(Qt::AlignCenter);
        ui.page[i]->setGeometry(kArrows[i]);
        ui.page[i]->setCursor(Qt::PointingHandCursor);
    }

    // Background controls
    ui.Frame1[1] = frame(ui.tb, kBackgroundFrame);
    ui.lblNowColor = label(ui.Frame1[1], tr("Now"), gothicFont(8.25), {90, 270});
    ui.NowBackColor = colorBox(ui.Frame1[1], {450, 225, 375, 255}, kSwatchColors[0]);
    ui.NowBackColor->setToolTip(tr("クリックするとカラーダイアログボックスが出ます"));
    ui.lblDefault = label(ui.Frame1[1], tr("通常色"), gothicFont(8.25), {855, 270});
    for (size_t i = 0; i < ui.DeffPic.size(); ++i) {
        const int x = 1395 + 180 * int(i);
        ui.DeffPic[i] = colorBox(ui.Frame1[1], {x, 225, i + 1 < ui.DeffPic.size() ? 180 : 165, 255}, kSwatchColors[i]);
    }
}

void frmMain::layOutPageRow()
{
    // Both numbers take the room of the count's digits, so the arrows stay put as the pages turn.
    // A control keeps its design place unless the text before it leaves no pixel clear; then it
    // moves right just clear of that text.
    const QString widest = WidestNumber(ui.allpage->font(), ui.allpage->text().size());
    int reach = InkOf(*ui.lblAll).right();
    const auto clearOfReach = [&reach](const QRect& design, const QRect& ink) {
        return design.translated(std::max(0, reach + 1 + kClearPixels - ink.left()), 0);
    };
    const auto placeNumber = [&](FitLabel* number, QRect design) {
        design.setWidth(std::max(design.width(), QFontMetrics(number->font()).tightBoundingRect(widest).width()));
        const QRect box = clearOfReach(design, TextInk(number->font(), widest, design, number->alignment()));
        number->setGeometry(box);
        reach = TextInk(number->font(), widest, box, number->alignment()).right();
    };
    placeNumber(ui.allpage, kCountBox);
    ui.lblNow->move(twips(kNowAt.x()), twips(kNowAt.y()));
    ui.lblNow->move(clearOfReach(ui.lblNow->geometry(), InkOf(*ui.lblNow)).topLeft());
    reach = InkOf(*ui.lblNow).right();
    placeNumber(ui.pageN[0], kPageBox);
    // The arrows move as a pair, keeping the room between them.
    const int arrowShift = clearOfReach(kArrows[0], kArrows[0]).left() - kArrows[0].left();
    for (size_t i = 0; i < ui.page.size(); ++i)
        ui.page[i]->setGeometry(kArrows[i].translated(arrowShift, 0));
    reach = ui.page.back()->geometry().right();

    // The frame grows once the arrows reach into its margin; by what it grows, the background
    // controls move and the window, its bars and its frames widen.
    m_pageRowGrowth = std::max(0, reach + 1 + kArrowMargin - twipsRect(kPageFrame).width());
    const auto widen = [this](QWidget* w, const QRect& design) {
        w->resize(twipsRect(design).width() + m_pageRowGrowth, w->height());
    };
    widen(ui.Frame2, kPageFrame);
    ui.Frame1[1]->move(twipsRect(kBackgroundFrame).topLeft() + QPoint(m_pageRowGrowth, 0));
    for (QWidget* bar : std::initializer_list<QWidget*>{ui.tb, ui.Toolbar1})
        widen(bar, {0, 0, kOuterWidthTwips, 0});
    widen(ui.FramePct, kThumbnailFrame);
    widen(ui.Frame1[0], kNavigationFrame);
    applySizeRule();
}

void frmMain::buildSecondToolbar(QWidget* client)
{
    ui.Toolbar1 = new KeyedToolBar(client, QSize(28, 22));
    ui.Toolbar1->setGeometry(0, twips(420), twips(kOuterWidthTwips), twips(390));
    using Kind = KeyedToolBar::Kind;
    ui.Toolbar1->addButton(BrowserToolbar1Button::Path, Kind::Check, browserIcon(BrowserIcon::PathPanel), {},
                           QStringLiteral("Path"))
        ->setChecked(true);
    ui.Toolbar1->addSeparator();
    ui.Toolbar1->addButton(BrowserToolbar1Button::Desktop, Kind::Plain, browserIcon(BrowserIcon::Desktop), {},
                           QStringLiteral("PathW"));
    ui.Toolbar1->addSeparator();
    for (int i = 1; i <= 6; ++i)
        ui.Toolbar1->addButton(BrowserToolbar1Button::FirstRecall + i - 1, Kind::Plain, {}, QStringLiteral("R%1").arg(i),
                               QStringLiteral("Mem%1").arg(i));

    ui.txtFullPath = new QLineEdit(ui.Toolbar1);
    ui.txtFullPath->setFont(gothicFont(8.25));
    ui.txtFullPath->setGeometry(twipsRect(5490, 45, 1500, 270));
    ui.txtFullPath->setAcceptDrops(false); // a folder dropped on it is the window's, not text
}

void frmMain::buildThumbnails(QWidget* client)
{
    ui.FramePct = frame(client, kThumbnailFrame);
    // A click on a thumbnail takes the focus here, where the page keys turn pages.
    ui.FramePct->setFocusPolicy(Qt::ClickFocus);
    for (size_t k = 0; k < ui.pctMain.size(); ++k) {
        const int row = int(k) / 6;
        const int column = int(k) % 6;
        ui.pctMain[k] = new PictureBox(ui.FramePct);
        ui.pctMain[k]->setPictureSize(kPictureWidth, kPictureHeight);
        ui.pctMain[k]->move(twips(180 + 1170 * column), twips(225 + 1485 * row));
    }
}

void frmMain::buildNavigationPanel(QWidget* client)
{
    ui.Frame1[0] = frame(client, kNavigationFrame);
    QWidget* panel = ui.Frame1[0];

    // The lists start on the platform's current folder and its volume.
    ui.drv = new DriveListBox(panel);
    ui.drv->setGeometry(twipsRect(360, 150, 2385, 300));
    ui.drv->setDrive(QDir::currentPath());
    ui.dir = new DirListBox(panel);
    ui.dir->setGeometry(twipsRect(2790, 150, 3330, 1140));
    ui.dir->setPath(QDir::currentPath());

    for (int i = 0; i < 6; ++i) {
        const int column = i / 3;
        const int row = i % 3;
        ui.cmdMemory[size_t(i)] = button(panel, QStringLiteral("M%1").arg(i + 1),
                                      {405 + 405 * column, 450 + 270 * row, 405, 285});
        ui.cmdRead[size_t(i)] = button(panel, QStringLiteral("R%1").arg(i + 1),
                                    {1305 + 405 * column, row == 0 ? 435 : 450 + 270 * row, 405, 285});
    }
    ui.cmdBack = button(panel, tr("Back"), {2220, 960, 525, 315});

}
