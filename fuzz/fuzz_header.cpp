// The header reading of every format on any first bytes: never reads past them nor past
// kHeaderBytes, and the header test accepts exactly 74 x 94.
#include "imaging/PictureFormat.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool SameHeader(const std::optional<PictureHeader>& a, const std::optional<PictureHeader>& b)
{
    if (!a || !b)
        return !a == !b;
    return a->width == b->width && a->height == b->height && a->bits == b->bits && a->colorType == b->colorType
           && a->marked == b->marked && a->oldBmpHeader == b->oldBmpHeader;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const PictureFormatRow& row : PictureFormats()) {
        const std::optional<PictureHeader> stated = row.headerOf(data, size);
        if (!SameHeader(stated, row.headerOf(data, std::min(size, kHeaderBytes))))
            std::abort();
        if (stated && PassesHeaderTest(*stated) && (stated->width != 74 || stated->height != 94))
            std::abort();
        if (stated)
            (void)TypeAndDepth(row.format, *stated);
    }
    return 0;
}
