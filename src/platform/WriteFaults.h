#pragma once
#include <atomic>
#include <cerrno>
#include <ctime>
#include <functional>

// The test seams of the replacing writes (platform/ReplacingFile.h): objects a test installs by
// making one and removes by letting it go. The writes ask the installed one, if any; without one
// they run as usual. One of each kind at a time.

// Failures no ordinary folder produces: while one is installed, every ReplacingFile (and
// RenameInFolder, a rename) fails at `step` as a full disk or a failing device would, once the step
// has passed `passing` times. The failing step reports `error`. The last three stand for one system
// call each: DiskSync the wait for the written bytes (a single write's data sync, a group's
// filesystem sync; EINVAL or ENOSYS where the filesystem cannot sync), FolderSync the sync of a
// folder after its renames (the same), UnnamedTemporary the file without a name (EOPNOTSUPP
// where the filesystem has none, as vfat).
enum class WriteStep { Write, Flush, Rename, DiskSync, FolderSync, UnnamedTemporary };
class InjectedWriteFault {
public:
    explicit InjectedWriteFault(WriteStep step, int passing = 0, int error = EIO);
    ~InjectedWriteFault();
    InjectedWriteFault(const InjectedWriteFault&) = delete;
    InjectedWriteFault& operator=(const InjectedWriteFault&) = delete;

    // Whether `step` fails now (a pass is used up when it does not).
    bool fails(WriteStep step);
    int error() const { return m_error; }

private:
    const WriteStep m_step;
    const int m_error;
    std::atomic<int> m_passing; // how many more times the step passes
};

// A slow device: while one is installed, every ReplacingFile runs `wait` as its flush begins,
// where a write waits on the disk, and then goes on as usual.
class InjectedSlowWrite {
public:
    explicit InjectedSlowWrite(std::function<void()> wait);
    ~InjectedSlowWrite();
    InjectedSlowWrite(const InjectedSlowWrite&) = delete;
    InjectedSlowWrite& operator=(const InjectedSlowWrite&) = delete;

    void wait() const { m_wait(); }

private:
    const std::function<void()> m_wait;
};

// A clock: while one is installed, the sweep of the writes' leftovers (platform/LeftoverSweep.h)
// takes `now` (seconds since 1970) for the time, so that a file's age is exactly the one a test
// gave it, however busy the machine.
class InjectedClock {
public:
    explicit InjectedClock(time_t now);
    ~InjectedClock();
    InjectedClock(const InjectedClock&) = delete;
    InjectedClock& operator=(const InjectedClock&) = delete;

    time_t now() const { return m_now; }

private:
    const time_t m_now;
};

// For the writes: whether the installed fault fails `step` now (errno is then its error); false
// without one.
bool InjectedFailure(WriteStep step);
// For the writes: -1 (errno set) when the installed fault fails `step`, the system call the step
// stands for, now; otherwise that call's own result.
template <class Call>
int CallUnlessInjected(WriteStep step, Call call)
{
    return InjectedFailure(step) ? -1 : call();
}
// For the writes: runs the installed slow write's wait, if any.
void InjectedWait();
// For the writes: the installed clock's time, else the system's.
time_t Now();
