#pragma once
#include <QByteArray>

// The temporary files of the replacing writes (platform/ReplacingFile.h): their name,
// ".ravlo-XXXXXX.part" (six letters or digits), which no listing takes for a picture and by which
// one left behind by a killed program is known (platform/LeftoverSweep.h).

// A new temporary name, with random letters.
QByteArray TemporaryName();
// Whether `name` (a final name, no folder) has the temporary names' form.
bool IsTemporaryName(const QByteArray& name);

// Up to the last '/', "/" for a file at the root, or "." without one.
QByteArray FolderOf(const QByteArray& path);

// Makes a new file under a temporary name, `*path` being `prefix` and the name: at `folderFd`, an
// open folder, or with AT_FDCWD and the folder and a slash as the prefix. The descriptor, or -1
// (with errno set) when it cannot.
int CreateNamedTemporary(int folderFd, const QByteArray& prefix, QByteArray* path);

// The writer of a temporary file holds a lock on it for as long as it has the file open, so that
// the sweep of another write (platform/LeftoverSweep.h) never takes a file whose writer is alive
// (a batch stopped for minutes between its writes and their placing). Where the filesystem has no
// such locks, the file's age alone tells.
void HoldTemporary(int fd);
// Whether the writer of the temporary file open as `fd` is alive (holds its lock); when it is
// not, the lock is now the caller's, until it closes `fd`.
bool WriterIsAlive(int fd);

// The target of a write still is what the write found to replace: nothing, or a regular file.
bool StillReplaceable(const QByteArray& target);
