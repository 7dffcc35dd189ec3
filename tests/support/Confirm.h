#pragma once
#include <functional>

// A confirmation that records how often it was asked and answers `answer`.
struct Confirm {
    bool answer;
    int asked = 0;
    std::function<bool()> fn()
    {
        return [this] {
            ++asked;
            return answer;
        };
    }
};
