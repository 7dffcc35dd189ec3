/*
 * Reads an image strictly as PNG; a failed read gives a null image.
 */
#include "platform/ui/PngFile.h"

#include <QImageReader>

QImage ReadPngFile(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
