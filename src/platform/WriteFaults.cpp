/*
 * Keeps one global pointer for each kind of test seam, which the seam's constructor sets and its
 * destructor clears. InjectedFailure, InjectedWait and Now load the pointer once and act on that
 * copy, so the seam must outlive the calls that use it.
 */
#include "platform/WriteFaults.h"

#include <cerrno>

namespace {

// The installed seams: the one place the writes find them.
std::atomic<InjectedWriteFault*> g_fault{nullptr};
std::atomic<InjectedSlowWrite*> g_slowWrite{nullptr};
std::atomic<InjectedClock*> g_clock{nullptr};

} // namespace

InjectedWriteFault::InjectedWriteFault(WriteStep step, int passing, int error)
    : m_step(step), m_error(error), m_passing(passing)
{
    g_fault = this;
}

InjectedWriteFault::~InjectedWriteFault()
{
    g_fault = nullptr;
}

bool InjectedWriteFault::fails(WriteStep step)
{
    if (step != m_step)
        return false;
    // A failed exchange reloads passing, so two threads cannot use up the same pass. With
    // m_passing at 2, two matching calls pass and the third and later ones fail.
    for (int passing = m_passing; passing > 0;)
        if (m_passing.compare_exchange_weak(passing, passing - 1))
            return false;
    return true;
}

InjectedSlowWrite::InjectedSlowWrite(std::function<void()> wait) : m_wait(std::move(wait))
{
    g_slowWrite = this;
}

InjectedSlowWrite::~InjectedSlowWrite()
{
    g_slowWrite = nullptr;
}

InjectedClock::InjectedClock(time_t now) : m_now(now)
{
    g_clock = this;
}

InjectedClock::~InjectedClock()
{
    g_clock = nullptr;
}

bool InjectedFailure(WriteStep step)
{
    InjectedWriteFault* fault = g_fault;
    if (!fault || !fault->fails(step))
        return false;
    errno = fault->error();
    return true;
}

void InjectedWait()
{
    if (const InjectedSlowWrite* slow = g_slowWrite)
        slow->wait();
}

time_t Now()
{
    const InjectedClock* clock = g_clock;
    return clock ? clock->now() : std::time(nullptr);
}
