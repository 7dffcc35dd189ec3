#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <map>
#include <vector>

// The one way this program writes a file: the bytes go to a temporary file in the target's
// folder, which commit() flushes to the disk and renames over the target. A name that stands for a
// link is followed: the file it leads to is replaced in its own folder. Only a regular file that
// may be written is replaced; anything else under the name (a device, a FIFO, a folder) is left
// alone. Until commit succeeds (and whenever any step fails) the old file is as it was, and a
// failed or abandoned write leaves no temporary file behind. A disk may refuse written bytes only
// when they are flushed (a full disk), so commit checks the flush as well as every write and the
// rename.
//
// The temporary file has no name while it is written, where the filesystem allows; then (or
// elsewhere from the start) it is named ".ravlo-XXXXXX.part" (six letters or digits), so that one
// left by a program killed before its rename is known for what it is, and is never taken for a
// picture. begin() removes such leftovers of this user's from the folder once they are over
// a minute old (a write in progress is younger), at most once a minute for each folder.
class ReplacingFile : public QIODevice {
public:
    explicit ReplacingFile(const QString& path);
    ~ReplacingFile() override;

    // Makes the temporary file; false when it cannot be made or the target is no regular file.
    bool begin();
    // Flushes and renames the temporary file into place; false when a write, the flush or the
    // rename failed (the temporary file is then gone).
    bool commit();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    void removeTemporary();

    QString m_path;
    QByteArray m_target;    // the file replaced, at the end of the links `m_path` names
    QByteArray m_temporary; // the temporary file beside it, while it has a name
    int m_fd = -1;
    bool m_failed = false;
};

// Replacing writes that wait for the disk together rather than once each. While a group collects,
// a ReplacingFile committed in any thread is written and named but neither synced nor renamed: it
// is handed to the group (its commit() is then true). place() makes every collected file durable
// with one sync of each filesystem they are on, then renames each into place; syncFolders() then
// makes the renames durable with one sync of each folder. A crash at any point leaves every target
// its old file or its complete new one. One group collects at a time.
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
    };
    // Takes the written file (and closes `fd`, its descriptor) when a group collects; false
    // otherwise.
    static bool collect(int fd, Collected file);
    void stopCollecting();

    std::vector<Collected> m_files;
    std::map<QByteArray, int> m_folders; // an open descriptor of each placed file's folder
};

// Writes `bytes` to `path` through a ReplacingFile; true when the whole file is in place.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);

// For a write whose final name cannot be given to Qt (it is not text): an empty new file in the
// folder open as `folderFd`, under a temporary name of the writer's own (".ravlo-XXXXXX.part"), for
// the write to replace and RenameInFolder to move to the final name. One left behind by a program
// killed between the two is swept as the writer's own leftovers are. Empty, with errno set, when
// it cannot be made.
QByteArray CreateTemporaryInFolder(int folderFd);

// Renames `from` over `to`, both names in the folder open as `folderFd`: the last step of a write
// made under a temporary name because the final name cannot be given to Qt (it is not text).
// False, with errno set, when the rename fails.
bool RenameInFolder(int folderFd, const QByteArray& from, const QByteArray& to);

// The test seam for write failures no ordinary folder produces: while one of these exists, every
// ReplacingFile (and RenameInFolder, a rename) fails at `step` as a full disk or a failing device
// would, once the step has passed `passing` times. Not for concurrent use.
enum class WriteStep { Write, Flush, Rename };
class InjectedWriteFault {
public:
    explicit InjectedWriteFault(WriteStep step, int passing = 0);
    ~InjectedWriteFault();
    InjectedWriteFault(const InjectedWriteFault&) = delete;
    InjectedWriteFault& operator=(const InjectedWriteFault&) = delete;
};

// The test seam for a slow device: while one of these exists, every ReplacingFile runs `wait` as
// its flush begins, where a write waits on the disk, and then goes on as usual.
class InjectedSlowWrite {
public:
    explicit InjectedSlowWrite(std::function<void()> wait);
    ~InjectedSlowWrite();
    InjectedSlowWrite(const InjectedSlowWrite&) = delete;
    InjectedSlowWrite& operator=(const InjectedSlowWrite&) = delete;
};
