#pragma once
#include <chrono>

// The seconds from `since` to now, on the clock that never goes back.
inline double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}
