#pragma once
#include <QByteArray>

#include <chrono>
#include <map>
#include <set>

// Removes the temporary files of this program's writes that were cut off (the program killed
// between its write and its rename): this user's regular files under the temporary name
// (platform/TemporaryFiles.h), over a minute old (a write in progress is younger), whose writer
// holds no lock on them; never the names in `spared`, the caller's own files waiting to be put
// in place.
void RemoveLeftovers(const QByteArray& folder, const std::set<QByteArray>& spared = {});

// RemoveLeftovers for many writes: each folder looked through at most once a minute, so that a
// batch of many files into one folder does not read the folder at every file.
class LeftoverSweep {
public:
    void sweep(const QByteArray& folder, const std::set<QByteArray>& spared = {});

private:
    std::map<QByteArray, std::chrono::steady_clock::time_point> m_lookedThrough;
};
