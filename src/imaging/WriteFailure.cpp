#include "imaging/WriteFailure.h"

#include <QFileInfo>
#include <QSaveFile>

WriteFailure DiagnoseWriteFailure(const QString& path)
{
    const QFileInfo target(path);
    if (path.isEmpty() || target.isDir())
        return WriteFailure::BadFileName;
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return WriteFailure::PathNotFound;
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return WriteFailure::WriteDenied;
    return WriteFailure::WriteError;
}

std::optional<WriteFailure> WriteFileReplacing(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    // The unfinished temporary file is removed with `file`.
    return DiagnoseWriteFailure(path);
}
