#pragma once
#include "app/tool/CommandLine.h"
#include "app/tool/Conversion.h"

// The tool's commands, one file each. Each takes the arguments after its name and returns the
// exit status; each has its help.

int ListCommand(const Arguments& arguments, Console& console);
int ConvertCommand(const Arguments& arguments, Console& console);
int InfoCommand(const Arguments& arguments, Console& console);
extern const CommandHelp kListHelp;
extern const CommandHelp kConvertHelp;
extern const CommandHelp kInfoHelp;

// convert with a picture (or "-", standard input) and a file to write (or "-", standard output,
// in the format `options.to` names) (ConvertFile.cpp).
int ConvertFile(const QByteArray& inPath, const QByteArray& outPath, const ConvertOptions& options, Console& console);

// convert with two folders: every picture the listing shows for `source` into `destination`
// (ConvertFolder.cpp).
int ConvertFolder(const QByteArray& source, const QByteArray& destination, const ConvertOptions& options,
                  Console& console);

// A command by its name, as the command line finds it.
struct Command {
    const char* name;
    int (*run)(const Arguments&, Console&);
    const CommandHelp& help;
};
std::span<const Command> ToolCommands();

// The whole command line after the program's name: the command and its arguments, or the
// program's --help or --version.
int RunRavloTool(const Arguments& arguments, Console& console);
