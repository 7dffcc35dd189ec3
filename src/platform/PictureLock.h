#pragma once
#include <QString>

// An advisory lock on a picture file that an editor has open, by which two running programs find
// out that they edit one file. Every editor holds a shared lock (flock) on its file; taking one
// begins with an exclusive lock for a moment, which fails while any other editor holds its lock. A
// lock belongs to an open descriptor of the file: the system drops it when the editor lets the
// file go, and also when the program ends by a crash, and nothing is written on the disk for it.
// A file replaced by a save is another file: its editor locks it again.
class PictureLock {
public:
    PictureLock() = default; // holds nothing
    // Holds a shared lock on the regular file at `path`; nothing when the file cannot be opened for
    // reading or no shared lock can be had within a second (another program taking its lock holds
    // the file alone only for a moment, which is waited for).
    explicit PictureLock(const QString& path);
    ~PictureLock();
    PictureLock(PictureLock&& other) noexcept;
    PictureLock& operator=(PictureLock&& other) noexcept;
    PictureLock(const PictureLock&) = delete;
    PictureLock& operator=(const PictureLock&) = delete;

    bool holds() const { return m_fd >= 0; }
    // Whether another open descriptor of the file held a lock on it when this one was asked for:
    // another editor has it (in this program, only another PictureLock). It may be true of a lock
    // that holds nothing, beside a lock that keeps every other out.
    bool heldElsewhere() const { return m_heldElsewhere; }
    // Whether the lock is on the file that `path` names now: the same file, not only the same name.
    bool isOn(const QString& path) const;

private:
    void release();
    int m_fd = -1;
    bool m_heldElsewhere = false;
};
