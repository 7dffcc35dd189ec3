#include "editor/M_class_nise.h"

namespace {

HSLColor slot;
int16_t fullFlag = 0; // -1 full, 0 empty

} // namespace

void MailboxClear()
{
    fullFlag = 0;
}

void MailboxPost(const HSLColor& source)
{
    slot = source;
    fullFlag = -1;
}

void MailboxTake(HSLColor& destination)
{
    if (fullFlag == -1) {
        destination = slot;
        fullFlag = 0;
    }
}
