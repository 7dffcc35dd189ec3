// The tool's command line as a whole: the program's own options, then the command by its name.
#include "app/tool/Commands.h"

#include "app/tool/FormatWords.h"

namespace {

// The order here is the order of the commands in the short usage and the help. The name is what
// RunRavloTool compares with the first argument.
const Command kCommands[] = {
    {"list", ListCommand, kListHelp},
    {"convert", ConvertCommand, kConvertHelp},
    {"info", InfoCommand, kInfoHelp},
};

// The program's short usage: each command with each form of its operands.
QByteArray ShortUsage()
{
    // Only the first line gets "usage: "; the later ones get seven spaces to line up with it.
    // Splitting "DIR\n" gives "DIR" and an empty piece, which is skipped.
    QByteArray usage;
    for (const Command& command : kCommands)
        for (const QByteArray& operands : QByteArray(command.help.shortOperands).split('\n'))
            if (!operands.isEmpty())
                usage += (usage.isEmpty() ? "usage: " : "       ") + QByteArray("ravlo-tool ") + command.name
                         + (command.help.options.empty() ? " " : " [OPTION...] ") + operands + '\n';
    return usage + "       ravlo-tool --help | --version\n";
}

const CommandHelp& ToolUsage()
{
    // Both are static because `help` points into the bytes of `usage` and is returned by
    // reference; `usage` must come first.
    static const QByteArray usage = ShortUsage();
    static const CommandHelp help{usage.constData(), "", {}, ""};
    return help;
}

QByteArray ToolHelp()
{
    QByteArray help = "ravlo-tool: lists, converts and describes 74 x 94 " + FormatTypes("and")
                      + " pictures as the ravlo\n"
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

std::span<const Command> ToolCommands()
{
    return kCommands;
}

int RunRavloTool(const Arguments& arguments, Console& console)
{
    if (arguments.isEmpty())
        return console.usage("no command given", ToolUsage());
    // Only the first argument is tested for the program's own options, so "list --help" goes on to
    // the list command, and a command's options cannot stand before its name.
    const QByteArray& first = arguments.first();
    if (first == "--help" || first == "-h") {
        console.write(ToolHelp());
        return kExitSuccess;
    }
    if (first == "--version") {
        console.print("ravlo-tool " RAVLO_VERSION);
        return kExitSuccess;
    }
    if (first.startsWith('-'))
        return console.usage("unknown option '" + OptionName(first) + "'", ToolUsage());
    // The command receives the arguments after its name, and its return value becomes the tool's
    // status.
    for (const Command& command : kCommands)
        if (first == command.name)
            return command.run(arguments.mid(1), console);
    return console.usage("unknown command '" + first + "'", ToolUsage());
}
