/*
 * Counts the colours of all the pictures together, chooses one palette from them and maps each
 * picture onto it, or copies the pictures unchanged when N colours suffice.
 */
#include "SharedReduction.h"

#include "imaging/PaletteMapping.h"

SharedReduction ReduceTogether(const std::vector<Surface>& pictures, int16_t N, PaletteQuality quality)
{
    SharedColors colors;
    for (const Surface& picture : pictures)
        colors.add(picture);
    const bool fewColors = colors.colorCount() <= N;
    SharedReduction reduction{colors.palette(N, quality), {}};
    for (const Surface& picture : pictures)
        reduction.pictures.push_back(fewColors ? picture : MapOntoPalette(picture, reduction.palette));
    return reduction;
}
