#include "browser/myModule.h"

#include "browser/BmpPicture.h"
#include "browser/PictureHeader.h"
#include "platform/PictureFormat.h"
#include "platform/PngLibrary.h"
#include "shell/Get_Extention.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Enough for any picture within the decode limit, in any depth or RLE form; a larger file is read
// no further.
constexpr qint64 kMostBmpBytes = 1024 * 1024;

} // namespace

bool CheckPictureSize(const QString& path, const QString& ext)
{
    const std::optional<PictureFormat> format = PictureFormatOf(ext);
    return format && CheckPictureSize(HeaderFile(path), *format);
}

bool CheckPngSize(const QString& path)
{
    return CheckPictureSize(HeaderFile(path), PictureFormat::Png);
}

QString DescribeBmpFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    return DescribeBmpShortfall(file.read(kMostBmpBytes));
}

bool LoadBmpToBox(Surface& box, const QString& path)
{
    // Only a regular file is opened: a FIFO or device named .bmp would block or never end.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // The BMP reader alone: a file of another format under a .bmp name is not a picture here.
    const QImage image = ReadBmpPicture(file.read(kMostBmpBytes));
    if (image.isNull())
        return false;
    const Surface picture = Surface::fromImage(image);
    box.bitBlt(0, 0, picture.width(), picture.height(), &picture, 0, 0, Rop::SrcCopy);
    box.markNewContent();
    return true;
}

bool LoadPngToBox(Surface& box, const QString& path)
{
    if (!HasPngSignature(HeaderFile(path)))
        return false;
    // The library draws into the box at its size: a picture of another size is clipped, as a BMP is.
    const bool decoded = PngLibrary::DCReadPNG(path, box) == PngLibrary::kPngOk;
    box.markNewContent();
    return decoded;
}

void ClearBox(Surface& box)
{
    box.reset(box.width(), box.height(), kWhite);
}

bool LoadPictureToBox(Surface& box, const QString& path)
{
    const std::optional<PictureFormat> format = PictureFormatOf(GetExtention(path));
    if (!format)
        return false;
    return *format == PictureFormat::Bmp ? LoadBmpToBox(box, path) : LoadPngToBox(box, path);
}
