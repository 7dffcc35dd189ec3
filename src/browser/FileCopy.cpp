#include "browser/FileCopy.h"

#include "imaging/PictureFormat.h"
#include "imaging/SaveCommands.h"
#include "imaging/WriteFailure.h"
#include "platform/ReplacingFile.h"
#include "shell/Get_Extention.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <sys/stat.h>

namespace {

// Both names lead to one file (the same path, a link, or another spelling on a case-blind disk).
bool IsSameFile(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// A file of that name that must not be replaced: a folder, or a file the user may not write.
bool RefusesReplacement(const QString& target)
{
    const QFileInfo info(target);
    return info.exists() && (info.isDir() || !info.isWritable());
}

CopyEnd CopyFileBytes(const QString& source, const QString& target)
{
    if (IsSameFile(source, target))
        return CopyEnd::Copied;
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return CopyEnd::ReadFailed;
    return CopyDeviceToFile(in, target);
}

} // namespace

SaveRequest CopyDialogRequest(const QString& source)
{
    SaveRequest request;
    if (const std::optional<PictureFormat> format = PictureFormatOfPath(source))
        request.filter = DialogFilterText(FormatRow(*format));
    request.title = QCoreApplication::translate("FileCopy", "ファイルコピー");
    request.initialName = source;
    return request;
}

MessageRequest DuplicateCopyQuestion()
{
    return {QCoreApplication::translate("FileCopy", "重複ファイルの処置"),
            QCoreApplication::translate("FileCopy", "同じ名前のファイルがコピー先に存在します。\n保存しますか？"),
            MsgIcon::Question, MsgButtons::OkCancel};
}

QString CopyTargetPath(const QString& chosen, const QString& sourceExt)
{
    return GetExtention(chosen).isEmpty() ? chosen + QLatin1Char('.') + sourceExt : chosen;
}

CopyEnd CopyDeviceToFile(QIODevice& source, const QString& target)
{
    if (RefusesReplacement(target))
        return CopyEnd::WriteFailed;
    ReplacingFile out(target);
    if (!out.begin())
        return CopyEnd::WriteFailed;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(chunk.data(), chunk.size());
        if (n < 0)
            return CopyEnd::ReadFailed;
        if (n > 0 && out.write(chunk.constData(), n) != n)
            return CopyEnd::WriteFailed;
        if (n == 0)
            break;
    }
    return out.commit() ? CopyEnd::Copied : CopyEnd::WriteFailed;
}

CopyOutcome FileCopy(const QString& source, const QString& chosen, const std::function<bool()>& confirmReplace,
                     std::optional<WriteFailure>* failure)
{
    const QString target = CopyTargetPath(chosen, GetExtention(source));
    const std::optional<bool> duplicate = HasDuplicateName(target);
    if (!duplicate)
        return CopyOutcome::Failed;
    if (*duplicate && !confirmReplace())
        return CopyOutcome::Declined;
    const CopyEnd end = CopyFileBytes(source, target);
    if (end == CopyEnd::WriteFailed && failure)
        *failure = DiagnoseWriteFailure(target);
    return end == CopyEnd::Copied ? CopyOutcome::Copied : CopyOutcome::Failed;
}
