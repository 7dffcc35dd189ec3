#pragma once
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

// Follows the shown folder on disk: its entries (pictures added, removed or renamed, as a copy or
// a save by replacing does) and the files of the shown page (a picture rewritten in place), and
// says so once a burst of changes has settled, so that a copy of a thousand files asks for a
// handful of listings, not a thousand.
class FolderWatch : public QObject {
    Q_OBJECT
public:
    // The quiet time that ends a burst.
    static constexpr int kSettleMs = 300;
    // A burst that goes on (a long copy) is still followed this often.
    static constexpr int kLongestWaitMs = 3000;

    explicit FolderWatch(QObject* parent = nullptr);

    // Watches `folder` and these files of it (full paths) instead of what it watched before.
    void watch(const QString& folder, const QStringList& files);
    // Says settled() again a settling time from now: for a moment when the change cannot be
    // shown yet.
    void postpone();

signals:
    void settled();

private:
    void watchOnly(QStringList watched, QStringList wanted);
    void noteFolderChange(const QString& path);
    void noteChange();

    QString m_folder;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QElapsedTimer m_burst; // since the first change of the burst
};
