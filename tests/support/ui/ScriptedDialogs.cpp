/*
 * Answers dialogs without showing them. Each call first records its request, then takes the oldest
 * answer from its own queue, or a fallback once that queue is empty, so answers must be queued in
 * the order the dialogs will open.
 */
#include "ScriptedDialogs.h"

namespace {

MsgAnswer firstButton(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::RetryCancel: return MsgAnswer::Retry;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    default: return MsgAnswer::Ok;
    }
}

template <class T> T next(std::deque<T>& queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T answer = queue.front();
    queue.pop_front();
    return answer;
}

} // namespace

MsgAnswer ScriptedDialogs::message(const MessageRequest& request)
{
    messages.push_back(request);
    // Runs before the answer is taken, so the callback can still queue one for this message.
    if (whileMessageOpen)
        whileMessageOpen(request);
    return next(messageAnswers, firstButton(request.buttons));
}

std::optional<SaveAnswer> ScriptedDialogs::saveFile(const SaveRequest& request)
{
    saveRequests.push_back(request);
    return next(saveAnswers, std::optional<SaveAnswer>{});
}

std::optional<ColorRef> ScriptedDialogs::chooseColor(ColorRef initial)
{
    colorRequests.push_back(initial);
    return next(colorAnswers, std::optional<ColorRef>{});
}

