#include "platform/PngLibrary.h"

#include "platform/DecodeLimit.h"
#include "platform/PngEncoder.h"
#include "platform/ReplacingFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>


namespace PngLibrary {

namespace {

// True when the file is the PNG signature followed by whole chunks up to a whole IEND chunk.
// The decoder accepts a file cut inside its final chunk, and would hand back a picture from
// it; a truncated file must not pass for a complete one.
bool hasEveryChunk(QFile& file)
{
    static const QByteArray signature(kPngSignature, kPngSignatureSize);
    static const QByteArray iend("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    if (file.read(8) != signature)
        return false;
    for (;;) {
        const qint64 start = file.pos();
        const QByteArray head = file.read(8);
        if (head.size() != 8)
            return false;
        if (head.mid(4) == "IEND") {
            file.seek(start);
            return file.read(12) == iend;
        }
        const quint32 length = qFromBigEndian<quint32>(head.constData());
        // Chunk data, then its 4-byte CRC, must lie inside the file.
        if (length > 0x7FFFFFFFu || start + 12 + qint64(length) > file.size() || !file.seek(start + 12 + qint64(length)))
            return false;
    }
}

} // namespace

int16_t DCReadPNG(const QString& path, Surface& target)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return kPngMissing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kPngUnreadable;
    if (!hasEveryChunk(file) || !file.seek(0))
        return kPngBadData;
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    if (!WithinDecodeLimit(reader.size()))
        return kPngBadData;
    QImage image = reader.read();
    if (image.isNull())
        return kPngBadData;
    image.setDevicePixelRatio(1); // one file pixel per surface pixel
    if (target.isNull())
        target.reset(image.width(), image.height(), kWhite);
    // Transparent pixels show what the surface held before, as drawing onto a device context does.
    QImage canvas = target.image();
    {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    target.assign(canvas);
    return kPngOk;
}

QByteArray PngFileBytes(const Surface& source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    return SmallestPngFile(source.image().copy(0, 0, width, height).convertToFormat(QImage::Format_RGB32));
}

bool DCSavetoPNG(const Surface& source, int width, int height, const QString& path, uint8_t, ReplacingFileGroup* group)
{
    // Encoded in memory first (a few kilobytes): a failing disk then meets the replacing writer,
    // not the encoder.
    const QByteArray bytes = PngFileBytes(source, width, height);
    if (bytes.isEmpty()) {
        errno = EINVAL;
        return false;
    }
    return WriteWholeFile(path, bytes, group);
}

} // namespace PngLibrary
