// What a screen reader says of the browser's controls, the order Tab takes through them, and the
// thumbnails' keys.
#include "browser/ui/frmMain.h"
#include "imaging/BytePath.h"

#include "browser/ui/DirListBox.h"
#include "browser/ui/DriveListBox.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/KeyedToolBar.h"
#include "platform/ui/PictureBox.h"
#include "shell/ui/Layout.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A picture box the user clicks as a button, which Tab reaches.
void makeButton(PictureBox* box, const QString& name)
{
    SetAccessibleRole(*box, QAccessible::Button);
    box->setAccessibleName(name);
    // Tab focus only: a mouse click on the box leaves the keyboard focus where it was.
    box->setFocusPolicy(Qt::TabFocus);
}

} // namespace

void frmMain::describeControls()
{
    // A minimised window is named by its icon text, and the browser is minimised while the editor is open.
    setWindowIconText(windowTitle());
    ui.tb->setAccessibleName(tr("表示する種類・背景"));
    ui.tb->setButtonName(TbButton::WholeBackground, tr("囲まれた背景も塗り替える"));
    // The names go by index with ui.page, back at 0 and forward at 1, so the two arrays must keep
    // the same length and order.
    const QString arrows[2] = {tr("前のページ"), tr("次のページ")};
    for (size_t i = 0; i < ui.page.size(); ++i) {
        SetAccessibleRole(*ui.page[i], QAccessible::Button);
        ui.page[i]->setAccessibleName(arrows[i]);
        ui.page[i]->setFocusPolicy(Qt::TabFocus);
    }
    makeButton(ui.NowBackColor, tr("背景色を選ぶ..."));
    for (size_t i = 0; i < ui.DeffPic.size(); ++i)
        makeButton(ui.DeffPic[i], SwatchName(i));

    ui.Toolbar1->setAccessibleName(tr("パスとブックマーク"));
    ui.Toolbar1->setButtonName(BrowserToolbar1Button::Path, tr("パス移動フォームの表示・非表示"));
    ui.Toolbar1->setButtonName(BrowserToolbar1Button::Desktop, tr("ﾃﾞｽｸﾄｯﾌﾟに移動"));
    for (int i = 0; i < 6; ++i) {
        // Slots count from 0 but are spoken from 1: i = 0 names button 7 as bookmark 1, and i = 5
        // names button 12 as bookmark 6. The tool bar button and the panel's read button share one
        // text because both open the same slot.
        const QString recall = tr("ブックマーク %1 を開く").arg(i + 1);
        ui.Toolbar1->setButtonName(BrowserToolbar1Button::FirstRecall + i, recall);
        ui.cmdRead[size_t(i)]->setAccessibleName(recall);
        ui.cmdMemory[size_t(i)]->setAccessibleName(tr("今のフォルダをブックマーク %1 に記憶する").arg(i + 1));
    }
    ui.txtFullPath->setAccessibleName(tr("フォルダのパス"));

    ui.FramePct->setAccessibleName(tr("サムネイル"));
    for (PictureBox* box : ui.pctMain)
        SetAccessibleRole(*box, QAccessible::ButtonMenu);
    nameThumbnails();
    ui.drv->setAccessibleName(tr("ドライブ"));
    ui.dir->setAccessibleName(tr("フォルダ"));
}

// Names and focus follow the model's current boxes, so this must run again whenever the boxes'
// names change.
void frmMain::nameThumbnails()
{
    for (int k = 0; k < kBoxesPerPage; ++k) {
        PictureBox* box = ui.pctMain[size_t(k)];
        const QByteArray& name = m_model.boxName(k);
        box->setAccessibleName(name.isEmpty() ? tr("画像なし") : ShownName(name));
        // An empty box takes no focus, so Tab passes over it: a last page of 5 pictures has 5
        // stops, not 18.
        box->setFocusPolicy(name.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
    }
}

void frmMain::orderTabs()
{
    // Every thumbnail goes into the chain, empty or not. nameThumbnails changes only the focus
    // policy, so the order is built once and holds for later pages.
    QList<QWidget*> order = ui.tb->buttonWidgets();
    order.append({ui.page[0], ui.page[1], ui.NowBackColor});
    for (PictureBox* box : ui.DeffPic)
        order.append(box);
    order.append(ui.Toolbar1->buttonWidgets());
    order.append(ui.txtFullPath);
    for (PictureBox* box : ui.pctMain)
        order.append(box);
    order.append({ui.drv, ui.dir});
    for (QPushButton* b : ui.cmdMemory)
        order.append(b);
    for (QPushButton* b : ui.cmdRead)
        order.append(b);
    order.append(ui.cmdBack);
    SetTabOrder(order);
}

bool frmMain::thumbnailKey(int k, const QKeyEvent& key)
{
    // A key on an empty box is reported as not handled, since there is no picture to open or show
    // a menu for.
    if (m_model.boxName(k).isEmpty())
        return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // As a double click: the picture opens in the editor.
        m_model.selectBox(k);
        // mnuEdit_Click is given no box number and opens the selected one, so the selection must
        // be set before it. Opening can let events run that close this window, so nothing after
        // the call may touch a member.
        mnuEdit_Click();
        return true;
    case Qt::Key_Space:
    case Qt::Key_Menu:
        // A key press has no pointer position, so the menu opens at the middle of the box, turned
        // into the screen coordinates that openBoxMenu takes.
        openBoxMenu(k, ui.pctMain[size_t(k)]->mapToGlobal(ui.pctMain[size_t(k)]->rect().center()));
        return true;
    default: return false;
    }
}
