#include "platform/LeftoverSweep.h"

#include "platform/FolderStream.h"
#include "platform/TemporaryFiles.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr time_t kLeftoverAge = 60; // seconds: older than any write still in progress

} // namespace

void RemoveLeftovers(const QByteArray& folder)
{
    FolderStream stream(folder);
    if (!stream.isOpen())
        return;
    const time_t tooOld = std::time(nullptr) - kLeftoverAge;
    while (const dirent* entry = stream.next()) {
        struct stat st {};
        if (IsTemporaryName(entry->d_name) && ::fstatat(stream.fd(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_mtime < tooOld)
            ::unlinkat(stream.fd(), entry->d_name, 0);
    }
}

void LeftoverSweep::sweep(const QByteArray& folder)
{
    const auto now = std::chrono::steady_clock::now();
    const auto last = m_lookedThrough.find(folder);
    if (last != m_lookedThrough.end() && now - last->second < std::chrono::seconds(kLeftoverAge))
        return;
    m_lookedThrough[folder] = now;
    RemoveLeftovers(folder);
}
