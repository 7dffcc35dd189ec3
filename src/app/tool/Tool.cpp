// The tool's command line as a whole: the program's own options, then the command by its name.
#include "app/tool/Commands.h"

namespace {

// Runs the command named by the first argument with the arguments after it, and returns that
// command's exit status. kCommands serves both the dispatch in RunRavloTool and the text of
// ToolHelp, so a new row is runnable and described at once; the synopsis in kToolUsage is written
// by hand and needs its own line.
struct Command {
    const char* name;
    int (*run)(const Arguments&, Console&);
    const CommandHelp& help;
};

// The help texts are bound by reference and not read here, so the order in which the files'
// constants are initialised does not matter.
const Command kCommands[] = {
    {"list", ListCommand, kListHelp},
    {"convert", ConvertCommand, kConvertHelp},
    {"info", InfoCommand, kInfoHelp},
};

const CommandHelp kToolUsage = {
    "usage: ravlo-tool list [OPTION...] DIR\n"
    "       ravlo-tool convert [OPTION...] IN OUT\n"
    "       ravlo-tool convert [OPTION...] SRC_DIR DEST_DIR\n"
    "       ravlo-tool info [OPTION...] PICTURE...\n"
    "       ravlo-tool --help | --version\n",
    "",
};

QByteArray ToolHelp()
{
    QByteArray help = "ravlo-tool: lists, converts and describes 74 x 94 BMP and PNG pictures as the ravlo\n"
                      "program's browser and editor do.\n";
    for (const Command& command : kCommands)
        help += QByteArray("\n") + command.help.usage + '\n' + command.help.description;
    return help + "\n"
                  "ravlo-tool --version prints the version. Every command takes -h, --help. Options may\n"
                  "come before or after the file names, long (--colors=8, --colors 8) or short (-q); '--'\n"
                  "ends them. File names are taken and printed byte for byte. Errors go to standard error\n"
                  "as 'ravlo-tool: NAME: reason'; the exit status is 0 on success, 1 on failure and 2 on\n"
                  "wrong usage.\n";
}

} // namespace

int RunRavloTool(const Arguments& arguments, Console& console)
{
    if (arguments.isEmpty())
        return console.usage("no command given", kToolUsage);
    const QByteArray& first = arguments.first();
    if (first == "--help" || first == "-h") {
        console.write(ToolHelp());
        return kExitSuccess;
    }
    if (first == "--version") {
        // Joined at compile time, so RAVLO_VERSION must be a string literal.
        console.print("ravlo-tool " RAVLO_VERSION);
        return kExitSuccess;
    }
    // Command options belong after the command: "--full list DIR" ends here, while "list --full
    // DIR" reaches ListCommand as "--full DIR".
    if (first.startsWith('-'))
        return console.usage("unknown option '" + OptionName(first) + "'", kToolUsage);
    for (const Command& command : kCommands)
        if (first == command.name)
            return command.run(arguments.mid(1), console);
    return console.usage("unknown command '" + first + "'", kToolUsage);
}
