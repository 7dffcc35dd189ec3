/*
 * Prepares the texts and choices around saving a picture and carries out the save. The answer to
 * the request from SaveAsDialogRequest goes to SaveUnderName, which settles the target, asks
 * before replacing a file and then writes. SaveOver writes straight to the given path without
 * asking. SaveOutcomeMessage turns the outcome of either into a message for the user.
 */
#include "browser/SaveCommands.h"

#include "browser/FileCopy.h"
#include "shell/Get_Extention.h"

#include <QFileInfo>

SaveRequest SaveAsDialogRequest(const QString& startPath)
{
    SaveRequest request;
    request.filter = QStringLiteral("DIBビットマップ (*.bmp)|*.bmp|png (*.png)|*.png");
    // The index counts the filter's entries from 1: BMP, then PNG. A start path with no known
    // extension preselects PNG.
    request.filterIndex = PictureFormatOf(GetExtention(startPath)) == PictureFormat::Bmp ? 1 : 2;
    request.title = QStringLiteral("名前を付けて保存");
    request.initialName = WithoutExtension(startPath);
    return request;
}

MessageRequest DuplicateSaveQuestion()
{
    return {QStringLiteral("重複ファイルの処置"), QStringLiteral("同じ名前のファイルが存在します。\n保存しますか？"),
            MsgIcon::Question, MsgButtons::OkCancel};
}

PictureFormat PictureFormatOfType(int filterIndex)
{
    return filterIndex == 1 ? PictureFormat::Bmp : PictureFormat::Png;
}

// The chosen type decides the ending, not the typed path: filterIndex 1 appends ".bmp", any other
// number ".png", matching the format SaveUnderName writes.
QString SaveAsTargetPath(const SaveAnswer& answer)
{
    const bool bmp = PictureFormatOfType(answer.filterIndex) == PictureFormat::Bmp;
    return WithoutExtension(answer.path) + (bmp ? QStringLiteral(".bmp") : QStringLiteral(".png"));
}

bool ReplacesFile(const QString& target)
{
    const QFileInfo info(target);
    // HasDuplicateName may give no answer, which counts as no; the second test still finds an
    // existing file, and does not count a folder.
    return HasDuplicateName(target).value_or(false) || (info.exists() && !info.isDir());
}

SaveAsResult SaveUnderName(const Surface& picture, const SaveAnswer& answer,
                           const std::function<bool()>& confirmReplace)
{
    SaveAsResult result;
    result.target = SaveAsTargetPath(answer);
    // confirmReplace is called only when a file is in the way. A refusal returns before anything
    // is written, with outcome left at its default.
    if (ReplacesFile(result.target) && !confirmReplace()) {
        result.declined = true;
        return result;
    }
    result.outcome = SavePictureAs(picture, result.target, PictureFormatOfType(answer.filterIndex));
    return result;
}

// An empty result means the extension names no format and no save was tried; a failed write comes
// back inside the SaveOutcome instead.
std::optional<SaveOutcome> SaveOver(const Surface& picture, const QString& path)
{
    const std::optional<PictureFormat> format = PictureFormatOf(GetExtention(path));
    if (!format)
        return std::nullopt;
    return SavePictureAs(picture, path, *format);
}

namespace {

QString FailureDescription(WriteFailure failure)
{
    switch (failure) {
    case WriteFailure::BadFileName: return QStringLiteral("ファイル名が正しくありません。");
    case WriteFailure::WriteError: return QStringLiteral("ファイルを書き込めませんでした。");
    case WriteFailure::WriteDenied: return QStringLiteral("書き込みが許可されていません。");
    case WriteFailure::PathNotFound: return QStringLiteral("パスが見つかりません。");
    }
    return {};
}

MessageRequest Saved(const QString& text)
{
    return {QStringLiteral("ravlo"), text, MsgIcon::None, MsgButtons::Ok};
}

} // namespace

QString WriteFailureText(WriteFailure failure)
{
    return QStringLiteral("エラー番号 %1 %2").arg(FailureNumber(failure)).arg(FailureDescription(failure));
}

std::optional<MessageRequest> SaveOutcomeMessage(const SaveOutcome& outcome)
{
    switch (outcome.savedAs) {
    case SavedAs::Bmp256: return Saved(QStringLiteral("256形式で保存しました"));
    case SavedAs::FullColorBmp: return Saved(QStringLiteral("フルカラー形式で保存しました(bmp)"));
    case SavedAs::Png: return Saved(QStringLiteral("保存しました(png)"));
    case SavedAs::Nothing: break;
    }
    // Neither saved nor failed: there is nothing to tell the user.
    if (!outcome.failure)
        return std::nullopt;
    return MessageRequest{QStringLiteral("エラー発生！"), WriteFailureText(*outcome.failure), MsgIcon::Exclamation,
                          MsgButtons::Ok};
}
