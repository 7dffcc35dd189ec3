#include "platform/ui/TerminateSignal.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <csignal>

namespace {

struct SignalCase {
    int number;
    const char* name;
};
constexpr SignalCase kSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}};

std::atomic<int> g_caught{0};
void NoteSignal(int number)
{
    g_caught = number;
}

// Puts a handler of the test's own in place for the life of the object, and what was there back.
class OwnHandler {
public:
    explicit OwnHandler(int number) : m_number(number)
    {
        struct sigaction action {};
        action.sa_handler = NoteSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(number, &action, &m_before);
    }
    ~OwnHandler() { ::sigaction(m_number, &m_before, nullptr); }
    OwnHandler(const OwnHandler&) = delete;
    OwnHandler& operator=(const OwnHandler&) = delete;

private:
    int m_number;
    struct sigaction m_before {};
};

} // namespace

// The end of a session (SIGTERM) and Ctrl+C in a terminal (SIGINT) end the event loop in order:
// exec returns, with success, and what comes after it (the settings kept) runs.
TEST(TerminateSignal, EachEndsTheEventLoopInOrder)
{
    for (const SignalCase& signal : kSignals) {
        const OwnHandler fallback(signal.number); // should the watch not take it, the test goes on
        g_caught = 0;
        int status = -1;
        {
            const TerminateSignalWatch watch;
            QTimer::singleShot(0, [&signal] { ::raise(signal.number); });
            QTimer guard; // the loop did not end
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(2); });
            guard.start(10000);
            status = QCoreApplication::exec();
        }
        EXPECT_EQ(status, 0) << signal.name;
        EXPECT_EQ(g_caught, 0) << signal.name << " went past the watch";
    }
}

// Once the watch is gone (the program closing), each signal does again what it did before it:
// a second SIGTERM during a long close is not swallowed.
TEST(TerminateSignal, EachDoesWhatItDidBeforeOnceTheWatchIsGone)
{
    for (const SignalCase& signal : kSignals) {
        const OwnHandler before(signal.number);
        { const TerminateSignalWatch watch; }
        g_caught = 0;
        ::raise(signal.number);
        EXPECT_EQ(g_caught, signal.number) << signal.name;
    }
}
