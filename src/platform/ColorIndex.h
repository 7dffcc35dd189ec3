#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Numbers the distinct 24-bit colours of a picture in order of first appearance, finding a colour's
// number in constant time (open addressing), so a scan over every pixel stays linear.
class ColorIndex {
public:
    // Room for up to `capacity` distinct colours.
    explicit ColorIndex(int capacity);

    // The colour's number, or -1 when it has none yet.
    int find(uint32_t color) const;
    // Gives the colour (which has no number yet) the next number and returns it.
    int insert(uint32_t color);

    int size() const { return int(m_colors.size()); }
    uint32_t color(int number) const { return m_colors[number]; }

private:
    void makeSlots(size_t colors);
    size_t slotOf(uint32_t color) const;

    std::vector<int32_t> m_slots; // number + 1 of the colour in the slot, 0 for an empty slot
    std::vector<uint32_t> m_colors;
    uint32_t m_mask = 0;
};
