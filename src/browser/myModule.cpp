#include "browser/myModule.h"

#include "browser/PictureHeader.h"
#include "platform/PngLibrary.h"
#include "shell/Get_Extention.h"

#include <QImageReader>

bool CheckPictureSize(const QString& path, const QString& ext)
{
    switch (PictureKindOf(ext)) {
    case PictureKind::Bmp: return BmpHeaderSays74x94(HeaderFile(path));
    case PictureKind::Png: return CheckPngSize(path);
    case PictureKind::None: break;
    }
    return false;
}

bool CheckPngSize(const QString& path)
{
    return PngHeaderSays74x94(HeaderFile(path));
}

bool LoadBmpToBox(Surface& box, const QString& path)
{
    if (!HeaderFile(path).isOpen())
        return false;
    // The BMP reader alone: a file of another format under a .bmp name is not a picture here.
    QImageReader reader(path, "bmp");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    const Surface picture = Surface::fromImage(image);
    box.bitBlt(0, 0, picture.width(), picture.height(), &picture, 0, 0, Rop::SrcCopy);
    box.backgroundMap().reset();
    return true;
}

bool LoadPngToBox(Surface& box, const QString& path)
{
    if (!HasPngSignature(HeaderFile(path)))
        return false;
    // The library draws into the box at its size: a picture of another size is clipped, as a BMP is.
    const bool decoded = PngLibrary::DCReadPNG(path, box) == PngLibrary::kPngOk;
    box.backgroundMap().reset();
    return decoded;
}

void ClearBox(Surface& box)
{
    box.reset(box.width(), box.height(), kWhite);
}

bool LoadPictureToBox(Surface& box, const QString& path)
{
    switch (PictureKindOf(GetExtention(path))) {
    case PictureKind::Bmp: return LoadBmpToBox(box, path);
    case PictureKind::Png: return LoadPngToBox(box, path);
    case PictureKind::None: break;
    }
    return false;
}
