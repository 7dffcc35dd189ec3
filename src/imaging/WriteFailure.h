#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class ReplacingFileGroup;

// Why a picture file could not be written. The value is the failure's number as the user is told
// it (never 0 to 4, which are the BMP writer's own codes); the windows word the description.
enum class WriteFailure : int32_t {
    BadFileName = 52,  // the name is empty or names a folder
    WriteError = 61,   // the writing itself failed (a full disk, a device error)
    WriteDenied = 70,  // the folder or the file may not be written
    PathNotFound = 76, // the folder does not exist
};

inline int32_t FailureNumber(WriteFailure failure)
{
    return int32_t(failure);
}

// After a write to `path`: nothing when it was `written`, else what went wrong, judged from the
// path (a missing folder, a folder or file that may not be written, a name that is a folder or
// empty, or else the writing itself), with errno kept as the write left it.
std::optional<WriteFailure> FailureOfWrite(bool written, const QString& path);

// Writes `bytes` to `path` through a temporary file beside it that is renamed into place once
// complete, so a failure at any point leaves the old file as it was. A read-only file is not
// replaced. With a group, the file is handed to it (platform/ReplacingFileGroup.h) to be placed.
// std::nullopt when the file was written; else errno is the system's number of what failed.
std::optional<WriteFailure> WriteFileReplacing(const QString& path, const QByteArray& bytes,
                                               ReplacingFileGroup* group = nullptr);
