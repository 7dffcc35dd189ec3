#pragma once
#include "companion/APIravlo.h"
#include "editor/M_class_nise.h"
#include "imaging/RGB_HSL.h"

// What the editor keeps from one call to the next: the companion library's state (the undo picture
// and the background records), the hue mailbox, and the hue the colour field is drawn from. The
// application keeps one for as long as it runs, since the field's hue carries over from one
// opening of the editor to the next; each opening's session works on it, and a test makes its own.
struct EditorMemory {
    APIravlo library;
    M_class_nise mailbox;
    // The hue from which the colour field is drawn: hue 0 (red) when the program starts.
    HSLColor FieldHsl{0, 0, 0};
};
