/*
 * Forks a child that takes an exclusive flock on a folder, reports the result over one pipe and
 * then blocks reading a second. The constructor waits for the report, so held() is settled when it
 * returns. letGo() closes the second pipe's write end, which ends the child's read, and then reaps
 * the child.
 */
#include "LockHolder.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

LockHolder::LockHolder(const QString& folder)
{
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(m_letGo) != 0)
        return;
    m_pid = ::fork();
    // The child drops its own copy of the write end first, or its read would never see the pipe
    // end.
    if (m_pid == 0) {
        ::close(m_letGo[1]);
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        char any;
        (void)!::read(m_letGo[0], &any, 1); // until let go, or the test is gone
        ::_exit(0);
    }
    ::close(m_letGo[0]);
    char held = 'n';
    m_held = m_pid > 0 && ::read(ready[0], &held, 1) == 1 && held == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
}

LockHolder::~LockHolder()
{
    letGo();
}

void LockHolder::letGo()
{
    if (m_pid <= 0)
        return;
    ::close(m_letGo[1]);
    ::waitpid(m_pid, nullptr, 0);
    // Turns a later call, such as the destructor's after an explicit letGo(), into a no-op.
    m_pid = -1;
}
