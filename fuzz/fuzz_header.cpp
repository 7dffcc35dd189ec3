// The header test on any first bytes: never reads past them, and accepts exactly 74 x 94.
#include "browser/PictureHeader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const PictureFormat format : {PictureFormat::Bmp, PictureFormat::Png}) {
        const std::optional<HeaderSize> stated = HeaderSizeOf(data, size, format);
        const bool passes = HeaderSays74x94(data, size, format);
        if (passes != (stated && stated->width == 74 && stated->height == 94))
            std::abort();
    }
    return 0;
}
