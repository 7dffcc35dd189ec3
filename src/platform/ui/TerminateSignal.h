#pragma once
#include <csignal>
#include <memory>

class QSocketNotifier;

// While this lives, a SIGTERM (the end of a desktop session) or a SIGINT (Ctrl+C in a terminal)
// ends every event loop the next time one runs: an open dialog or message returns as cancelled,
// the command that opened it finishes, and QCoreApplication::exec returns. A write in progress is
// therefore complete before anything else happens (the signal is only noted while it runs). What
// closing keeps (the settings) is the caller's, once exec has returned. One at a time; make it
// after the application object.
class TerminateSignalWatch {
public:
    TerminateSignalWatch();
    ~TerminateSignalWatch();
    TerminateSignalWatch(const TerminateSignalWatch&) = delete;
    TerminateSignalWatch& operator=(const TerminateSignalWatch&) = delete;

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previousTerm {};
    struct sigaction m_previousInt {};
};
