#pragma once
#include "imaging/M_makehist.h"
#include "platform/Surface.h"

#include <cstdint>
#include <memory>
#include <vector>

// A palette colour as the reduction computes with it.
struct PaletteColor {
    int red = 0;
    int green = 0;
    int blue = 0;
};

PaletteColor ColorOf(const HistEntry& e);
uint32_t ElementOf(const PaletteColor& c); // 0x00RRGGBB
PaletteColor ColorOfElement(uint32_t element);

// The nearest slot of a palette to any colour, the lowest slot among equal distances: the slot
// that trying every slot in turn, keeping only a strictly smaller distance, ends with.
class NearestSlot {
public:
    explicit NearestSlot(const std::vector<PaletteColor>& palette);
    ~NearestSlot();
    int of(const PaletteColor& c) const;

private:
    struct Slots;
    std::unique_ptr<Slots> m_slots;
};

// The colour each distinct colour of the histogram (by first-appearance number) becomes: its
// nearest palette slot. With no slot to search (N <= 0) every colour keeps the first choice, slot
// 0, which is black. Box j holds slot j's colour, and each box's colours are mapped together.
std::vector<uint32_t> MappedColors(const Histogram& histogram, const std::vector<ColorBox>& boxes,
                                    const std::vector<PaletteColor>& palette, int N);

// The picture with every pixel the colour of its nearest palette slot (0x00RRGGBB elements), the
// lowest slot among equal distances, as ReduceColors maps.
Surface MapOntoPalette(const Surface& picture, const std::vector<uint32_t>& palette);

// A picture's distinct colours in order of first appearance, and each pixel's colour by its number
// there (the pixels laid out as ReadPixels gives them); nothing counted of an empty picture.
struct CountedPicture {
    explicit CountedPicture(const Surface& picture);
    int width = 0;
    int height = 0;
    Histogram histogram{0};
    std::vector<int32_t> entryOfPixel;
};

// MapOntoPalette of a picture already counted, onto a palette of one colour or more.
Surface MapOntoPalette(const CountedPicture& picture, const std::vector<uint32_t>& palette);
