/*
 * Takes a save through the user's dialogs: the target is asked for, the picture written, and the
 * outcome told when there is a message for it.
 */
#include "editor/ui/SaveWithDialogs.h"

namespace {

void Tell(Dialogs& dialogs, const SaveOutcome& outcome)
{
    if (const std::optional<MessageRequest> message = SaveOutcomeMessage(outcome))
        dialogs.message(*message);
}

} // namespace

std::optional<QString> SaveAsWithDialogs(Dialogs& dialogs, const Surface& picture, const QString& startPath)
{
    const std::optional<SaveAnswer> chosen = dialogs.saveFile(SaveAsDialogRequest(startPath));
    if (!chosen)
        return std::nullopt;
    const SaveAsResult result = SaveUnderName(picture, *chosen, [&dialogs] {
        return dialogs.message(DuplicateSaveQuestion()) == MsgAnswer::Ok;
    });
    // Comes before Tell, so a refused question ends without a message and looks to the caller like
    // a cancelled dialog.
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
