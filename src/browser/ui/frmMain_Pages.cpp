// The browser's list of acceptable pictures and its pages of eighteen thumbnails.
#include "browser/FolderListing.h"
#include "browser/myModule.h"
#include "imaging/BytePath.h"
#include "platform/TemporaryFiles.h"
#include "browser/ui/DirListBox.h"
#include "browser/ui/frmMain.h"
#include "platform/ui/KeyedToolBar.h"
#include "platform/ui/PictureBox.h"
#include "shell/Get_Extention.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <utility>

namespace {

// The busy pointer for the life of a drawing.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// The nearest existing folder that holds the absolute `path` (at last the root).
QByteArray NearestFolderAbove(QByteArray path)
{
    do
        path = FolderOf(path);
    while (!IsFolder(path) && path != "/");
    return path;
}

} // namespace

void frmMain::ListFolder()
{
    const QString folder = ui.dir->path();
    ui.txtFullPath->setText(folder);
    ui.txtFullPath->setToolTip(folder);
    m_model.setNames(listCurrentFolder());
    ui.allpage->setText(QString::number(m_model.pageCount()));
    emit folderListed();
}

QList<QByteArray> frmMain::listCurrentFolder() const
{
    return ListFolderEntries(ui.dir->folder(), TypeFilterFromButton(pressedTypeButton()));
}

void frmMain::followFolder()
{
    // A command of the thumbnail menu or its dialog works on the box as the menu found it.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) {
        m_folderWatch->postpone();
        return;
    }
    // A folder that went (deleted, renamed) leaves the browser on the nearest folder above it.
    if (!IsFolder(ui.dir->folder())) {
        goToFolder(NearestFolderAbove(ui.dir->folder()));
        return;
    }
    ui.dir->refresh();
    // The path box is left as it is: it may hold what the user is typing.
    const QList<QByteArray> shown = m_model.names();
    m_model.relist(listCurrentFolder());
    ui.allpage->setText(QString::number(m_model.pageCount()));
    emit folderListed();
    // The same pictures, the page's files as they were drawn: the page as it stands is right.
    if (m_model.names() == shown && !m_folderWatch->pageChanged())
        return;
    DrawPage();
}

void frmMain::DrawPage()
{
    // This drawing shows the page a pending one would have drawn.
    m_pageDraw.stop();
    const BusyPointer busy;
    m_model.clearBoxes();
    const QList<QByteArray> names = m_model.pageNames();
    QList<QByteArray> paths;
    for (int k = 0; k < kBoxesPerPage; ++k) {
        PictureBox* box = ui.pctMain[size_t(k)];
        box->setToolTip(QString());
        if (k >= names.size()) {
            ClearBox(box->surface());
            continue;
        }
        BytePath path(JoinPath(ui.dir->folder(), names[k]));
        paths.append(path.bytes());
        // A picture that vanished or cannot be read since the listing leaves its box white and unused.
        if (!DrawThumbnail(m_library, box->surface(), path, m_model.backColor(), m_model.mode()))
            continue;
        m_model.setBoxName(k, names[k]);
        box->setToolTip(ShownName(names[k]));
    }
    nameThumbnails();
    for (PictureBox* box : ui.pctMain)
        box->refresh();
    ui.pageN[0]->setText(QString::number(m_model.page()));
    // The shown files too, for a picture rewritten where it is.
    m_folderWatch->watch(ui.dir->folder(), paths);
    emit pageDrawn(m_model.page());
}

void frmMain::page_Click(int index)
{
    focusThumbnails();
    m_model.setPage(m_model.page() + (index == 0 ? -1 : 1));
    DrawPage();
}

void frmMain::turnPageTo(int page)
{
    const int before = m_model.page();
    m_model.setPage(page);
    if (m_model.page() == before)
        return;
    ui.pageN[0]->setText(QString::number(m_model.page()));
    m_pageDraw.start();
}

void frmMain::turnPagesByWheel(int angleDelta)
{
    // One notch (120) is one page; a fine wheel's smaller steps add up to it. Turning down goes on.
    if ((m_wheelDelta < 0) != (angleDelta < 0))
        m_wheelDelta = 0;
    m_wheelDelta += angleDelta;
    const int notches = m_wheelDelta / QWheelEvent::DefaultDeltasPerStep;
    m_wheelDelta -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0)
        turnPageTo(m_model.page() - notches);
}

void frmMain::pctMain_MouseDown(int k, int button, float x, float y)
{
    const QString name = ShownName(m_model.boxName(k));
    if (button != 1 || name.isEmpty())
        return;
    const QPoint at = ui.pctMain[size_t(k)]->mapToGlobal(QPointF(x, y).toPoint());
    if (isSecondClick(k, at)) {
        openByDoubleClick();
        return;
    }
    openBoxMenu(k, at);
}

void frmMain::openBoxMenu(int k, QPoint at)
{
    m_menuPress.box = k;
    m_menuPress.at = at;
    m_menuPress.time.start();
    m_menuPress.doubled = false;
    m_model.selectBox(k);
    // A "&" in a file name is shown as itself, not as a menu mnemonic.
    ui.mnuName->setText(QString(m_model.boxName(k)).replace(QLatin1Char('&'), QStringLiteral("&&")));
    popupMenu(at);
    if (std::exchange(m_doubleClickInMenu, false))
        openByDoubleClick();
}

bool frmMain::isSecondClick(int k, QPoint globalPos) const
{
    return k == m_menuPress.box && m_menuPress.time.isValid()
        && m_menuPress.time.elapsed() <= QApplication::doubleClickInterval()
        && (globalPos - m_menuPress.at).manhattanLength() <= QApplication::startDragDistance();
}

void frmMain::openByDoubleClick()
{
    // A double click brings a press and a double-click event: the editor opens once.
    if (std::exchange(m_menuPress.doubled, true))
        return;
    mnuEdit_Click();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && (watched == ui.FramePct || watched->parent() == ui.FramePct)) {
        turnPagesByWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched->parent() == ui.FramePct)
        for (int k = 0; k < kBoxesPerPage; ++k)
            if (watched == ui.pctMain[size_t(k)])
                return thumbnailKey(k, *static_cast<QKeyEvent*>(event)) || Form::eventFilter(watched, event);
    // The menu opens under the pointer, so a double click's second click lands on it: the menu
    // closes and the editor opens, as the pop-up's first entry would.
    if (watched == ui.mnuPopup1
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton
            && isSecondClick(m_model.selectedBox(), mouse->globalPosition().toPoint())) {
            m_doubleClickInMenu = true;
            ui.mnuPopup1->close();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmMain::tb_ButtonClick()
{
    m_model.setWholeBackground(ui.tb->button(TbButton::WholeBackground)->isChecked());
    ListFolder();
    DrawPage();
}
