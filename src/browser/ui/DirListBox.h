#pragma once
#include <QListWidget>

// The folder list: the current folder's ancestors from the root down (open folders, indented by
// depth), the current folder highlighted, then its subfolders (closed folders). A double click (or
// Enter) on an entry opens that folder.
class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent);

    // The current folder, without a trailing separator except at the root "/".
    const QString& path() const { return m_path; }
    // Opens `folder` ("/a/" opens as "/a"). When it differs from the current folder, changed() is
    // emitted before this returns. False, and nothing changes, when it is not an existing folder.
    bool setPath(const QString& folder);
    // Reads the current folder's subfolders again where they changed on disk, keeping the list's
    // scroll place and the entry the user has highlighted, where it is still there.
    void refresh();
    // The folder an entry stands for.
    static QString entryPath(const QListWidgetItem* item);

signals:
    void changed();

private:
    // The entries for m_path, with these subfolders.
    void fill(const QStringList& subfolders);
    // The row of the current folder's first subfolder: after the root and each of its ancestors.
    int firstSubfolderRow() const;
    void addEntry(const QString& folder, const QString& name, int depth, bool open);

    QString m_path;
};
