/*
 * Prepares a thumbnail box in a fixed order: blank it, load the picture, then recolour its
 * background, which a failed load skips.
 */
#include "browser/myModule.h"

#include "imaging/PictureFormat.h"

void ClearBox(Surface& box)
{
    box.reset(box.width(), box.height(), kWhite);
}

bool DrawThumbnail(APIravlo& library, Surface& box, BytePath& path, ColorRef back, int mode)
{
    ClearBox(box);
    if (!LoadPictureToBox(box, path))
        return false;
    library.E_SETBACKCOLOR(box, back, int16_t(mode));
    return true;
}
