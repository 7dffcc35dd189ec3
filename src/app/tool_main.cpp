// ravlo-tool: the browser's listing and the editor's reduction and saving, for scripts.
// File names are taken and printed as bytes: on Linux a name need not be text.

#include "app/tool/Commands.h"

#include <QCoreApplication>

#include <sys/resource.h>

int main(int argc, char** argv)
{
    // A batch holds each file it wrote open until it places them all (so that no other write's
    // sweep takes one for a leftover): as many as the system lets this user open.
    struct rlimit files {};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    QCoreApplication application(argc, argv);
    // The arguments as given, bytes and all (QCoreApplication::arguments() decodes them as text).
    Arguments arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    Console console(stdout, stderr);
    return console.finish(RunRavloTool(arguments, console));
}
