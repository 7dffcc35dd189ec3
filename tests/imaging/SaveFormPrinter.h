#pragma once
#include "imaging/PictureFormat.h"

#include <ostream>

// How a failing test shows the form a save wrote: by its words ("8-bit BMP"), or "nothing".
inline void PrintTo(const SaveForm* form, std::ostream* os)
{
    *os << (form ? form->words : "nothing");
}
