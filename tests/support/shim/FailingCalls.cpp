// Preloaded (LD_PRELOAD) into a test's child process: system calls that fail as some machines make
// them fail, each while its variable holds the errno to fail with. RAVLO_FAIL_FLOCK: flock, as on
// a filesystem without locks (ENOLCK; EBADF from NFSv4). RAVLO_FAIL_INOTIFY: inotify_add_watch, as
// when the user's inotify watches are used up (ENOSPC).
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>

namespace {

template <class Real> Real Next(const char* name)
{
    return reinterpret_cast<Real>(::dlsym(RTLD_NEXT, name));
}

bool Fails(const char* variable)
{
    const char* error = std::getenv(variable);
    if (!error)
        return false;
    errno = std::atoi(error);
    return true;
}

} // namespace

extern "C" int flock(int fd, int operation)
{
    if (Fails("RAVLO_FAIL_FLOCK"))
        return -1;
    static const auto real = Next<int (*)(int, int)>("flock");
    return real(fd, operation);
}

extern "C" int inotify_add_watch(int fd, const char* path, uint32_t mask)
{
    if (Fails("RAVLO_FAIL_INOTIFY"))
        return -1;
    static const auto real = Next<int (*)(int, const char*, uint32_t)>("inotify_add_watch");
    return real(fd, path, mask);
}
