#pragma once
#include "imaging/SavePicture.h"
#include "platform/Dialogs.h"
#include "platform/Surface.h"

#include <QString>
#include <functional>
#include <optional>

// The save commands of the thumbnail menu ("名前をつけて保存する") and of the editor ("上書き保存",
// "名前をつけて保存"), apart from their windows. A window asks the save dialog with
// SaveAsDialogRequest and hands the answer to SaveUnderName, which asks the duplicate question
// through the callback it is given; the editor's plain save is SaveOver. The window words the outcome.

// The type a save-as starts on when the start file's extension names no format.
inline constexpr PictureFormat kUnnamedStartFormat = PictureFormat::Png;

// The save-as dialog starting from the picture file `startPath`: every format's type
// (SaveDialogFilter: BMP 1, PNG 2), the start file's format selected (kUnnamedStartFormat for
// another extension), the start path without its extension as the initial name, the title
// "名前を付けて保存".
// The start path is bytes, shown as text (ShownName).
SaveRequest SaveAsDialogRequest(const QByteArray& startPath);

// The question asked before a save-as replaces a file (question icon, OK and Cancel).
MessageRequest DuplicateSaveQuestion();

// The file a save-as writes: the chosen name with its final name's extension (from its last ".")
// replaced by the chosen type's (its format's name: ".bmp", ".png"), whatever was typed. Its folder is the chosen
// name up to its last "/", so "/a.b/name" gives "/a.b/name.bmp".
QString SaveAsTargetPath(const SaveAnswer& answer);

// Whether the folder of `target` holds a file (anything but a folder) whose name equals target's
// name exactly, letter case included; std::nullopt when the folder cannot be listed. The save and
// copy commands' duplicate check.
std::optional<bool> HasDuplicateName(const QByteArray& target);

// Whether writing `target` would replace a file: its folder lists a file of exactly that name, or
// the path leads to an existing file under another spelling (on a case-blind disk "a.bmp" and
// "A.BMP" are one file).
bool ReplacesFile(const QByteArray& target);

struct SaveAsResult {
    QByteArray target;     // the file written, or meant to be
    bool declined = false; // Cancel to the duplicate question, or No to the one on a picture in use: nothing was written
    SaveOutcome outcome;
};

// The steps after the save dialog that started from `startPath`: the target (a name kept from the
// start file keeps its bytes: ChosenPath), the duplicate check, the question through
// `confirmReplace` (true for OK) when the target would replace a file, then, when given,
// `mayReplaceInUse` told the target (false keeps it: MayReplaceInUse), then the write.
SaveAsResult SaveUnderName(const Surface& picture, const SaveAnswer& answer, const QByteArray& startPath,
                           const std::function<bool()>& confirmReplace,
                           const std::function<bool(const QByteArray& target)>& mayReplaceInUse = {});

// The editor's plain save over the file being edited (its path's bytes, whatever they hold), in the
// format its extension names, without a question; std::nullopt, with nothing written, for any
// other extension.
std::optional<SaveOutcome> SaveOver(const Surface& picture, const QByteArray& path);

// What the user is told of a save: "256形式で保存しました", "フルカラー形式で保存しました(bmp)" or
// "保存しました(png)" (title "ravlo", no icon, OK); for a write failure "エラー発生！" with
// WriteFailureText (exclamation icon, OK); nothing when nothing was written without a failure.
std::optional<MessageRequest> SaveOutcomeMessage(const SaveOutcome& outcome);

// A write failure as the user is told of it, in the save messages and the copy command's:
// "エラー番号 <number> <description>" ("ファイルを書き込めませんでした。" for the writing itself).
QString WriteFailureText(WriteFailure failure);
