#include "editor/ui/SaveWithDialogs.h"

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

namespace {

MessageRequest Saved(const QString& text)
{
    return {QStringLiteral("ravlo"), text, MsgIcon::None, MsgButtons::Ok};
}

void Tell(Dialogs& dialogs, const SaveOutcome& outcome)
{
    if (const std::optional<MessageRequest> message = SaveOutcomeMessage(outcome))
        dialogs.message(*message);
}

} // namespace

std::optional<MessageRequest> SaveOutcomeMessage(const SaveOutcome& outcome)
{
    switch (outcome.savedAs) {
    case SavedAs::Bmp256: return Saved(QStringLiteral("256形式で保存しました"));
    case SavedAs::FullColorBmp: return Saved(QStringLiteral("フルカラー形式で保存しました(bmp)"));
    case SavedAs::Png: return Saved(QStringLiteral("保存しました(png)"));
    case SavedAs::Nothing: break;
    }
    if (!outcome.failure)
        return std::nullopt;
    return MessageRequest{QStringLiteral("エラー発生！"),
                          QStringLiteral("エラー番号 %1 %2")
                              .arg(FailureNumber(*outcome.failure))
                              .arg(FailureDescription(*outcome.failure)),
                          MsgIcon::Exclamation, MsgButtons::Ok};
}

std::optional<QString> SaveAsWithDialogs(Dialogs& dialogs, const Surface& picture, const QString& startPath)
{
    const std::optional<SaveAnswer> chosen = dialogs.saveFile(SaveAsDialogRequest(startPath));
    if (!chosen)
        return std::nullopt;
    const SaveAsResult result = SaveUnderName(picture, *chosen, [&dialogs] {
        return dialogs.message(DuplicateSaveQuestion()) == MsgAnswer::Ok;
    });
    if (result.declined)
        return std::nullopt;
    Tell(dialogs, result.outcome);
    return result.target;
}

void SaveOverWithDialogs(Dialogs& dialogs, const Surface& picture, const QString& path)
{
    if (const std::optional<SaveOutcome> outcome = SaveOver(picture, path))
        Tell(dialogs, *outcome);
}
