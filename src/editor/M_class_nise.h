#pragma once
#include "imaging/RGB_HSL.h"

#include <cstdint>

// The one-slot mailbox that carries a hue picked on the canvas over to the colour field.
// A post overwrites a full slot; a take empties it.
void MailboxClear();
void MailboxPost(const HSLColor& source);
// Copies the slot into destination and empties it when it is full; otherwise leaves destination alone.
void MailboxTake(HSLColor& destination);
