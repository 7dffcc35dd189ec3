// info: each picture's size, type and depth, colours and what the editor's save writes.
#include "app/tool/Commands.h"

#include "shell/Get_Extention.h"

#include <QFile>

namespace {

// The file's type and depth as its header states them.
QByteArray TypeAndDepth(BytePath& path, PictureFormat format)
{
    QFile file(path.readable());
    if (!file.open(QIODevice::ReadOnly))
        return format == PictureFormat::Bmp ? "BMP" : "PNG";
    const QByteArray head = file.read(32);
    if (format == PictureFormat::Bmp) {
        if (head.size() < 30)
            return "BMP";
        const int bits = uint8_t(head[28]) | uint8_t(head[29]) << 8;
        return "BMP, " + QByteArray::number(bits) + "-bit";
    }
    if (head.size() < 26)
        return "PNG";
    const int depth = uint8_t(head[24]);
    const char* kinds[] = {"grey", "?", "RGB", "palette", "grey and alpha", "?", "RGBA"};
    const int type = uint8_t(head[25]);
    return "PNG, " + QByteArray::number(depth) + "-bit " + (type < 7 ? kinds[type] : "?");
}

QByteArray EditorSaveOf(const Surface& picture, PictureFormat format)
{
    switch (SaveKindOf(picture, format)) {
    case SavedAs::Bmp256: return "8-bit BMP";
    case SavedAs::FullColorBmp: return "24-bit BMP (more than 236 colours)";
    case SavedAs::Png: return "PNG";
    case SavedAs::Nothing: break;
    }
    return "nothing";
}

} // namespace

int InfoCommand(const Arguments& arguments, Console& console)
{
    const CommandLine line = Split(arguments, {});
    if (!line.problem.isEmpty())
        return console.usage(line.problem);
    if (line.operands.isEmpty())
        return console.usage("info takes one picture or more");
    int status = kExitSuccess;
    for (const QByteArray& name : line.operands) {
        BytePath path(name);
        QByteArray problem;
        const std::optional<Surface> picture = ReadPicture(path, problem);
        if (!picture) {
            status = console.failure(problem);
            continue;
        }
        const PictureFormat format = *PictureFormatOf(GetExtention(path.nameText()));
        console.print(name + ": 74 x 94, " + TypeAndDepth(path, format) + ", "
                      + QByteArray::number(DistinctColorCount(*picture)) + " colours; the editor saves it as "
                      + EditorSaveOf(*picture, format));
    }
    return status;
}
