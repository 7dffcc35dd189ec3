#pragma once
#include "imaging/WriteFailure.h"
#include "platform/Dialogs.h"

#include <QString>
#include <functional>
#include <optional>

class QIODevice;

// The thumbnail menu's copy command ("ファイルをコピーする"), apart from its window.
// The window asks the save dialog with CopyDialogRequest, then hands the chosen name to FileCopy,
// which asks the duplicate question through the callback it is given.

// The save dialog of the copy command for the picture file `source` (its path's bytes): its
// format's filter, the source as initial name (ShownName), the title "ファイルコピー".
SaveRequest CopyDialogRequest(const QByteArray& source);

// The question asked before a file of the same name is replaced (question icon, OK and Cancel).
MessageRequest DuplicateCopyQuestion();

// The file the chosen name copies `source` to: the chosen name, with "." and the source's extension
// (in its own letter case) appended when it has none; the source's own name kept keeps its bytes
// (ChosenPath).
QByteArray CopyTargetPath(const QString& chosen, const QByteArray& source);

// How a copy's bytes went: whole, or which side failed.
enum class CopyEnd { Copied, ReadFailed, WriteFailed };

// Copies the bytes of the open `source` to `target`, replacing a file of that name only once the
// copy is complete: the bytes go to a temporary file in the target's folder that is then renamed
// into place, so a copy that fails (on either side) leaves any earlier target as it was and no
// temporary file behind. A folder, or a file the user may not write, is never replaced.
CopyEnd CopyDeviceToFile(QIODevice& source, const QByteArray& target);

enum class CopyOutcome {
    Copied,   // the target holds the source's bytes
    Declined, // the user answered Cancel to the duplicate question, or No to the one on a picture in use: nothing was copied
    Failed,   // the target folder could not be listed or the copy failed: any old target is intact
};

// Steps after the save dialog: the target name (CopyTargetPath), the
// duplicate check (HasDuplicateName), the question through `confirmReplace` (true for OK), then,
// when given, `mayReplaceInUse` told the target (false declines: MayReplaceInUse), then the
// copy of the file's bytes (CopyDeviceToFile); copying a file onto itself (the same file under any
// name) leaves it untouched and succeeds. When the writing failed (a full disk, a file or folder
// that may not be written), `failure` (when given) receives what went wrong, by its number;
// otherwise it is left as it was.
CopyOutcome FileCopy(const QByteArray& source, const QString& chosen, const std::function<bool()>& confirmReplace,
                     std::optional<WriteFailure>* failure = nullptr,
                     const std::function<bool(const QByteArray& target)>& mayReplaceInUse = {});
