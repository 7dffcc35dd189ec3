/*
 * Runs the save commands through the dialogs: ask for a name, put the questions, write, then tell
 * the user the result. The saving itself is left to SaveUnderName and SaveOver.
 */
#include "imaging/SaveWithDialogs.h"

namespace {

void Tell(Dialogs& dialogs, const SaveOutcome& outcome)
{
    if (const std::optional<MessageRequest> message = SaveOutcomeMessage(outcome))
        dialogs.message(*message);
}

} // namespace

std::optional<SaveAsResult> SaveAsWithDialogs(Dialogs& dialogs, const Surface& picture, const QByteArray& startPath,
                                              const PictureLock* own)
{
    const std::optional<SaveAnswer> chosen = dialogs.saveFile(SaveAsDialogRequest(startPath));
    if (!chosen)
        return std::nullopt;
    // Both questions are passed as callbacks, so SaveUnderName decides whether and when they are
    // asked.
    const SaveAsResult result = SaveUnderName(
        picture, *chosen, startPath, [&dialogs] { return dialogs.message(DuplicateSaveQuestion()) == MsgAnswer::Ok; },
        [&dialogs, own](const QByteArray& target) { return MayReplaceInUse(dialogs, target, own); });
    // A declined question ends like a cancelled dialog, with no message.
    if (result.declined)
        return std::nullopt;
    Tell(dialogs, result.outcome);
    return result;
}

bool SaveOverWithDialogs(Dialogs& dialogs, const Surface& picture, const QByteArray& path)
{
    const std::optional<SaveOutcome> outcome = SaveOver(picture, path);
    if (!outcome)
        return false;
    Tell(dialogs, *outcome);
    // A failed write also returns false, but only after its message.
    return outcome->savedAs != nullptr;
}
