#pragma once
#include "platform/Dialogs.h"

#include <deque>
#include <functional>
#include <vector>

// Dialogs that answer from a script and remember what was asked. An unscripted message is answered
// with its first button (Ok, Retry or Yes); an unscripted save or colour dialog is cancelled.
class ScriptedDialogs : public Dialogs {
public:
    MsgAnswer message(const MessageRequest& request) override;
    std::optional<SaveAnswer> saveFile(const SaveRequest& request) override;
    std::optional<ColorRef> chooseColor(ColorRef initial) override;

    std::deque<MsgAnswer> messageAnswers;
    std::deque<std::optional<SaveAnswer>> saveAnswers;
    std::deque<std::optional<ColorRef>> colorAnswers;
    // Runs while each message is open, before it is answered: where a modal box runs its own loop.
    std::function<void(const MessageRequest&)> whileMessageOpen;

    std::vector<MessageRequest> messages;
    std::vector<SaveRequest> saveRequests;
    std::vector<ColorRef> colorRequests;
};
