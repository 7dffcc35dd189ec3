// ravlo-tool: the browser's listing and the editor's reduction and saving, for scripts.
// File names are taken and printed as bytes: on Linux a name need not be text.

#include "app/tool/Commands.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The arguments as given, bytes and all (QCoreApplication::arguments() decodes them as text).
    Arguments arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    Console console(stdout, stderr);
    return console.finish(RunRavloTool(arguments, console));
}
