/*
 * Turns surfaces into RGB32 images and back; ImageOf copies what ImageView only borrows, so a null
 * surface gives a null image from both.
 */
#include "platform/ui/SurfaceImage.h"

QImage ImageView(const Surface& surface)
{
    if (surface.isNull())
        return {};
    return QImage(reinterpret_cast<const uchar*>(surface.scanLine(0)), surface.width(), surface.height(),
                  qsizetype(surface.width()) * 4, QImage::Format_RGB32);
}

QImage ImageOf(const Surface& surface)
{
    return ImageView(surface).copy();
}

Surface SurfaceOf(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Surface surface(rgb.width(), rgb.height());
    // The top byte is forced to 0xFF whatever the image holds there: 0x00123456 becomes
    // 0xFF123456.
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            surface.scanLine(y)[x] = 0xFF000000u | reinterpret_cast<const uint32_t*>(rgb.constScanLine(y))[x];
    return surface;
}
