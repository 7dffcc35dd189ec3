// The browser's folder navigation: drive list, folder list, "Back", the panel toggle, the desktop
// button and the six bookmark slots.
#include "browser/ui/DirListBox.h"
#include "browser/ui/DriveListBox.h"
#include "platform/ui/KeyedToolBar.h"
#include "browser/ui/frmMain.h"
#include "imaging/BytePath.h"
#include "platform/Dialogs.h"
#include "shell/ui/App.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardPaths>

namespace {

// What an empty bookmark slot reads as.
const QString kEmptySlot = QStringLiteral("App.Path");

QString slotKey(int i)
{
    return QStringLiteral("Mof%1").arg(i);
}

// The root's text with one trailing separator, as the drive message names it.
QString rootWithSeparator(const QString& root)
{
    return root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
}

} // namespace

QByteArray frmMain::driveCurrentFolder(const QString& root) const
{
    // The volume's current folder is its root, or the folder list's folder when the list is on it.
    const QString listRoot = DriveListBox::rootHolding(ui.dir->path(), {root});
    return listRoot == root ? ui.dir->folder() : QFile::encodeName(root);
}

void frmMain::drv_Change()
{
    for (;;) {
        const QString root = ui.drv->drive();
        if (DriveListBox::isReady(root) && ui.dir->setFolder(driveCurrentFolder(root)))
            return;
        const MessageRequest notReady{
            QStringLiteral(" Pictana"),
            tr("%1 にアクセスできません。\nデバイスの準備ができていません。").arg(rootWithSeparator(root)),
            MsgIcon::Critical, MsgButtons::RetryCancel};
        if (app().dialogs().message(notReady) != MsgAnswer::Retry) {
            ui.drv->setDrive(app().programFolder());
            return;
        }
    }
}

void frmMain::dir_Change()
{
    if (!m_listOnFolderChange)
        return;
    ListFolder();
    DrawPage();
}

void frmMain::cmdBack_Click()
{
    focusThumbnails();
    // The path cut after its last separator: the parent folder; the root stays the root.
    const QByteArray& folder = ui.dir->folder();
    ui.dir->setFolder(folder.left(folder.lastIndexOf('/') + 1));
}

void frmMain::cmdMemory_Click(int i)
{
    focusThumbnails();
    // The tool tips show what the slot holds: a store that failed (and was said) changes none.
    const QString folder = ui.dir->path();
    if (app().ini().WriteIni(kSection, slotKey(i), folder))
        setSlotToolTip(i, folder);
}

void frmMain::setSlotToolTip(int i, const QString& folder)
{
    ui.cmdRead[size_t(i)]->setToolTip(folder);
    ui.Toolbar1->button(BrowserToolbar1Button::FirstRecall + i)->setToolTip(folder);
}

void frmMain::recallSlot(int i)
{
    focusThumbnails();
    const QString value = app().ini().ReadIni(kSection, slotKey(i), kEmptySlot);
    if (value == kEmptySlot)
        return;
    if (!ui.drv->setDrive(value) || !ui.dir->setPath(value))
        showStoredPathMissing();
}

void frmMain::showStoredPathMissing()
{
    app().dialogs().message({QStringLiteral("Pictana"),
                             tr("指定したパスが見つかりません。\n記憶された後に何らかの変更があったと思われます。\n"),
                             MsgIcon::Exclamation, MsgButtons::Ok});
}

void frmMain::goToDesktop()
{
    // Without a desktop folder the browser stays where it is.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty())
        goToFolder(QFile::encodeName(desktop));
}

bool frmMain::goToFolder(const QByteArray& folder)
{
    if (!listFolderAt(folder))
        return false;
    DrawPage();
    return true;
}

bool frmMain::listFolderAt(const QByteArray& folder)
{
    // The folder is listed once, here, whether or not it was the current one.
    const QScopedValueRollback quiet(m_listOnFolderChange, false);
    if (!ui.dir->setFolder(folder))
        return false;
    ListFolder();
    ui.drv->setDrive(ui.dir->path());
    return true;
}

void frmMain::txtFullPath_Enter()
{
    // A folder typed from the home folder ("~/pictures") or from the current one ("sub") is found
    // too; the shown folder's text left as it is stands for the folder, whatever bytes its name holds.
    QString typed = ui.txtFullPath->text();
    if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/")))
        typed.replace(0, 1, QDir::homePath());
    const QByteArray folder = typed == ui.dir->path() ? ui.dir->folder()
                            : typed.startsWith(QLatin1Char('/')) ? QFile::encodeName(typed)
                                                                 : JoinPath(ui.dir->folder(), QFile::encodeName(typed));
    if (!typed.isEmpty() && goToFolder(folder)) {
        focusThumbnails();
        return;
    }
    app().dialogs().message({QStringLiteral("Pictana"),
                             tr("指定されたフォルダが見つかりません。\n%1").arg(ui.txtFullPath->text()),
                             MsgIcon::Exclamation, MsgButtons::Ok});
    // The box shows the folder shown again, so the refused path is not what closing stores.
    ui.txtFullPath->setText(ui.dir->path());
}

void frmMain::focusThumbnails()
{
    // A control pressed from the keyboard keeps the focus, so Tab goes on from there.
    const QWidget* focus = QApplication::focusWidget();
    if (focus == ui.txtFullPath || focus == ui.dir)
        ui.FramePct->setFocus(Qt::OtherFocusReason);
}

void frmMain::Toolbar1_ButtonClick(QAction* button)
{
    focusThumbnails();
    const QString key = KeyedToolBar::key(button);
    if (key == QLatin1String("Path")) {
        NOWHSIZE = button->isChecked() ? kHeightWithPanel : kHeightWithoutPanel;
        applySizeRule();
    } else if (key == QLatin1String("PathW")) {
        goToDesktop();
    } else if (key.startsWith(QLatin1String("Mem"))) {
        const int slot = key.mid(3).toInt() - 1;
        if (slot >= 0 && slot < 6)
            recallSlot(slot);
    }
}
