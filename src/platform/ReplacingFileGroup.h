#pragma once
#include "platform/LeftoverSweep.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <mutex>
#include <set>
#include <vector>

// Replacing writes that wait for the disk together rather than once each. A ReplacingFile given
// the group, committed in any thread, is written and named but neither synced nor renamed: it is
// handed to the group (its commit() is then true). place() makes every collected file durable
// with one sync of each filesystem they are on, then renames each into place; syncFolders() then
// makes the renames durable with one sync of each folder. A crash at any point leaves every target
// its old file or its complete new one.
class ReplacingFileGroup {
public:
    ReplacingFileGroup();
    // Removes the temporary files that were not placed.
    ~ReplacingFileGroup();
    ReplacingFileGroup(const ReplacingFileGroup&) = delete;
    ReplacingFileGroup& operator=(const ReplacingFileGroup&) = delete;

    // Ends the collecting and puts the files in place: for each path a ReplacingFile was given,
    // 0 when it now holds its new file, else the number (errno) of what failed.
    std::map<QString, int> place();
    // Syncs each folder of the placed files once; false when one failed.
    bool syncFolders();

private:
    friend class ReplacingFile;
    struct Collected {
        QString path;         // as the writer was given it
        QByteArray temporary; // the written file's name
        QByteArray target;    // the file it replaces
        int error;            // why it cannot be placed, or 0
        int fd;               // the written file, held open (and locked) until it is placed; or -1
    };
    // Takes the written file and `fd`, its descriptor; false once the group is placed.
    bool collect(Collected file);
    // Closes a collected file's descriptor; false, with errno set, when the close reports a failed write.
    static bool release(Collected& file);
    // The group's writes sweep each folder once a minute at most.
    void sweep(const QByteArray& folder);
    // Keeps the files the group had to close younger than another write's sweep takes.
    void freshenClosed();

    std::mutex m_mutex; // the writers of the group may be several threads
    bool m_placed = false;
    LeftoverSweep m_sweep;
    std::vector<Collected> m_files;
    std::set<FileId> m_own; // the files of m_files, which the group's sweeps spare
    const size_t m_mostHeld; // how many descriptors m_files may hold, as the process's limit allows
    size_t m_held = 0;       // how many it holds
    std::vector<QByteArray> m_closed; // the files of m_files it had to close: no lock keeps them
    time_t m_freshened;               // when they were last made young
    std::map<QByteArray, int> m_folders; // an open descriptor of each placed file's folder
};
