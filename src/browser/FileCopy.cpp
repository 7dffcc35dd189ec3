/*
 * Copies a picture file to the name chosen in a save dialog. FileCopy settles the target path,
 * looks for a file of that name and asks its callbacks before any byte moves. The bytes then pass
 * through CopyFileBytes and CopyDeviceToFile to CopyInto, which fills a ReplacingFile piece by
 * piece. CopyEnd comes back the same way, so that FileCopy can explain a failed write through
 * `failure`.
 */
#include "browser/FileCopy.h"

#include "imaging/BytePath.h"
#include "imaging/PictureFormat.h"
#include "imaging/SaveCommands.h"
#include "imaging/WriteFailure.h"
#include "platform/ReplacingFile.h"
#include "shell/Get_Extention.h"

#include <QCoreApplication>
#include <QFile>

#include <optional>
#include <sys/stat.h>

namespace {

// Both names lead to one file (the same path, a link, or another spelling on a case-blind disk).
bool IsSameFile(const QByteArray& a, const QByteArray& b)
{
    // stat follows links, so a link and its file give the same device and inode. A name that
    // cannot be reached, such as a target not yet made, gives false.
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.constData(), &sa) == 0 && ::stat(b.constData(), &sb) == 0 && sa.st_dev == sb.st_dev
           && sa.st_ino == sb.st_ino;
}

// The copy into `path`, a name Qt can be given.
CopyEnd CopyInto(QIODevice& source, const QString& path)
{
    ReplacingFile out(path);
    if (!out.begin())
        return CopyEnd::WriteFailed;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        // Below 0 is a failed read and 0 the end; a write that takes fewer than n bytes counts as
        // failed.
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

CopyEnd CopyFileBytes(const QByteArray& source, const QByteArray& target)
{
    if (IsSameFile(source, target))
        return CopyEnd::Copied;
    // The kind is checked before opening, since opening a named pipe could wait for a writer.
    struct stat st {};
    BytePath from(source);
    QFile in(from.readable());
    if (::stat(source.constData(), &st) != 0 || !S_ISREG(st.st_mode) || !in.open(QIODevice::ReadOnly))
        return CopyEnd::ReadFailed;
    return CopyDeviceToFile(in, target);
}

} // namespace

SaveRequest CopyDialogRequest(const QByteArray& source)
{
    const QString shown = ShownName(source);
    SaveRequest request;
    if (const std::optional<PictureFormat> format = PictureFormatOfPath(shown))
        request.filter = DialogFilterText(FormatRow(*format));
    request.title = QCoreApplication::translate("FileCopy", "ファイルコピー");
    request.initialName = shown;
    return request;
}

MessageRequest DuplicateCopyQuestion()
{
    return {QCoreApplication::translate("FileCopy", "重複ファイルの処置"),
            QCoreApplication::translate("FileCopy", "同じ名前のファイルがコピー先に存在します。\n保存しますか？"),
            MsgIcon::Question, MsgButtons::OkCancel};
}

QByteArray CopyTargetPath(const QString& chosen, const QByteArray& source)
{
    // "copy" chosen for A.BMP becomes "copy.BMP"; a chosen "copy.png" keeps its extension, though
    // the bytes are not converted.
    const QString sourceExt = GetExtention(ShownName(source));
    return ChosenPath(GetExtention(chosen).isEmpty() ? chosen + QLatin1Char('.') + sourceExt : chosen, source);
}

CopyEnd CopyDeviceToFile(QIODevice& source, const QByteArray& target)
{
    // The write itself leaves a folder, or a file that may not be written, under the name as it is
    // (BytePath::writable, ReplacingFile::begin).
    CopyEnd end = CopyEnd::WriteFailed;
    BytePath to(target);
    const bool copied = to.writeWith([&](const QString& path) {
        end = CopyInto(source, path);
        return end == CopyEnd::Copied;
    });
    // A write failure also covers writeWith failing without calling the function, or after it
    // reported Copied.
    return copied ? CopyEnd::Copied : end == CopyEnd::ReadFailed ? CopyEnd::ReadFailed : CopyEnd::WriteFailed;
}

CopyOutcome FileCopy(const QByteArray& source, const QString& chosen, const std::function<bool()>& confirmReplace,
                     std::optional<WriteFailure>* failure,
                     const std::function<bool(const QByteArray& target)>& mayReplaceInUse)
{
    const QByteArray target = CopyTargetPath(chosen, source);
    const std::optional<bool> duplicate = HasDuplicateName(target);
    if (!duplicate)
        return CopyOutcome::Failed;
    // Cancel ends the test before mayReplaceInUse is asked; that question comes even without a
    // duplicate, but not for a copy onto itself.
    if ((*duplicate && !confirmReplace()) || (mayReplaceInUse && !IsSameFile(source, target) && !mayReplaceInUse(target)))
        return CopyOutcome::Declined;
    const CopyEnd end = CopyFileBytes(source, target);
    if (end == CopyEnd::WriteFailed && failure) {
        const BytePath to(target);
        *failure = to.writeRefusal().value_or(WriteFailure::WriteError);
    }
    return end == CopyEnd::Copied ? CopyOutcome::Copied : CopyOutcome::Failed;
}
