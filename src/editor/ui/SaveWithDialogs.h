#pragma once
#include "browser/SaveCommands.h"
#include "platform/Dialogs.h"

#include <optional>

// The save commands as the user meets them, shared by the thumbnail menu and the editor: the save
// dialog, the duplicate question, and the message saying what was written or why nothing was.

// What the user is told of a save: "256形式で保存しました", "フルカラー形式で保存しました(bmp)" or
// "保存しました(png)" (title "ravlo", no icon, OK); for a write failure "エラー発生！" /
// "エラー番号 <number> <description>" (exclamation icon, OK); nothing when nothing was written
// without a failure.
std::optional<MessageRequest> SaveOutcomeMessage(const SaveOutcome& outcome);

// How a write failure is described to the user after its number ("ファイルを書き込めませんでした。" for
// the writing itself), in the save messages and the copy command's.
QString FailureDescription(WriteFailure failure);

// Save-as of `picture` starting from `startPath`: the dialog, the duplicate question, the write and
// its message. The target when a write was tried (whatever its outcome); std::nullopt when the
// dialog was cancelled or the question answered with Cancel.
std::optional<QString> SaveAsWithDialogs(Dialogs& dialogs, const Surface& picture, const QString& startPath);

// The editor's plain save of `picture` over `path` and its message; nothing for another extension.
void SaveOverWithDialogs(Dialogs& dialogs, const Surface& picture, const QString& path);
