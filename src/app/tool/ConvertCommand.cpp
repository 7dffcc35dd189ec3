// convert: its options, and the choice between one picture and a folder.
#include "app/tool/Commands.h"

#include <limits>

namespace {

std::optional<int16_t> ColorCount(const QByteArray& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(n);
}

} // namespace

int ConvertCommand(const Arguments& arguments, Console& console)
{
    const CommandLine line = Split(arguments, {{"colors", "to"}, {"dry-run"}, {}});
    if (!line.problem.isEmpty())
        return console.usage(line.problem);
    if (line.operands.size() != 2)
        return console.usage("convert takes an input and an output (two files or two folders)");
    ConvertOptions options;
    options.dryRun = line.flags.count("dry-run") != 0;
    if (const auto option = line.options.find("colors"); option != line.options.end()) {
        options.colors = ColorCount(option->second);
        if (!options.colors)
            return console.usage("--colors must be a whole number from -32768 to 32767, not '" + option->second + "'");
    }
    // Two folders (or a folder to write into): the batch.
    const bool folders = IsFolder(line.operands[0]) || IsFolder(line.operands[1]);
    if (const auto option = line.options.find("to"); option != line.options.end()) {
        options.to = option->second == "bmp" ? std::optional(PictureFormat::Bmp)
                     : option->second == "png" ? std::optional(PictureFormat::Png)
                                               : std::nullopt;
        if (!options.to)
            return console.usage("--to must be bmp or png, not '" + option->second + "'");
        if (!folders)
            return console.usage("--to is for converting a folder; a single output is named with its extension");
    }
    return folders ? ConvertFolder(line.operands[0], line.operands[1], options, console)
                   : ConvertFile(line.operands[0], line.operands[1], options, console);
}
