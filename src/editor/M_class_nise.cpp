/*
 * Holds one colour and a flag that lets each post be taken at most once.
 */
#include "editor/M_class_nise.h"

void M_class_nise::MailboxClear()
{
    m_fullFlag = 0;
}

void M_class_nise::MailboxPost(const HSLColor& source)
{
    m_slot = source;
    m_fullFlag = -1;
}

void M_class_nise::MailboxTake(HSLColor& destination)
{
    if (m_fullFlag == -1) {
        destination = m_slot;
        m_fullFlag = 0;
    }
}
