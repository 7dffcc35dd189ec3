/*
 * Starts a child process with posix_spawn, waits for it and judges it by its exit status, and
 * finds the tool that lies beside the running executable.
 */
#include "RunProgram.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

bool RunProgramMeasured(const QByteArray& program, const std::vector<QByteArray>& arguments, long& peakKiB)
{
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& a : arguments)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    // The wait is reached only after a successful spawn, which is what sets `pid`; after a failed
    // one `usage` stays zero and so does the reported peak.
    const bool ran = posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ) == 0
                     && wait4(pid, &status, 0, &usage) == pid;
    posix_spawn_file_actions_destroy(&actions);
    peakKiB = usage.ru_maxrss;
    return ran && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool RunProgram(const QByteArray& program, const std::vector<QByteArray>& arguments)
{
    long peakKiB = 0;
    return RunProgramMeasured(program, arguments, peakKiB);
}

QByteArray ToolPath()
{
    // Sections 0 to -2 drop the file name: /a/b/bench gives /a/b.
    return QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2)
                             + QStringLiteral("/ravlo-tool"));
}
