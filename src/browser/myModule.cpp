#include "browser/myModule.h"

#include "companion/APIravlo.h"
#include "imaging/PictureFormat.h"

void ClearBox(Surface& box)
{
    box.reset(box.width(), box.height(), kWhite);
}

bool DrawThumbnail(Surface& box, const QString& path, ColorRef back, int mode)
{
    ClearBox(box);
    if (!LoadPictureToBox(box, path))
        return false;
    APIravlo::E_SETBACKCOLOR(box, back, int16_t(mode));
    return true;
}
