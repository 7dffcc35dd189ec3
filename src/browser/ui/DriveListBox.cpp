/*
 * Offers the mounted volumes as a drop-down, with the root path as item data and the volume's name
 * added to the text. refresh() rebuilds the list with signals blocked, so changed() reports a new
 * selection but not a rebuild. setDrive() picks the volume through rootHolding(), which works on
 * plain strings.
 */
#include "browser/ui/DriveListBox.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QWheelEvent>

#include <algorithm>

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent)
{
    refresh();
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit changed(); });
}

QString DriveListBox::drive() const
{
    return currentData().toString();
}

bool DriveListBox::setDrive(const QString& path)
{
    int index = indexHolding(path);
    if (index < 0) {
        refresh();
        index = indexHolding(path);
    }
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

void DriveListBox::refresh()
{
    const QString chosen = drive();
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(),
              [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
    const QSignalBlocker quiet(this);
    clear();
    for (const QStorageInfo& volume : volumes) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !QFileInfo(root).isDir())
            continue;
        const QString name = volume.name();
        addItem(name.isEmpty() ? root : root + QStringLiteral(" [") + name + QLatin1Char(']'), root);
    }
    // Guarantees an entry for "/", which holds any absolute path that no deeper root claims.
    if (findData(QStringLiteral("/")) < 0)
        insertItem(0, QStringLiteral("/"), QStringLiteral("/"));
    // A chosen volume that is gone gives -1, which becomes row 0.
    setCurrentIndex(std::max(0, findData(chosen)));
}

bool DriveListBox::isReady(const QString& root)
{
    const QStorageInfo volume(root);
    // QStorageInfo describes the volume that contains the path. Once a volume is unmounted, its
    // leftover folder belongs to the parent volume, so the root paths differ and the answer is
    // false.
    return volume.isValid() && volume.isReady() && volume.rootPath() == root && QFileInfo(root).isReadable();
}

QString DriveListBox::rootHolding(const QString& path, const QStringList& roots)
{
    if (!path.startsWith(QLatin1Char('/')))
        return {};
    const QString clean = QDir::cleanPath(path);
    QString best;
    for (const QString& root : roots) {
        // The added slash keeps "/media" from holding "/mediaold". The longest match wins:
        // "/media/usb/a" belongs to "/media/usb" rather than to "/media" or "/".
        const bool holds = root == QLatin1String("/") || clean == root || clean.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() > best.size())
            best = root;
    }
    return best;
}

void DriveListBox::showPopup()
{
    refresh();
    QComboBox::showPopup();
}

void DriveListBox::wheelEvent(QWheelEvent* event)
{
    // Ignored, so that scrolling over the box goes to the parent and does not switch the drive.
    event->ignore();
}

int DriveListBox::indexHolding(const QString& path) const
{
    QStringList roots;
    for (int i = 0; i < count(); ++i)
        roots << itemData(i).toString();
    const QString root = rootHolding(path, roots);
    return root.isEmpty() ? -1 : findData(root);
}
