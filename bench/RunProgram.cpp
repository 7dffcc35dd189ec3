/*
 * Spawns the child with its descriptor 1 opened on /dev/null, then reaps it with waitpid, so a
 * failed spawn, death by signal and a nonzero exit status all come back as false.
 */
#include "RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

bool RunProgram(const QByteArray& program, const std::vector<QByteArray>& arguments)
{
    // The pointers borrow the byte arrays' own storage, which must stay unchanged until the spawn.
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& a : arguments)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    const bool ran = posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ) == 0
                     && waitpid(pid, &status, 0) == pid;
    posix_spawn_file_actions_destroy(&actions);
    return ran && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
