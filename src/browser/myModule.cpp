#include "browser/myModule.h"

void ClearBox(Surface& box)
{
    box.reset(box.width(), box.height(), kWhite);
}
