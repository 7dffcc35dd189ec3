/*
 * Gets a picture of exactly the editor's size from the clipboard, either from a copied file or
 * from image data. The result holds the picture, or the size that did not fit, or neither when
 * there is nothing usable to report.
 */
#include "editor/ui/ClipboardPicture.h"

#include "imaging/PictureFormat.h"
#include "platform/CopiedFile.h"
#include "platform/PictureSize.h"
#include "platform/ui/SurfaceImage.h"

#include <QFile>
#include <QMimeData>
#include <QPainter>

#include <cstdlib>

namespace {

constexpr QSize kPictureSize(kPictureWidth, kPictureHeight);

ClipboardPicture PictureOfFile(const QString& path)
{
    const std::optional<PictureFormat> format = PictureFormatOfPath(path);
    if (!format)
        return {};
    const std::optional<PictureHeader> header = ReadPictureHeader(HeaderFile(path), *format);
    if (!header)
        return {};
    if (!PassesHeaderTest(*header)) {
        // A top-down BMP states its height as negative.
        const QSize stated(int(std::llabs(header->width)), int(std::llabs(header->height)));
        // A file can state the right size and still fail the header test; the size is then left
        // out, as it is not the reason.
        return {std::nullopt, stated == kPictureSize ? QSize() : stated};
    }
    Surface picture(kPictureWidth, kPictureHeight, kWhite);
    if (!FormatRow(*format).loadToBox(picture, path))
        return {};
    return {std::move(picture), {}};
}

ClipboardPicture PictureOfImage(const QImage& image)
{
    if (image.size() != kPictureSize)
        return {std::nullopt, image.size()};
    QImage pixels = image;
    // QPainter divides by this ratio, so at 2 the image would cover only 37 x 47 pixels.
    pixels.setDevicePixelRatio(1); // one clipboard pixel per picture pixel
    QImage onWhite(kPictureSize, QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    {
        // The block ends the painter before onWhite is read.
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, pixels);
    }
    return {SurfaceOf(onWhite), {}};
}

} // namespace

ClipboardPicture PictureOnClipboard(const QMimeData& data)
{
    // A copied file takes precedence, and if it cannot be loaded, the image data is not tried.
    const QString file = QFile::decodeName(FirstLocalFile(data));
    if (!file.isEmpty())
        return PictureOfFile(file);
    if (data.hasImage())
        return PictureOfImage(qvariant_cast<QImage>(data.imageData()));
    return {};
}
