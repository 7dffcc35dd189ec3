/*
 * Makes and recognises part file names, creates files under them, and tells by an advisory lock
 * whether a file's writer still runs. TemporaryName and IsTemporaryName share the constants below,
 * so both change together. HoldTemporary and WriterIsAlive try the same exclusive flock, so the
 * writer's hold makes the other's attempt fail.
 */
#include "platform/TemporaryFiles.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

constexpr char kTemporaryPrefix[] = ".ravlo-";
constexpr char kTemporarySuffix[] = ".part";
constexpr int kTemporaryLetters = 6;

bool IsTemporaryLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

QByteArray TemporaryName()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = kTemporaryPrefix;
    for (int i = 0; i < kTemporaryLetters; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return name + kTemporarySuffix;
}

bool IsTemporaryName(const QByteArray& name)
{
    // sizeof counts the closing zero, hence the - 1: a name is 7 + 6 + 5 = 18 bytes long.
    const qsizetype prefix = qsizetype(sizeof kTemporaryPrefix) - 1;
    if (name.size() != prefix + kTemporaryLetters + qsizetype(sizeof kTemporarySuffix) - 1
        || !name.startsWith(kTemporaryPrefix) || !name.endsWith(kTemporarySuffix))
        return false;
    const QByteArray letters = name.mid(prefix, kTemporaryLetters);
    return std::all_of(letters.begin(), letters.end(), IsTemporaryLetter);
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

int CreateNamedTemporary(int folderFd, const QByteArray& prefix, QByteArray* path)
{
    for (int tries = 0; tries < 100; ++tries) {
        *path = prefix + TemporaryName();
        // O_EXCL refuses a name already taken with EEXIST, the one error that another random name
        // can cure.
        const int fd = ::openat(folderFd, path->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        path->clear();
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

bool StillReplaceable(const QByteArray& target)
{
    struct stat st {};
    // lstat does not follow a symbolic link, so a link at the target counts as not replaceable.
    return ::lstat(target.constData(), &st) == 0 ? S_ISREG(st.st_mode) : errno == ENOENT;
}

void HoldTemporary(int fd)
{
    ::flock(fd, LOCK_EX | LOCK_NB); // a new file: nobody else holds it
}

bool WriterIsAlive(int fd)
{
    // An interrupted call is tried again; an error other than EWOULDBLOCK reads as no living
    // writer.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR)
            return errno == EWOULDBLOCK;
    return false;
}
