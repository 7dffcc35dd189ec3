/* Preloaded (LD_PRELOAD) into a test's child process: system calls that fail as some machines make
   them fail, each while its variable holds the errno to fail with. RAVLO_FAIL_FLOCK: flock, as on
   a filesystem without locks (ENOLCK; EBADF from NFSv4). RAVLO_FAIL_INOTIFY: inotify_add_watch, as
   when the user's inotify watches are used up (ENOSPC). RAVLO_FAIL_INOTIFY_INIT: inotify_init1, as
   when the user's inotify instances are (EMFILE). RAVLO_FAIL_FCHMODAT: fchmodat, as a filesystem
   that refuses a file's mode (EPERM). In C and without the sanitizers' flags,
   so that it preloads beside a sanitized test as it does beside any other. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdint.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <stdlib.h>

static int fails(const char* variable)
{
    const char* error = getenv(variable);
    if (!error)
        return 0;
    errno = atoi(error);
    return 1;
}

int flock(int fd, int operation)
{
    if (fails("RAVLO_FAIL_FLOCK"))
        return -1;
    int (*real)(int, int) = (int (*)(int, int))dlsym(RTLD_NEXT, "flock");
    return real(fd, operation);
}

int fchmodat(int dirfd, const char* path, mode_t mode, int flags)
{
    if (fails("RAVLO_FAIL_FCHMODAT"))
        return -1;
    int (*real)(int, const char*, mode_t, int) = (int (*)(int, const char*, mode_t, int))dlsym(RTLD_NEXT, "fchmodat");
    return real(dirfd, path, mode, flags);
}

int inotify_add_watch(int fd, const char* path, uint32_t mask)
{
    if (fails("RAVLO_FAIL_INOTIFY"))
        return -1;
    int (*real)(int, const char*, uint32_t) = (int (*)(int, const char*, uint32_t))dlsym(RTLD_NEXT, "inotify_add_watch");
    return real(fd, path, mask);
}

int inotify_init1(int flags)
{
    if (fails("RAVLO_FAIL_INOTIFY_INIT"))
        return -1;
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "inotify_init1");
    return real(flags);
}
