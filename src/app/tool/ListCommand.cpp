// list: the acceptable pictures of a folder, in the browser's order.
#include "app/tool/Commands.h"

#include "browser/FolderListing.h"

namespace {

std::optional<TypeFilter> FilterNamed(const QByteArray& name)
{
    if (name == "all")
        return TypeFilter::BmpAndPng;
    if (name == "bmp")
        return TypeFilter::Bmp;
    if (name == "png")
        return TypeFilter::Png;
    return std::nullopt;
}

} // namespace

int ListCommand(const Arguments& arguments, Console& console)
{
    const CommandLine line = Split(arguments, {{"type"}, {"null"}, {{"-0", "null"}}});
    if (!line.problem.isEmpty())
        return console.usage(line.problem);
    if (line.operands.size() != 1)
        return console.usage("list takes one folder");
    const auto type = line.options.find("type");
    const std::optional<TypeFilter> filter = type == line.options.end() ? TypeFilter::BmpAndPng : FilterNamed(type->second);
    if (!filter)
        return console.usage("--type must be all, bmp or png, not '" + type->second + "'");

    const QByteArray& folder = line.operands[0];
    if (const std::optional<QByteArray> problem = FolderProblem(folder))
        return console.failure(*problem);
    const char end = line.flags.count("null") ? '\0' : '\n';
    for (const QByteArray& name : ListFolderEntries(folder, *filter))
        console.print(name, end);
    return kExitSuccess;
}
