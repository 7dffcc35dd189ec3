/*
 * Numbers colours in order of insertion and finds them again through an open-addressing hash
 * table. A slot holds the number plus 1, so 0 marks a free one.
 */
#include "imaging/ColorIndex.h"

#include <algorithm>

ColorIndex::ColorIndex(int capacity)
{
    m_colours.reserve(size_t(std::max(capacity, 0)));
    makeSlots(size_t(std::max(capacity, 0)));
}

// Keeps the table at most half full, so probe runs stay short.
void ColorIndex::makeSlots(size_t colours)
{
    size_t slots = 16;
    // A power of two lets m_mask wrap slot numbers; 100 colours give 256 slots.
    while (slots < colours * 2)
        slots *= 2;
    m_slots.assign(slots, 0);
    m_mask = uint32_t(slots - 1);
    for (size_t number = 0; number < m_colours.size(); ++number)
        m_slots[slotOf(m_colours[number])] = int32_t(number + 1);
}

size_t ColorIndex::slotOf(uint32_t colour) const
{
    size_t slot = (colour * 0x9E3779B1u) >> 8 & m_mask;
    // Stops at the colour or at a free slot, which a half-empty table has.
    while (m_slots[slot] != 0 && m_colours[size_t(m_slots[slot] - 1)] != colour)
        slot = (slot + 1) & m_mask;
    return slot;
}

int ColorIndex::find(uint32_t colour) const
{
    return m_slots[slotOf(colour)] - 1;
}

// The colour must be new: a repeat would be appended again and take over the slot.
int ColorIndex::insert(uint32_t colour)
{
    if ((m_colours.size() + 1) * 2 > m_slots.size())
        makeSlots(m_colours.size() + 1);
    m_colours.push_back(colour);
    m_slots[slotOf(colour)] = int32_t(m_colours.size());
    return int(m_colours.size()) - 1;
}
