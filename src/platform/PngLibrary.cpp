#include "platform/PngLibrary.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

namespace PngLibrary {

int16_t DCReadPNG(const QString& path, Surface& target)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return kPngMissing;
    QImageReader reader(path, "png");
    QImage image = reader.read();
    if (image.isNull())
        return reader.error() == QImageReader::FileNotFoundError ? kPngUnreadable : kPngBadData;
    // Transparent pixels show what the box held before, as drawing onto a device context does.
    QImage canvas = target.image();
    {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, image);
    }
    target.assign(canvas);
    return kPngOk;
}

bool DCSavetoPNG(const Surface& source, int width, int height, const QString& path, uint8_t)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QImage pixels = source.image().copy(0, 0, width, height).convertToFormat(QImage::Format_RGB888);
    if (!pixels.save(&file, "PNG"))
        return false;
    return file.commit();
}

} // namespace PngLibrary
