#pragma once
#include "imaging/RGB_HSL.h"

#include <cstdint>

// The one-slot mailbox that carries a hue picked on the canvas over to the colour field.
// A post overwrites a full slot; a take empties it.
class M_class_nise {
public:
    void MailboxClear();
    void MailboxPost(const HSLColor& source);
    // Copies the slot into destination and empties it when it is full; otherwise leaves destination alone.
    void MailboxTake(HSLColor& destination);

private:
    HSLColor m_slot;
    int16_t m_fullFlag = 0; // -1 full, 0 empty
};
