#include "platform/PictureLock.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// A descriptor of the regular file at `path`, read-only, or -1. A FIFO or a device named like a
// picture is not opened (nor waited for); the descriptor is not passed on to programs started later.
int OpenRegularFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int Flock(int fd, int operation)
{
    int result;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

// How long the shared lock waits for another program that holds the file alone: one that is
// taking its own lock holds the exclusive one for a moment only, far shorter than this, and a
// program that keeps it longer is not waited for.
constexpr auto kLongestOtherCheck = std::chrono::seconds(1);

// Takes the shared lock, waiting out another program's moment of holding the file alone.
bool TakeShared(int fd)
{
    const auto until = std::chrono::steady_clock::now() + kLongestOtherCheck;
    while (Flock(fd, LOCK_SH | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

PictureLock::PictureLock(const QString& path) : m_fd(OpenRegularFile(path))
{
    if (m_fd < 0)
        return;
    // Alone, the exclusive lock is had and turned into the shared one; beside other editors, the
    // shared lock joins theirs, once another program that is taking its lock just now has it.
    const bool heldElsewhere = Flock(m_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!TakeShared(m_fd))
        release();
    m_heldElsewhere = heldElsewhere;
}

PictureLock::~PictureLock()
{
    release();
}

PictureLock::PictureLock(PictureLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_heldElsewhere(std::exchange(other.m_heldElsewhere, false))
{
}

PictureLock& PictureLock::operator=(PictureLock&& other) noexcept
{
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_heldElsewhere = std::exchange(other.m_heldElsewhere, false);
    }
    return *this;
}

void PictureLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the descriptor drops its lock
    m_fd = -1;
    m_heldElsewhere = false;
}

bool PictureLock::isOn(const QString& path) const
{
    struct stat held {}, named {};
    return m_fd >= 0 && ::fstat(m_fd, &held) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
           && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}
