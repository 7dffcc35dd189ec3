/*
 * Turns a failed write into a reason the user can be told, by examining the path afterwards while
 * preserving errno for the caller.
 */
#include "imaging/WriteFailure.h"

#include "platform/ReplacingFile.h"

#include <QFileInfo>

#include <cerrno>

namespace {

// What went wrong writing `path`, judged from the path once a write failed.
WriteFailure DiagnoseWriteFailure(const QString& path)
{
    const QFileInfo target(path);
    if (path.isEmpty() || target.isDir())
        return WriteFailure::BadFileName;
    // The folder's existence is tested before its permissions, as a missing folder is not writable
    // either and would be reported as denied.
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return WriteFailure::PathNotFound;
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return WriteFailure::WriteDenied;
    return WriteFailure::WriteError;
}

} // namespace

std::optional<WriteFailure> FailureOfWrite(bool written, const QString& path)
{
    if (written)
        return std::nullopt;
    // The file checks in the diagnosis may change errno.
    const int error = errno;
    const WriteFailure failure = DiagnoseWriteFailure(path);
    errno = error;
    return failure;
}

std::optional<WriteFailure> WriteFileReplacing(const QString& path, const QByteArray& bytes, ReplacingFileGroup* group)
{
    return FailureOfWrite(WriteWholeFile(path, bytes, group), path);
}
