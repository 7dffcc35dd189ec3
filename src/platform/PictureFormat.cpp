/*
 * Matches two exact spellings per format, so mixed case such as "Bmp" or a leading dot gives none.
 */
#include "platform/PictureFormat.h"

std::optional<PictureFormat> PictureFormatOf(const QString& extension)
{
    if (extension == QLatin1String("BMP") || extension == QLatin1String("bmp"))
        return PictureFormat::Bmp;
    if (extension == QLatin1String("PNG") || extension == QLatin1String("png"))
        return PictureFormat::Png;
    return std::nullopt;
}
