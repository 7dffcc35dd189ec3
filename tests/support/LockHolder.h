#pragma once
#include <QString>

#include <sys/types.h>

// A second program (a child process) that holds the lock of a folder's settings files
// (platform/Profile.h) until let go, or until the test is gone.
class LockHolder {
public:
    explicit LockHolder(const QString& folder);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // False when the lock could not be taken.
    bool held() const { return m_held; }
    void letGo();

private:
    pid_t m_pid = -1;
    int m_letGo[2] = {-1, -1};
    bool m_held = false;
};
