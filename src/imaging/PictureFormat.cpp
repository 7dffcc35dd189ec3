#include "imaging/PictureFormat.h"

#include "imaging/SavePicture.h"
#include "platform/BmpPicture.h"
#include "platform/PngLibrary.h"
#include "shell/Get_Extention.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Enough for any BMP within the decode limit, in any depth or RLE form; a larger file is read no further.
constexpr qint64 kMostBmpBytes = 1024 * 1024;

// A regular file's first bytes; nothing for what is not one, since a FIFO or device named like a
// picture would block or never end.
std::optional<QByteArray> RegularFileBytes(const QString& path, qint64 most)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(most);
}

QByteArray BmpDepthWords(const PictureHeader& header)
{
    return header.bits == 0 ? QByteArray() : QByteArray::number(header.bits) + "-bit";
}

QByteArray PngDepthWords(const PictureHeader& header)
{
    if (header.colorType < 0)
        return {};
    static const char* const kKinds[] = {"grey", "?", "RGB", "palette", "grey and alpha", "?", "RGBA"};
    const char* kind = header.colorType < int(std::size(kKinds)) ? kKinds[header.colorType] : "?";
    return QByteArray::number(header.bits) + "-bit " + kind;
}

// The BMP reader alone: a file of another format under a .bmp name is not a picture here.
bool LoadBmpToBox(Surface& box, const QString& path)
{
    const std::optional<QByteArray> bytes = RegularFileBytes(path, kMostBmpBytes);
    if (!bytes)
        return false;
    const Surface picture = ReadBmpPicture(*bytes);
    if (picture.isNull())
        return false;
    box.bitBlt(0, 0, picture.width(), picture.height(), &picture, 0, 0, Rop::SrcCopy);
    box.markNewContent();
    return true;
}

// A file without the PNG signature leaves the box untouched; the library draws into the box at its
// size, so a picture of another size is clipped, as a BMP is.
bool LoadPngToBox(Surface& box, const QString& path)
{
    if (!HasPngSignature(HeaderFile(path)))
        return false;
    const bool decoded = PngLibrary::DCReadPNG(path, box) == PngLibrary::kPngOk;
    box.markNewContent();
    return decoded;
}

QString BmpShortfall(const QString& path)
{
    const std::optional<QByteArray> bytes = RegularFileBytes(path, kMostBmpBytes);
    return bytes ? DescribeBmpShortfall(*bytes) : QString();
}

// A PNG is whole or not decoded at all.
QString NoShortfall(const QString&)
{
    return {};
}

constexpr PictureFormatRow kFormats[] = {
    {PictureFormat::Bmp, "bmp", {"bmp", "BMP"}, "BMP", "BM",
     "an 8-bit BMP when it has at most 236 colours, otherwise as a 24-bit BMP",
     QT_TRANSLATE_NOOP("PictureFormat", "DIBビットマップ (*.bmp)|*.bmp"), BmpHeaderOf, BmpDepthWords, LoadBmpToBox,
     BmpShortfall, SaveAsBmp, BmpSaveKind},
    {PictureFormat::Png, "png", {"png", "PNG"}, "PNG", {PngLibrary::kPngSignature, PngLibrary::kPngSignatureSize},
     "a PNG", QT_TRANSLATE_NOOP("PictureFormat", "png (*.png)|*.png"), PngHeaderOf, PngDepthWords, LoadPngToBox,
     NoShortfall, SaveAsPng, PngSaveKind},
};

} // namespace

std::span<const PictureFormatRow> PictureFormats()
{
    return kFormats;
}

const PictureFormatRow& FormatRow(PictureFormat format)
{
    return *std::find_if(std::begin(kFormats), std::end(kFormats),
                         [format](const PictureFormatRow& row) { return row.format == format; });
}

std::optional<PictureFormat> PictureFormatOf(QAnyStringView extension)
{
    for (const PictureFormatRow& row : PictureFormats())
        for (const char* named : row.extensions)
            if (QAnyStringView::compare(extension, QLatin1StringView(named)) == 0)
                return row.format;
    return std::nullopt;
}

std::optional<PictureFormat> PictureFormatOfPath(const QString& path)
{
    return PictureFormatOf(GetExtention(path));
}

std::optional<PictureFormat> PictureFormatNamed(const QByteArray& name)
{
    for (const PictureFormatRow& row : PictureFormats())
        if (name == row.name)
            return row.format;
    return std::nullopt;
}

std::optional<PictureHeader> ReadPictureHeader(const HeaderFile& file, PictureFormat format)
{
    std::array<uint8_t, kHeaderBytes> b{};
    const size_t count = file.readStart(b.data(), b.size());
    return FormatRow(format).headerOf(b.data(), count);
}

bool CheckPictureSize(const HeaderFile& file, PictureFormat format)
{
    const std::optional<PictureHeader> header = ReadPictureHeader(file, format);
    return header && PassesHeaderTest(*header);
}

QByteArray TypeAndDepth(PictureFormat format, const PictureHeader& header)
{
    const PictureFormatRow& row = FormatRow(format);
    const QByteArray depth = row.depthWords(header);
    return depth.isEmpty() ? QByteArray(row.typeName) : row.typeName + QByteArray(", ") + depth;
}

bool LoadPictureToBox(Surface& box, BytePath& path)
{
    const std::optional<PictureFormat> format = PictureFormatOfPath(path.nameText());
    return format && FormatRow(*format).loadToBox(box, path.readable());
}

QString DialogFilterText(const PictureFormatRow& row)
{
    return QCoreApplication::translate("PictureFormat", row.dialogFilter);
}

QString SaveDialogFilter()
{
    QStringList types;
    for (const PictureFormatRow& row : PictureFormats())
        types.append(DialogFilterText(row));
    return types.join(QLatin1Char('|'));
}

int SaveDialogType(PictureFormat format)
{
    return int(&FormatRow(format) - kFormats) + 1;
}

PictureFormat FormatOfSaveDialogType(int type, std::span<const PictureFormatRow> formats)
{
    const bool listed = type >= 1 && type <= int(formats.size());
    return listed ? formats[size_t(type - 1)].format : kUnlistedDialogTypeFormat;
}
