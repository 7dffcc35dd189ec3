#pragma once
#include <functional>

// Runs `close` in the event loop when the process is asked to end (SIGTERM, as at the end of a
// desktop session, or SIGINT from a terminal), so that the windows close as their close boxes
// close them and what closing keeps (the settings) is kept. Call once, after the application
// object exists.
void CloseOnTerminateSignal(std::function<void()> close);
