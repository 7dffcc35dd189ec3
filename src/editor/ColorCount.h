#pragma once
#include <QString>

#include <cstdint>
#include <optional>

// The colour count of the reduction's count box: the text read as a number (blanks around it
// allowed) and rounded to the nearest integer, halves to the even neighbour. None when the text is
// no finite number or rounds outside -32768..32767; the box then shows kDefaultColorCount.
std::optional<int16_t> ReadColorCount(const QString& text);

inline constexpr int16_t kDefaultColorCount = 256;
