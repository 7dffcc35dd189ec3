#pragma once
#include "platform/WriteFaults.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

class ReplacingFileGroup;

// The one way this program writes a file: the bytes go to a temporary file in the target's
// folder, which commit() flushes to the disk and renames over the target. A name that stands for a
// link is followed: the file it leads to is replaced in its own folder. Only a regular file that
// may be written is replaced; anything else under the name (a device, a FIFO, a folder) is left
// alone. Until commit succeeds (and whenever a step before the rename fails) the old file is as it
// was, and a failed or abandoned write leaves no temporary file behind. A disk may refuse written
// bytes only when they are flushed (a full disk), so commit checks the flush as well as every write
// and the rename; then it syncs the folder, without which a crash may undo the rename. A write
// given a group (platform/ReplacingFileGroup.h) is placed by the group instead.
//
// The temporary file has no name while it is written, where the filesystem allows; then (or
// elsewhere from the start) it has a temporary name (platform/TemporaryFiles.h), so that one left
// by a program killed before its rename is known for what it is, and is never taken for a picture.
// begin() removes such leftovers from the folder (platform/LeftoverSweep.h).
class ReplacingFile : public QIODevice {
public:
    explicit ReplacingFile(const QString& path, ReplacingFileGroup* group = nullptr);
    ~ReplacingFile() override;

    // Makes the temporary file; false (with errno set) when it cannot be made or the target is no
    // regular file.
    bool begin();
    // Flushes and renames the temporary file into place and syncs its folder (or hands it to the
    // group); false when a write, the flush, the rename or the folder's sync failed (the temporary
    // file is then gone; after a failed folder sync the new file is in place but may not outlast a
    // crash), with errno the system's number of what failed first.
    bool commit();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    void removeTemporary();
    // Removes the temporary file and says false, keeping errno.
    bool fail();

    QString m_path;
    ReplacingFileGroup* m_group;
    QByteArray m_target;    // the file replaced, at the end of the links `m_path` names
    QByteArray m_temporary; // the temporary file beside it, while it has a name
    int m_fd = -1;
    int m_error = 0; // why a write failed: errno
};

// Writes all `size` bytes of `data` to `fd` at its position, going on after an interrupted write;
// false, with errno set, when a write fails (ENOSPC for one that takes nothing: no room is left).
bool WriteAll(int fd, const char* data, qint64 size);

// Writes `bytes` to `path` through a ReplacingFile (of `group`, when given); true when the whole
// file is in place (or handed to the group), else false with errno set.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, ReplacingFileGroup* group = nullptr);

// For a write whose final name cannot be given to Qt (it is not text): an empty new file in the
// folder open as `folderFd`, under a temporary name of the writer's own, for the write to replace
// and RenameInFolder to move to the final name. One left behind by a program killed between the
// two is swept as the writer's own leftovers are; one swept while a long write runs (a one-palette
// batch places its files at its end) is made again by the write's rename. Empty, with errno set,
// when it cannot be made.
QByteArray CreateTemporaryInFolder(int folderFd);

// Renames `from` over `to`, both names in the folder open as `folderFd`: the last step of a write
// made under a temporary name because the final name cannot be given to Qt (it is not text).
// `synced`: the folder is then synced, so that the rename outlasts a crash (a group's writes leave
// that to the group). False, with errno set, when the rename or the sync fails.
bool RenameInFolder(int folderFd, const QByteArray& from, const QByteArray& to, bool synced = true);

// Makes the renames in the folder open (for reading) as `folderFd` outlast a crash; false, with
// errno set, when the sync fails. A filesystem that cannot sync a folder is taken at its word.
bool SyncFolder(int folderFd);
