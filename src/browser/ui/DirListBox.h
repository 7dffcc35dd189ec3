#pragma once
#include <QListWidget>

// The folder list: the current folder's ancestors from the root down (open folders, indented by
// depth), the current folder highlighted, then its subfolders (closed folders). A double click (or
// Enter) on an entry opens that folder. Folders are kept by their bytes, whatever bytes their names
// hold, and shown as ShownName reads them.
class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent);

    // The current folder's bytes, without a trailing separator except at the root "/".
    const QByteArray& folder() const { return m_folder; }
    // The current folder as a person reads it.
    QString path() const;
    // Opens `folder` ("/a/" opens as "/a", a relative path from the program's current folder).
    // When it differs from the current folder, changed() is emitted before this returns. False,
    // and nothing changes, when it is not an existing folder.
    bool setFolder(const QByteArray& folder);
    // The same for a folder named as text.
    bool setPath(const QString& folder);
    // Reads the current folder's subfolders again where they changed on disk, keeping the list's
    // scroll place and the entry the user has highlighted, where it is still there.
    void refresh();
    // The folder an entry stands for.
    static QByteArray entryFolder(const QListWidgetItem* item);

signals:
    void changed();

private:
    // The entries for m_folder, with these subfolders.
    void fill(const QList<QByteArray>& subfolders);
    // The row of the current folder's first subfolder: after the root and each of its ancestors.
    int firstSubfolderRow() const;
    void addEntry(const QByteArray& folder, const QByteArray& name, int depth, bool open);

    QByteArray m_folder;
};
