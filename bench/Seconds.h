#pragma once
#include <chrono>

// The seconds from `since` to now, on the clock that never goes back.
inline double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The seconds `work` takes.
template <typename Work>
double SecondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return Seconds(start);
}
