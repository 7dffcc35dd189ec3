#include "app/tool/CommandLine.h"

const char* const kUsage =
    "usage: ravlo-tool list [--type all|bmp|png] [-0|--null] DIR\n"
    "       ravlo-tool convert [--colors N] [--dry-run] IN OUT\n"
    "       ravlo-tool convert [--colors N] [--to bmp|png] [--dry-run] SRC_DIR DEST_DIR\n"
    "       ravlo-tool info PICTURE...\n"
    "       ravlo-tool --help\n";

const char* const kHelp =
    "\n"
    "list     Prints the names of the acceptable pictures of DIR (BMP and PNG files whose header\n"
    "         says 74 x 94 pixels), one a line, in the order the browser lists them.\n"
    "         --type all (the default), bmp or png: which extensions are looked at.\n"
    "         -0, --null: a NUL after each name instead of a newline (as find -print0), for\n"
    "         names that hold a newline.\n"
    "\n"
    "convert  Reads the 74 x 94 BMP or PNG picture IN and writes it to OUT as the editor saves it:\n"
    "         a .bmp/.BMP as an 8-bit BMP when it has at most 236 colours, otherwise as a 24-bit\n"
    "         BMP; a .png/.PNG as a PNG. An existing OUT is replaced only by a complete new file.\n"
    "         --colors N first reduces the picture to at most N colours by median cut, exactly as\n"
    "         the editor's reduction does (N from -32768 to 32767; 0 or less turns it black).\n"
    "         Prints the editor's confirmation on success.\n"
    "         With two folders, converts every picture that list shows for SRC_DIR into DEST_DIR\n"
    "         under the same name, one line per picture and a summary; a picture that fails is\n"
    "         reported and the others go on. --to bmp or png: write that format instead, the name's\n"
    "         extension changed to .bmp or .png. A picture whose new name another picture of the\n"
    "         batch already takes is not converted.\n"
    "         --dry-run: print the same lines and write nothing.\n"
    "\n"
    "info     Prints each picture's size, file type and depth, number of distinct colours and what\n"
    "         the editor's save writes for it.\n"
    "\n"
    "File names are taken and printed byte for byte. Errors go to standard error; the exit status\n"
    "is 0 on success, 1 on failure and 2 on wrong usage.\n";

void Console::print(const QByteArray& line, char end)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), m_out);
    std::fputc(end, m_out);
}

void Console::write(const char* text)
{
    std::fputs(text, m_out);
}

void Console::problem(const QByteArray& problem)
{
    const QByteArray line = "ravlo-tool: " + problem + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), m_err);
}

int Console::failure(const QByteArray& problem)
{
    this->problem(problem);
    return kExitFailure;
}

int Console::usage(const QByteArray& problem)
{
    this->problem(problem);
    std::fputs(kUsage, m_err);
    std::fputs("Try 'ravlo-tool --help' for more information.\n", m_err);
    return kExitUsage;
}

CommandLine Split(const Arguments& arguments, const OptionNames& names)
{
    CommandLine line;
    bool optionsEnded = false; // after "--" every argument is a file name
    for (qsizetype i = 0; i < arguments.size() && line.problem.isEmpty(); ++i) {
        const QByteArray& argument = arguments[i];
        if (argument == "--" && !optionsEnded) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && names.shortFlags.count(argument)) {
            line.flags.insert(names.shortFlags.at(argument));
            continue;
        }
        if (optionsEnded || !argument.startsWith("--")) {
            line.operands.append(argument);
            continue;
        }
        const qsizetype equals = argument.indexOf('=');
        const QByteArray name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        if (names.flags.contains(name) && equals < 0)
            line.flags.insert(name);
        else if (!names.valued.contains(name))
            line.problem = "unknown option '" + argument + "'";
        else if (equals >= 0)
            line.options[name] = argument.mid(equals + 1);
        else if (i + 1 < arguments.size())
            line.options[name] = arguments[++i];
        else
            line.problem = "option '" + argument + "' needs a value";
    }
    return line;
}
