#pragma once
#include <QByteArray>

#include <chrono>
#include <compare>
#include <ctime>
#include <map>
#include <set>
#include <sys/types.h>

// A file or folder as the filesystem knows it, whatever path reaches it (its name, a link, an
// open folder's /proc/self/fd path).
struct FileId {
    dev_t device;
    ino_t inode;
    auto operator<=>(const FileId&) const = default;
};

// Seconds: a temporary file younger than this may be a write in progress and is never swept.
constexpr time_t kLeftoverAge = 60;

// Removes the temporary files of this program's writes that were cut off (the program killed
// between its write and its rename): this user's regular files under the temporary name
// (platform/TemporaryFiles.h), over a minute old (a write in progress is younger), whose writer
// holds no lock on them; never the files in `spared`, the caller's own waiting to be put in place.
void RemoveLeftovers(const QByteArray& folder, const std::set<FileId>& spared = {});

// RemoveLeftovers for many writes: each folder looked through at most once a minute, however
// its writes name it, so that a batch of many files into one folder does not read the folder at
// every file.
class LeftoverSweep {
public:
    void sweep(const QByteArray& folder, const std::set<FileId>& spared = {});

private:
    std::map<FileId, std::chrono::steady_clock::time_point> m_lookedThrough;
};
