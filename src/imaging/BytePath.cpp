#include "imaging/BytePath.h"

#include "platform/ReplacingFile.h"
#include "platform/TemporaryFiles.h"

#include "shell/Get_Extention.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString FdPath(int fd)
{
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

} // namespace

BytePath::BytePath(QByteArray bytes, QByteArray shown)
    : m_bytes(std::move(bytes)), m_shown(shown.isEmpty() ? m_bytes : std::move(shown)), m_isText(IsTextName(m_bytes))
{
    m_folder = FolderOf(m_bytes);
    m_name = m_bytes.mid(m_bytes.lastIndexOf('/') + 1);
}

BytePath::BytePath(std::shared_ptr<const SharedFolder> folder, const QByteArray& name)
    : BytePath(JoinPath(folder->path(), name))
{
    m_sharedFolder = std::move(folder);
}

BytePath::~BytePath()
{
    if (m_fileFd >= 0)
        ::close(m_fileFd);
    if (m_folderFd >= 0)
        ::close(m_folderFd);
}

SharedFolder::SharedFolder(QByteArray path)
    : m_path(std::move(path)), m_fd(::open(m_path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC))
{
}

SharedFolder::~SharedFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool IsTextName(const QByteArray& name)
{
    return QFile::encodeName(QFile::decodeName(name)) == name;
}

QString ShownName(const QByteArray& bytes)
{
    return QFile::decodeName(bytes);
}

QByteArray JoinPath(const QByteArray& folder, const QByteArray& name)
{
    return (folder.endsWith('/') ? folder.chopped(1) : folder) + '/' + name;
}

bool IsFolder(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QByteArray AbsoluteCleanPath(const QByteArray& path)
{
    const QByteArray absolute = path.startsWith('/') ? path : JoinPath(QFile::encodeName(QDir::currentPath()), path);
    // Latin-1 gives each byte a character of its own, so the cleaning sees the separators and
    // dots and leaves every other byte as it was.
    return QDir::cleanPath(QString::fromLatin1(absolute)).toLatin1();
}

QByteArray ChosenPath(const QString& chosen, const QByteArray& start)
{
    const QByteArray startFolder = start.left(start.lastIndexOf('/') + 1);
    const QByteArray startName = start.mid(startFolder.size());
    const QString folder = chosen.left(chosen.lastIndexOf(QLatin1Char('/')) + 1);
    const QString name = chosen.mid(folder.size());
    const QByteArray folderBytes =
        !IsTextName(startFolder) && folder == ShownName(startFolder) ? startFolder : QFile::encodeName(folder);
    const QString base = WithoutExtension(name);
    const qsizetype startDot = startName.lastIndexOf('.');
    const QByteArray startBase = startDot < 0 ? startName : startName.left(startDot);
    if (IsTextName(startName) || base != ShownName(startBase))
        return folderBytes + QFile::encodeName(name);
    return folderBytes + startBase + QFile::encodeName(name.mid(base.size()));
}

QString BytePath::nameText() const
{
    return QFile::decodeName(m_name);
}

bool BytePath::openFolder()
{
    if (m_folderFd < 0 && !m_sharedFolder)
        m_folderFd = ::open(m_folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return folderFd() >= 0;
}

std::optional<QString> BytePath::textPath()
{
    if (m_isText)
        return QFile::decodeName(m_bytes);
    if (!openFolder())
        return QString();
    if (IsTextName(m_name))
        return FdPath(folderFd()) + QLatin1Char('/') + QFile::decodeName(m_name);
    return std::nullopt;
}

QString BytePath::readable()
{
    if (const std::optional<QString> path = textPath())
        return *path;
    // O_PATH opens nothing (a FIFO does not block); Qt opens the file through it.
    if (m_fileFd < 0)
        m_fileFd = ::openat(folderFd(), m_name.constData(), O_PATH | O_CLOEXEC);
    return m_fileFd < 0 ? QString() : FdPath(m_fileFd);
}

QString BytePath::writable()
{
    if (const std::optional<QString> path = textPath())
        return *path;
    // The old file's refusals hold for the new one: a folder or a file that may not be written
    // keeps its name.
    struct stat st {};
    if (::fstatat(folderFd(), m_name.constData(), &st, 0) == 0
        && (S_ISDIR(st.st_mode) || ::faccessat(folderFd(), m_name.constData(), W_OK, 0) != 0))
        return {};
    // The writer's own kind of temporary name: no listing takes it for a picture, and a later
    // write sweeps it away if a kill leaves it.
    m_temporary = CreateTemporaryInFolder(folderFd());
    if (m_temporary.isEmpty())
        return {};
    // The new file takes the old one's mode, as a replacing write gives it (it keeps the mode of
    // the file it replaces, here this temporary one). Where the mode cannot be given, nothing is
    // written, as a replacing write fails then: a private picture never becomes readable by others.
    if (S_ISREG(st.st_mode) && ::fchmodat(folderFd(), m_temporary.constData(), st.st_mode & 07777, 0) != 0) {
        const int reason = errno;
        abandonWrite();
        errno = reason;
        return {};
    }
    return FdPath(folderFd()) + QLatin1Char('/') + QString::fromUtf8(m_temporary);
}

std::optional<WriteFailure> BytePath::writeRefusal() const
{
    struct stat st {};
    if (::stat(m_folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return WriteFailure::PathNotFound;
    if (::access(m_folder.constData(), W_OK | X_OK) != 0)
        return WriteFailure::WriteDenied;
    if (::stat(m_bytes.constData(), &st) != 0)
        return std::nullopt;
    if (S_ISDIR(st.st_mode))
        return WriteFailure::BadFileName;
    if (::access(m_bytes.constData(), W_OK) != 0)
        return WriteFailure::WriteDenied;
    return std::nullopt;
}

bool BytePath::finishWrite(bool synced)
{
    if (m_temporary.isEmpty())
        return true;
    const bool moved = RenameInFolder(folderFd(), m_temporary, m_name, synced);
    const int reason = errno;
    if (!moved)
        abandonWrite();
    m_temporary.clear();
    errno = reason;
    return moved;
}

bool BytePath::writeWith(const std::function<bool(const QString& path)>& write)
{
    const QString path = writable();
    if (path.isEmpty())
        return false;
    if (!write(path)) {
        abandonWrite();
        return false;
    }
    return finishWrite();
}

void BytePath::abandonWrite()
{
    if (!m_temporary.isEmpty())
        ::unlinkat(folderFd(), m_temporary.constData(), 0);
    m_temporary.clear();
}
