#pragma once
#include "imaging/PictureInUse.h"
#include "imaging/SaveCommands.h"
#include "platform/Dialogs.h"

#include <optional>

// The save commands as the user meets them, shared by the thumbnail menu and the editor: the save
// dialog, the duplicate question, and the message saying what was written or why nothing was.

// Save-as of `picture` starting from `startPath` (bytes, ShownName in the dialog): the dialog, the duplicate question,
// the question on a picture another editor has open (MayReplaceInUse; the one `own` holds, the
// asking editor's, is no other's), the write and its message. The target and the outcome when a
// write was tried (whatever its outcome); std::nullopt when the dialog was cancelled or a question
// kept the target.
std::optional<SaveAsResult> SaveAsWithDialogs(Dialogs& dialogs, const Surface& picture, const QByteArray& startPath,
                                              const PictureLock* own = nullptr);

// The editor's plain save of `picture` over `path` and its message; nothing for another extension.
// True when the file now holds the picture.
bool SaveOverWithDialogs(Dialogs& dialogs, const Surface& picture, const QByteArray& path);
