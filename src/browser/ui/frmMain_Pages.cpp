// The browser's list of acceptable pictures and its pages of eighteen thumbnails.
#include "browser/FolderListing.h"
#include "browser/myModule.h"
#include "browser/ui/DirListBox.h"
#include "browser/ui/frmMain.h"
#include "platform/ui/KeyedToolBar.h"
#include "platform/ui/PictureBox.h"
#include "shell/Get_Extention.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

namespace {

// The busy pointer for the life of a drawing.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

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

QStringList frmMain::listCurrentFolder() const
{
    return ListFolderNames(ui.dir->path(), TypeFilterFromButton(pressedTypeButton()));
}

void frmMain::followFolder()
{
    // A command of the thumbnail menu or its dialog works on the box as the menu found it.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) {
        m_folderWatch->postpone();
        return;
    }
    // The path box is left as it is: it may hold what the user is typing.
    m_model.relist(listCurrentFolder());
    ui.allpage->setText(QString::number(m_model.pageCount()));
    emit folderListed();
    DrawPage();
}

void frmMain::DrawPage()
{
    const BusyPointer busy;
    m_model.clearBoxes();
    const QStringList names = m_model.pageNames();
    QStringList paths;
    for (int k = 0; k < kBoxesPerPage; ++k) {
        PictureBox* box = ui.pctMain[size_t(k)];
        box->setToolTip(QString());
        if (k >= names.size()) {
            ClearBox(box->surface());
            continue;
        }
        paths.append(JoinPath(ui.dir->path(), names[k]));
        // A picture that vanished or cannot be read since the listing leaves its box white and unused.
        if (!DrawThumbnail(box->surface(), paths.back(), m_model.backColor(), m_model.mode()))
            continue;
        m_model.setBoxName(k, names[k]);
        box->setToolTip(names[k]);
    }
    for (PictureBox* box : ui.pctMain)
        box->refresh();
    ui.pageN[0]->setText(QString::number(m_model.page()));
    // The shown files too, for a picture rewritten where it is.
    m_folderWatch->watch(ui.dir->path(), paths);
    emit pageDrawn(m_model.page());
}

void frmMain::page_Click(int index)
{
    m_model.setPage(m_model.page() + (index == 0 ? -1 : 1));
    DrawPage();
}

void frmMain::pctMain_MouseDown(int k, int button, float x, float y)
{
    const QString& name = m_model.boxName(k);
    if (button != 1 || name.isEmpty())
        return;
    m_model.selectBox(k);
    // A "&" in a file name is shown as itself, not as a menu mnemonic.
    ui.mnuName->setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    popupMenu(ui.pctMain[size_t(k)]->mapToGlobal(QPointF(x, y).toPoint()));
}

void frmMain::tb_ButtonClick()
{
    m_model.setWholeBackground(ui.tb->button(TbButton::WholeBackground)->isChecked());
    ListFolder();
    DrawPage();
}
