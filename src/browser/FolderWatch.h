#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <vector>

class QSocketNotifier;

// Follows the shown folder on disk: its entries (pictures added, removed or renamed, as a copy or
// a save by replacing does; subfolders made or removed; the folder's own going) and the files of
// the shown page (a picture rewritten in place), and says so once a burst of changes has settled,
// so that a copy of a thousand files asks for a handful of listings, not a thousand. A change that
// cannot alter what the browser shows (a file that is no picture and no folder) is not said.
// Where the system gives no watch (the user's inotify watches used up), the folder and the page's
// files are looked at every kPollMs instead.
class FolderWatch : public QObject {
    Q_OBJECT
public:
    // The quiet time that ends a burst (when polling, after a look that found nothing new).
    static constexpr int kSettleMs = 300;
    // A burst that goes on (a long copy) is still followed this often.
    static constexpr int kLongestWaitMs = 3000;
    // How often a folder without a watch is looked at.
    static constexpr int kPollMs = 1000;

    explicit FolderWatch(QObject* parent = nullptr);
    ~FolderWatch() override;

    // Watches `folder` and these files of it (full paths), by their bytes, instead of what it
    // watched before.
    void watch(const QByteArray& folder, const QList<QByteArray>& files);
    // Says settled() again a settling time from now: for a moment when the change cannot be
    // shown yet.
    void postpone();
    // Whether a file of the page given to watch() is no longer what it was then.
    bool pageChanged() const;
    // Whether the folder is looked at by polling, the system having given no watch for it.
    bool polling() const { return m_poll.isActive(); }

signals:
    void settled();

private:
    // What a file is, as far as a change shows: gone, or its identity, size and times.
    struct Seen {
        bool exists = false;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds
        qint64 changed = 0;
        bool operator==(const Seen&) const = default;
    };
    static Seen SeenOf(const QByteArray& path);
    std::vector<Seen> seenNow() const;

    void readEvents();
    void dropFolderWatch();
    bool matters(quint32 mask, const QByteArray& name) const;
    void poll();
    void noteChange();

    QByteArray m_folder;
    std::vector<QByteArray> m_files; // the page's files
    QSet<QByteArray> m_pageNames;    // their names in the folder
    std::vector<Seen> m_seen;        // the folder and the page's files, as watch() found them
    int m_inotify = -1;
    int m_folderWatch = -1;
    QSocketNotifier* m_events = nullptr;
    QTimer m_poll;
    std::vector<Seen> m_polled;
    QTimer m_settle;
    QElapsedTimer m_burst; // since the first change of the burst
};
