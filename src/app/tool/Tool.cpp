// The tool's command line as a whole: --help, then the command by its name.
#include "app/tool/Commands.h"

int RunTool(const Arguments& all, Console& console)
{
    Arguments arguments = all;
    const qsizetype optionsEnd = arguments.indexOf("--");
    const Arguments options = optionsEnd < 0 ? arguments : arguments.mid(0, optionsEnd);
    if (options.contains("--help") || options.contains("-h")) {
        console.write(kUsage);
        console.write(kHelp);
        return kExitSuccess;
    }
    if (arguments.isEmpty())
        return console.usage("no command given");
    const QByteArray command = arguments.takeFirst();
    if (command == "list")
        return ListCommand(arguments, console);
    if (command == "convert")
        return ConvertCommand(arguments, console);
    if (command == "info")
        return InfoCommand(arguments, console);
    return console.usage("unknown command '" + command + "'");
}
