// list: the acceptable pictures of a folder, in the browser's order.
#include "app/tool/Commands.h"

#include "app/tool/FormatWords.h"
#include "browser/FolderListing.h"
#include "imaging/PictureFormat.h"

namespace {

// In each row the character is the short form: 0 means none, while '0' is the digit typed as -0.
// The last value marks an option that takes a word, so "type" is looked up in line.values and the
// others in line.flags.
constexpr OptionRow kOptions[] = {{"type", 0, true}, {"full", 0, false}, {"null", '0', false}};

// --type's words: all, or a format's name.
const QByteArray kTypes = "all|" + FormatNames("|");
const QByteArray kUsage = "usage: ravlo-tool list [--type " + kTypes + "] [--full] [-0|--null] DIR\n";
const QByteArray kDescription =
    "Prints the names of the acceptable pictures of DIR (" + FormatTypes("and") + " files whose header says\n"
    "74 x 94 pixels), one a line, in the order the browser lists them.\n"
    "  --type " + kTypes + "  which extensions are looked at (all, the default: " + FormatExtensions(" ") + ")\n"
    "  --full              each name with its folder (DIR/NAME), to hand to another command\n"
    "  -0, --null          a NUL after each name instead of a newline (as find -print0), for\n"
    "                      names that hold a newline\n";

} // namespace

// Holds bare pointers into kUsage and kDescription, so both must stay defined above it: objects of
// one source file are initialised in the order of their definitions.
const CommandHelp kListHelp = {
    kUsage.constData(),
    kDescription.constData(),
    kOptions,
    "DIR\n",
};

int ListCommand(const Arguments& arguments, Console& console)
{
    const ParsedArguments line = ParseArguments(arguments, kListHelp.options);
    if (!line.problem.isEmpty())
        return console.usage(line.problem, kListHelp, "list");
    if (line.flags.count("help"))
        return console.help(kListHelp);
    if (line.operands.size() != 1)
        return console.usage("list takes one folder", kListHelp, "list");
    const auto type = line.values.find("type");
    std::optional<PictureFormat> only; // --type NAME: the pictures of that format alone
    // "all" is let through before the lookup by format name, leaving `only` empty, as when the
    // option is not given.
    if (type != line.values.end() && type->second != "all") {
        only = PictureFormatNamed(type->second);
        if (!only)
            return console.usage("--type must be " + FormatNameChoice("all") + ", not '" + type->second + "'", kListHelp,
                                 "list");
    }

    const QByteArray& folder = line.operands[0];
    // Asked first because ListFolderEntries gives an empty list for a folder it cannot open;
    // without this check such a folder would look like one without pictures and end in success.
    if (const std::optional<QByteArray> problem = FolderProblem(folder))
        return console.failure(*problem);
    const char end = line.flags.count("null") ? '\0' : '\n';
    const bool full = line.flags.count("full") != 0;
    // The extension decides the format, so the listing passes over the other format's files unread.
    for (const QByteArray& name : ListFolderEntries(folder, only ? TypeFilterOf(*only) : TypeFilter::All))
        console.print(full ? JoinPath(folder, name) : name, end);
    return kExitSuccess;
}
