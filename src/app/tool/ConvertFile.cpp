// convert IN OUT: one picture.
#include "app/tool/Commands.h"

#include "shell/Get_Extention.h"

int ConvertFile(const QByteArray& inPath, const QByteArray& outPath, const ConvertOptions& options, Console& console)
{
    BytePath in(inPath);
    BytePath out(outPath);
    const std::optional<PictureFormat> format = PictureFormatOf(GetExtention(out.nameText()));
    if (!format)
        return console.usage(outPath + ": the output must end in .bmp, .BMP, .png or .PNG");
    const Converted converted = ConvertOne(in, out, *format, options);
    if (!converted.note.isEmpty())
        console.problem(converted.note);
    if (!converted.ok)
        return console.failure(converted.said);
    console.print(outPath + ": " + (options.dryRun ? Describe(converted.kind, converted.picture) : converted.said));
    return kExitSuccess;
}
