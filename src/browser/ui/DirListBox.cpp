/*
 * Shows a path's ancestors and subfolders as one flat list whose rows carry their full path bytes
 * and depth as item data. Activating a row sends its path to setFolder(), which cleans and checks
 * it, stores it, rebuilds the rows and then emits changed(). refresh() rebuilds them without that
 * signal, and relies on the row order that fill() makes.
 */
#include "browser/ui/DirListBox.h"

#include "browser/FolderListing.h"
#include "imaging/BytePath.h"

#include <QFile>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndent = 8;

// Shifts each entry right by its depth, so the ancestors read as a tree.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem shifted(option);
        // At depth 2 the entry starts 16 pixels further right; icon, text and highlight move
        // together, since they are laid out in the shifted rectangle.
        shifted.rect.setLeft(option.rect.left() + kIndent * index.data(kDepthRole).toInt());
        QStyledItemDelegate::paint(painter, shifted, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(kIndent * index.data(kDepthRole).toInt(), 0);
    }
};

} // namespace

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new IndentDelegate(this));
    setUniformItemSizes(true);
    setIconSize(QSize(16, 16));
    // entryFolder() returns its own copy of the path, which has to outlive the item: setFolder()
    // reaches clear(), and that deletes the activated row.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { setFolder(entryFolder(item)); });
}

QString DirListBox::path() const
{
    return ShownName(m_folder);
}

bool DirListBox::setPath(const QString& folder)
{
    return setFolder(QFile::encodeName(folder));
}

bool DirListBox::setFolder(const QByteArray& folder)
{
    if (folder.isEmpty())
        return false;
    const QByteArray wanted = AbsoluteCleanPath(folder);
    if (!IsFolder(wanted))
        return false;
    // Compared after cleaning, so another spelling of the open folder neither rebuilds the list
    // nor emits changed().
    if (wanted == m_folder)
        return true;
    m_folder = wanted;
    fill(ListSubfolderNames(m_folder));
    emit changed();
    return true;
}

QByteArray DirListBox::entryFolder(const QListWidgetItem* item)
{
    return item->data(kPathRole).toByteArray();
}

void DirListBox::fill(const QList<QByteArray>& subfolders)
{
    clear();
    // For "/a/b" the parts are "", "a" and "b"; the empty one is skipped, giving rows "/", "/a"
    // and "/a/b" at depths 0, 1 and 2, with subfolders at 3.
    const QList<QByteArray> parts = m_folder.split('/');
    QByteArray folder("/");
    addEntry(folder, folder, 0, true);
    int depth = 0;
    for (const QByteArray& part : parts) {
        if (part.isEmpty())
            continue;
        folder = JoinPath(folder, part);
        addEntry(folder, part, ++depth, true);
    }
    // Taken before the subfolders are added, while the last row is still the current folder.
    QListWidgetItem* current = item(count() - 1);

    for (const QByteArray& name : subfolders)
        addEntry(JoinPath(m_folder, name), name, depth + 1, false);

    setCurrentItem(current);
    scrollToItem(current, QAbstractItemView::PositionAtCenter);
}

int DirListBox::firstSubfolderRow() const
{
    // Counts separators: "/a/b" has 2, so its subfolders start at row 3. The root's own slash is
    // taken off again, which gives row 1 for "/".
    return int(m_folder.count('/') - (m_folder.endsWith('/') ? 1 : 0)) + 1;
}

void DirListBox::refresh()
{
    const QList<QByteArray> subfolders = ListSubfolderNames(m_folder);
    QList<QByteArray> shown;
    for (int i = firstSubfolderRow(); i < count(); ++i)
        shown.append(entryFolder(item(i)));
    QList<QByteArray> listed;
    for (const QByteArray& name : subfolders)
        listed.append(JoinPath(m_folder, name));
    if (shown == listed)
        return;
    // Both are saved before fill(), which deletes the items and moves highlight and scroll to the
    // current folder. If the highlighted folder has gone, the highlight stays there.
    const QByteArray highlighted = currentItem() ? entryFolder(currentItem()) : QByteArray();
    const int scrolled = verticalScrollBar()->value();
    fill(subfolders);
    for (int i = 0; i < count(); ++i)
        if (entryFolder(item(i)) == highlighted)
            setCurrentItem(item(i));
    // Restored last, because setting the current item can itself scroll the list.
    verticalScrollBar()->setValue(scrolled);
}

void DirListBox::addEntry(const QByteArray& folder, const QByteArray& name, int depth, bool open)
{
    auto* entry = new QListWidgetItem(style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon),
                                      ShownName(name), this);
    entry->setData(kPathRole, folder);
    entry->setData(kDepthRole, depth);
    entry->setToolTip(ShownName(folder));
}
