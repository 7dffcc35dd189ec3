// The browser's list of acceptable pictures and its pages of eighteen thumbnails.
#include "browser/FolderListing.h"
#include "browser/myModule.h"
#include "browser/ui/DirListBox.h"
#include "browser/ui/frmMain.h"
#include "companion/APIravlo.h"
#include "platform/ui/KeyedToolBar.h"
#include "platform/ui/PictureBox.h"
#include "shell/Get_Extention.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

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
    lst->clear();
    const QString folder = dir->path();
    txtFullPath->setText(folder);
    txtFullPath->setToolTip(folder);
    lst->addItems(ListFolderNames(folder, TypeFilterFromButton(pressedTypeButton())));
    allpage->setText(QString::number(PageCount(lst->count())));
    NPage = 1;
}

void frmMain::DrawPage()
{
    const BusyPointer busy;
    pageN[0]->setText(QStringLiteral("1"));
    for (PictureBox* box : pctMain) {
        ClearBox(box->surface());
        box->setToolTip(QString());
    }
    const int first = (NPage - 1) * kBoxesPerPage;
    const int span = PageSpan(lst->count(), NPage);
    for (int k = 0; k <= span; ++k) {
        PictureBox* box = pctMain[size_t(k)];
        const QString name = lst->item(first + k)->text();
        // A picture that vanished or cannot be read since the listing leaves its box white and unused.
        if (!LoadPictureToBox(box->surface(), JoinPath(dir->path(), name)))
            continue;
        APIravlo::E_SETBACKCOLOR(box->surface(), NowBackColor->backColor(), int16_t(MODEC));
        box->setToolTip(name);
    }
    for (PictureBox* box : pctMain)
        box->refresh();
}

void frmMain::page_Click(int index)
{
    if (index == 0)
        NPage = std::max(NPage - 1, 1);
    else
        NPage = std::min(NPage + 1, allpage->text().toInt());
    DrawPage();
    pageN[0]->setText(QString::number(NPage));
}

void frmMain::pctMain_MouseDown(int k, int button, float x, float y)
{
    PictureBox* box = pctMain[size_t(k)];
    if (button != 1 || box->toolTip().isEmpty())
        return;
    SelectFnameIndex = k;
    // A "&" in a file name is shown as itself, not as a menu mnemonic.
    mnuName->setText(QString(box->toolTip()).replace(QLatin1Char('&'), QStringLiteral("&&")));
    popupMenu(box->mapToGlobal(QPointF(x, y).toPoint()));
}

void frmMain::tb_ButtonClick()
{
    MODEC = tb->button(TbButton::WholeBackground)->isChecked() ? 0 : 1;
    ListFolder();
    DrawPage();
}
