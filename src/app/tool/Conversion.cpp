#include "app/tool/Conversion.h"

#include "imaging/SaveCommands.h"
#include "imaging/BitmapOp.h"
#include "platform/PictureSize.h"
#include "shell/Get_Extention.h"

#include <QFileInfo>
#include <QImageReader>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Text(const QString& text)
{
    return text.toUtf8();
}

} // namespace

std::optional<Surface> ReadPicture(BytePath& path, QByteArray& problem)
{
    const QString readable = path.readable();
    if (readable.isEmpty() || !QFileInfo(readable).isFile()) {
        problem = path.bytes() + ": no such file";
        return std::nullopt;
    }
    const std::optional<PictureFormat> format = PictureFormatOf(GetExtention(path.nameText()));
    if (!format) {
        problem = path.bytes() + ": not a .bmp or .png file";
        return std::nullopt;
    }
    QImageReader reader(readable, *format == PictureFormat::Bmp ? "bmp" : "png");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid()) {
        problem = path.bytes() + ": not a readable picture";
        return std::nullopt;
    }
    if (size != QSize(kPictureWidth, kPictureHeight)) {
        problem = path.bytes()
                  + Text(QStringLiteral(": the picture is %1 x %2 pixels; only 74 x 94 pictures are accepted")
                             .arg(size.width())
                             .arg(size.height()));
        return std::nullopt;
    }
    Surface box(kPictureWidth, kPictureHeight);
    const bool drawn = FormatRow(*format).loadToBox(box, readable);
    if (!drawn) {
        problem = path.bytes() + ": the picture is damaged and cannot be read";
        return std::nullopt;
    }
    return box;
}

QByteArray Describe(SavedAs kind, const Surface& picture)
{
    switch (kind) {
    case SavedAs::Bmp256: return "8-bit BMP, " + QByteArray::number(DistinctColorCount(picture)) + " colours";
    case SavedAs::FullColorBmp: return "24-bit BMP";
    case SavedAs::Png: return "PNG";
    case SavedAs::Nothing: break;
    }
    return "nothing";
}

Converted ConvertOne(BytePath& in, BytePath& out, PictureFormat format, const ConvertOptions& options)
{
    Converted result;
    if (const std::optional<PictureFormat> inFormat = PictureFormatOf(GetExtention(in.nameText())))
        if (const QString note = FormatRow(*inFormat).shortfall(in.readable()); !note.isEmpty())
            result.note = in.bytes() + ": " + Text(note);
    std::optional<Surface> picture = ReadPicture(in, result.said);
    if (!picture)
        return result;
    if (options.colors)
        ReduceColors(*picture, *picture, kPictureWidth, kPictureHeight, *options.colors);
    result.picture = *picture;
    if (options.dryRun) {
        result.kind = SaveKindOf(*picture, format);
        result.ok = true;
        return result;
    }
    const QString target = out.writable();
    if (target.isEmpty()) {
        result.said = out.bytes() + ": the file cannot be written there";
        return result;
    }
    const SaveOutcome outcome = SavePictureAs(*picture, target, format);
    if (outcome.savedAs == SavedAs::Nothing) {
        out.abandonWrite();
        result.said = out.bytes() + ": " + (outcome.failure ? Text(WriteFailureText(*outcome.failure)) : QByteArray("not written"));
        return result;
    }
    if (!out.finishWrite()) {
        result.said = out.bytes() + ": the new file could not be put in place";
        return result;
    }
    result.ok = true;
    result.kind = outcome.savedAs;
    result.said = Text(SaveOutcomeMessage(outcome)->text); // as the editor confirms it
    return result;
}

std::optional<QByteArray> FolderProblem(const QByteArray& folder)
{
    if (!IsFolder(folder))
        return folder + ": no such folder";
    if (::access(folder.constData(), R_OK | X_OK) != 0)
        return folder + ": the folder cannot be read";
    return std::nullopt;
}

bool IsFolder(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QByteArray InFolder(const QByteArray& folder, const QByteArray& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}
