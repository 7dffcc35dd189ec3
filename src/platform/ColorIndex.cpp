/*
 * Colours are kept in number order, and a power-of-two slot table, probed linearly, leads from a
 * colour to its number. Finding and inserting share one probe, which ends because at least half
 * the slots stay empty.
 */
#include "platform/ColorIndex.h"

#include <algorithm>

ColorIndex::ColorIndex(int capacity)
{
    m_colors.reserve(size_t(std::max(capacity, 0)));
    makeSlots(size_t(std::max(capacity, 0)));
}

// Keeps the table at most half full, so probe runs stay short.
void ColorIndex::makeSlots(size_t colors)
{
    size_t slots = 16;
    while (slots < colors * 2)
        slots *= 2;
    m_slots.assign(slots, 0);
    m_mask = uint32_t(slots - 1);
    for (size_t number = 0; number < m_colors.size(); ++number)
        m_slots[slotOf(m_colors[number])] = int32_t(number + 1);
}

size_t ColorIndex::slotOf(uint32_t color) const
{
    size_t slot = (color * 0x9E3779B1u) >> 8 & m_mask;
    while (m_slots[slot] != 0 && m_colors[size_t(m_slots[slot] - 1)] != color)
        slot = (slot + 1) & m_mask;
    return slot;
}

int ColorIndex::find(uint32_t color) const
{
    return m_slots[slotOf(color)] - 1;
}

int ColorIndex::insert(uint32_t color)
{
    // The ninth colour makes 18 > 16, so the table is rebuilt with 32 slots before it is added.
    if ((m_colors.size() + 1) * 2 > m_slots.size())
        makeSlots(m_colors.size() + 1);
    m_colors.push_back(color);
    m_slots[slotOf(color)] = int32_t(m_colors.size());
    return int(m_colors.size()) - 1;
}
