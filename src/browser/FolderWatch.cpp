#include "browser/FolderWatch.h"

#include "browser/FolderListing.h"
#include "shell/Get_Extention.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the folder's watch hears: entries made, removed, renamed, written or changed, and the
// folder's own going.
constexpr quint32 kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY
                                  | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

} // namespace

FolderWatch::FolderWatch(QObject* parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &FolderWatch::settled);
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &FolderWatch::poll);
    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify >= 0) {
        m_events = new QSocketNotifier(m_inotify, QSocketNotifier::Read, this);
        connect(m_events, &QSocketNotifier::activated, this, &FolderWatch::readEvents);
    }
}

FolderWatch::~FolderWatch()
{
    if (m_inotify >= 0)
        ::close(m_inotify);
}

FolderWatch::Seen FolderWatch::SeenOf(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return {};
    return {true, quint64(st.st_ino), qint64(st.st_size), st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
            st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
}

std::vector<FolderWatch::Seen> FolderWatch::seenNow() const
{
    std::vector<Seen> seen{SeenOf(m_folder)};
    for (const QByteArray& file : m_files)
        seen.push_back(SeenOf(file));
    return seen;
}

void FolderWatch::watch(const QByteArray& folder, const QList<QByteArray>& files)
{
    const bool sameFolder = folder == m_folder;
    if (!sameFolder)
        m_settle.stop();
    m_folder = folder;
    m_files.clear();
    m_pageNames.clear();
    for (const QByteArray& file : files) {
        m_files.push_back(file);
        m_pageNames.insert(file.mid(file.lastIndexOf('/') + 1));
    }
    m_seen = seenNow();
    // Watches are kept where they stay the same: drawing a page again changes nothing.
    if (sameFolder && (m_folderWatch >= 0 || m_poll.isActive())) {
        m_polled = m_seen;
        return;
    }
    if (m_folderWatch >= 0)
        dropFolderWatch();
    m_poll.stop();
    if (folder.isEmpty())
        return;
    errno = EMFILE; // no inotify instance to be had
    if (m_inotify >= 0)
        m_folderWatch = ::inotify_add_watch(m_inotify, folder.constData(), kFolderEvents);
    if (m_folderWatch < 0 && errno != ENOENT && errno != ENOTDIR) { // no watch to be had: look instead
        m_polled = m_seen;
        m_poll.start();
    }
}

bool FolderWatch::pageChanged() const
{
    // The folder's own times change with any entry (a subfolder made, a picture of another page
    // replaced): what that changes of the page, the listing tells.
    const std::vector<Seen> now = seenNow();
    return !std::equal(now.begin() + 1, now.end(), m_seen.begin() + 1, m_seen.end());
}

void FolderWatch::readEvents()
{
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    bool changed = false;
    for (;;) {
        const ssize_t n = ::read(m_inotify, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const QByteArray name = event->len ? QByteArray(event->name) : QByteArray();
            changed = changed || ((event->wd == m_folderWatch || (event->mask & IN_Q_OVERFLOW)) && matters(event->mask, name));
            if (event->wd == m_folderWatch && (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)))
                dropFolderWatch();
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    if (changed)
        noteChange();
}

void FolderWatch::dropFolderWatch()
{
    // Also when the folder has gone or moved: its watch went with it (or would follow it), and a
    // folder made again under its name gets a watch of its own when it is next watched.
    ::inotify_rm_watch(m_inotify, m_folderWatch);
    m_folderWatch = -1;
}

bool FolderWatch::matters(quint32 mask, const QByteArray& name) const
{
    // The folder's own going, a lost event, a subfolder, a file of the page, or a name the
    // listing may take for a picture.
    if (name.isEmpty() || (mask & (IN_ISDIR | IN_Q_OVERFLOW)))
        return true;
    return m_pageNames.contains(name) || PassesTypeFilter(GetExtention(QFile::decodeName(name)), TypeFilter::All);
}

void FolderWatch::poll()
{
    std::vector<Seen> now = seenNow();
    if (now == m_polled)
        return;
    m_polled = std::move(now);
    noteChange();
}

void FolderWatch::postpone()
{
    m_settle.start(kSettleMs);
}

void FolderWatch::noteChange()
{
    if (!m_settle.isActive())
        m_burst.start();
    // Past the longest wait the timer is left to run out, however the changes go on. Looked at
    // every kPollMs, the folder shows a change only at the next look: the quiet that ends a burst
    // is then a look that finds nothing new.
    if (m_burst.elapsed() < kLongestWaitMs)
        m_settle.start(polling() ? kPollMs + kSettleMs : kSettleMs);
}
