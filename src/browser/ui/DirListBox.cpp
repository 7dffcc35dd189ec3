/*
 * Shows a folder as a tree-like list: the root, the folders leading down to it, the folder itself,
 * then its subfolders one level deeper. setPath checks and stores the folder, rebuilds the rows
 * through fill and emits changed; activating an entry takes the same way. refresh rereads the
 * subfolders and rebuilds only when they differ, without emitting. fill and firstSubfolderRow must
 * split m_path alike, or refresh would compare the wrong rows.
 */
#include "browser/ui/DirListBox.h"

#include "browser/FolderListing.h"

#include <QDir>
#include <QFileInfo>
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
        // Only the left edge moves, so the entry gets narrower: depth 3 takes 24 pixels.
        shifted.rect.setLeft(option.rect.left() + kIndent * index.data(kDepthRole).toInt());
        QStyledItemDelegate::paint(painter, shifted, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(kIndent * index.data(kDepthRole).toInt(), 0);
    }
};

// Gives an absolute path without "..", doubled or trailing slashes, so setPath can compare folders
// as strings. Links are not resolved.
QString normalFolder(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

} // namespace

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new IndentDelegate(this));
    setUniformItemSizes(true);
    setIconSize(QSize(16, 16));
    // entryPath returns its own string, which outlives the item that fill deletes.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { setPath(entryPath(item)); });
}

bool DirListBox::setPath(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString wanted = normalFolder(folder);
    if (!QFileInfo(wanted).isDir())
        return false;
    if (wanted == m_path)
        return true;
    // Set before fill, which builds the upper rows from it, and before changed is emitted.
    m_path = wanted;
    fill(ListSubfolderNames(m_path));
    emit changed();
    return true;
}

QString DirListBox::entryPath(const QListWidgetItem* item)
{
    return item->data(kPathRole).toString();
}

void DirListBox::fill(const QStringList& subfolders)
{
    clear();
    const QStringList parts = m_path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString folder = QStringLiteral("/");
    addEntry(folder, folder, 0, true);
    // For "/home/a" this adds "/home" at depth 1 and "/home/a" at depth 2, below the root at 0.
    for (int depth = 1; depth <= parts.size(); ++depth) {
        folder = depth == 1 ? QLatin1Char('/') + parts[0] : folder + QLatin1Char('/') + parts[depth - 1];
        addEntry(folder, parts[depth - 1], depth, true);
    }
    // Taken before the subfolders are added, while the last row is still the folder itself.
    QListWidgetItem* current = item(count() - 1);

    // The root gets an empty prefix, so a subfolder becomes "/usr" and not "//usr".
    const QString prefix = m_path == QLatin1String("/") ? QString() : m_path;
    for (const QString& name : subfolders)
        addEntry(prefix + QLatin1Char('/') + name, name, int(parts.size()) + 1, false);

    setCurrentItem(current);
    scrollToItem(current, QAbstractItemView::PositionAtCenter);
}

// One row per path part plus the root's: 3 for "/home/a".
int DirListBox::firstSubfolderRow() const
{
    return int(m_path.split(QLatin1Char('/'), Qt::SkipEmptyParts).size()) + 1;
}

void DirListBox::refresh()
{
    const QStringList subfolders = ListSubfolderNames(m_path);
    QStringList shown;
    for (int i = firstSubfolderRow(); i < count(); ++i)
        shown.append(item(i)->text());
    if (shown == subfolders)
        return;
    // Kept as a path, since fill deletes the items. If that entry is gone, the highlight stays on
    // the folder itself, where fill put it.
    const QString highlighted = currentItem() ? entryPath(currentItem()) : QString();
    const int scrolled = verticalScrollBar()->value();
    fill(subfolders);
    for (int i = 0; i < count(); ++i)
        if (entryPath(item(i)) == highlighted)
            setCurrentItem(item(i));
    // Restored last, because fill and setCurrentItem can both scroll the list.
    verticalScrollBar()->setValue(scrolled);
}

void DirListBox::addEntry(const QString& folder, const QString& name, int depth, bool open)
{
    // Passing the list as parent appends the item and makes the list its owner.
    auto* entry = new QListWidgetItem(style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon),
                                      name, this);
    entry->setData(kPathRole, folder);
    entry->setData(kDepthRole, depth);
    entry->setToolTip(folder);
}
