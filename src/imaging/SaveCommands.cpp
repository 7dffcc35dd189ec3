/*
 * Carries a save from the dialog's setup to the message that reports it. A save-as turns the
 * dialog's answer into a target path, asks its questions through callbacks and only then writes; a
 * plain save goes straight to the writing. Both yield a SaveOutcome, which SaveOutcomeMessage
 * words for the user.
 */
#include "imaging/SaveCommands.h"

#include "platform/FolderStream.h"
#include "shell/Get_Extention.h"

#include <QCoreApplication>

#include <sys/stat.h>

namespace {

// Whether the folder lists a file (anything but a folder) named exactly `name`;
// std::nullopt when the folder cannot be listed.
std::optional<bool> FolderListsFile(const QByteArray& folder, const QByteArray& name)
{
    FolderStream stream(folder);
    if (!stream.isOpen())
        return std::nullopt;
    while (const dirent* entry = stream.next()) {
        if (name != entry->d_name)
            continue;
        struct stat st {};
        // Flag 0 follows symbolic links, so a link to a folder counts as a folder. An entry that
        // cannot be examined, such as a dangling link, counts as a file, so the name is still
        // reported as taken.
        return ::fstatat(stream.fd(), entry->d_name, &st, 0) != 0 || !S_ISDIR(st.st_mode);
    }
    return false;
}

} // namespace

std::optional<bool> HasDuplicateName(const QByteArray& target)
{
    // The target up to its last separator is the folder whose files are listed.
    const qsizetype slash = target.lastIndexOf('/');
    // "a/b.bmp" splits into "a/" and "b.bmp". Without a slash the index is -1, so mid(0) takes the
    // whole target and the current folder is listed.
    return FolderListsFile(slash < 0 ? QByteArray(".") : target.left(slash + 1), target.mid(slash + 1));
}

SaveRequest SaveAsDialogRequest(const QByteArray& startPath)
{
    const QString shown = ShownName(startPath);
    SaveRequest request;
    request.filter = SaveDialogFilter();
    request.filterIndex = SaveDialogType(PictureFormatOfPath(shown).value_or(kUnnamedStartFormat));
    request.title = QCoreApplication::translate("SaveCommands", "名前を付けて保存");
    request.initialName = WithoutExtension(shown);
    return request;
}

MessageRequest DuplicateSaveQuestion()
{
    return {QCoreApplication::translate("SaveCommands", "重複ファイルの処置"),
            QCoreApplication::translate("SaveCommands", "同じ名前のファイルが存在します。\n保存しますか？"),
            MsgIcon::Question, MsgButtons::OkCancel};
}

QString SaveAsTargetPath(const SaveAnswer& answer)
{
    return WithoutExtension(answer.path) + QLatin1Char('.')
           + QLatin1String(FormatRow(FormatOfSaveDialogType(answer.filterIndex)).name);
}

bool ReplacesFile(const QByteArray& target)
{
    struct stat st {};
    // A folder that cannot be listed counts as no match here, which leaves the answer to stat on
    // the path itself.
    return HasDuplicateName(target).value_or(false) || (::stat(target.constData(), &st) == 0 && !S_ISDIR(st.st_mode));
}

SaveAsResult SaveUnderName(const Surface& picture, const SaveAnswer& answer, const QByteArray& startPath,
                           const std::function<bool()>& confirmReplace,
                           const std::function<bool(const QByteArray& target)>& mayReplaceInUse)
{
    SaveAsResult result;
    result.target = ChosenPath(SaveAsTargetPath(answer), startPath);
    // Cancel to the replace question skips the in-use one. The in-use callback also runs when no
    // file was found to replace, so it must cope with a target that does not exist.
    if ((ReplacesFile(result.target) && !confirmReplace()) || (mayReplaceInUse && !mayReplaceInUse(result.target))) {
        result.declined = true;
        return result;
    }
    BytePath target(result.target);
    // The same type number chose the extension in SaveAsTargetPath, so name and contents agree; a
    // number outside the list, such as 0, gives PNG in both places.
    result.outcome = SavePictureAt(picture, target, FormatOfSaveDialogType(answer.filterIndex));
    return result;
}

std::optional<SaveOutcome> SaveOver(const Surface& picture, const QByteArray& path)
{
    BytePath target(path);
    const std::optional<PictureFormat> format = PictureFormatOfPath(target.nameText());
    if (!format)
        return std::nullopt;
    return SavePictureAt(picture, target, *format);
}

namespace {

QString FailureDescription(WriteFailure failure)
{
    switch (failure) {
    case WriteFailure::BadFileName:
        return QCoreApplication::translate("SaveCommands", "ファイル名が正しくありません。");
    case WriteFailure::WriteError:
        return QCoreApplication::translate("SaveCommands", "ファイルを書き込めませんでした。");
    case WriteFailure::WriteDenied:
        return QCoreApplication::translate("SaveCommands", "書き込みが許可されていません。");
    case WriteFailure::PathNotFound:
        return QCoreApplication::translate("SaveCommands", "パスが見つかりません。");
    }
    // A value matching no case leaves the description empty, and the message then shows just the
    // number.
    return {};
}

MessageRequest Saved(const QString& text)
{
    return {QStringLiteral("ravlo"), text, MsgIcon::None, MsgButtons::Ok};
}

} // namespace

QString WriteFailureText(WriteFailure failure)
{
    return QCoreApplication::translate("SaveCommands", "エラー番号 %1 %2")
        .arg(FailureNumber(failure))
        .arg(FailureDescription(failure));
}

std::optional<MessageRequest> SaveOutcomeMessage(const SaveOutcome& outcome)
{
    // A written form is reported first; the failure is looked at only when nothing was written.
    if (outcome.savedAs)
        return Saved(QCoreApplication::translate("SaveCommands", outcome.savedAs->savedMessage));
    if (!outcome.failure)
        return std::nullopt;
    return MessageRequest{QCoreApplication::translate("SaveCommands", "エラー発生！"), WriteFailureText(*outcome.failure),
                          MsgIcon::Exclamation, MsgButtons::Ok};
}
