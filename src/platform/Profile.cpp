#include "platform/Profile.h"

#include "platform/ReplacingFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// "[name]" -> name, or a null string when the line is not a section line.
QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool isKeyLine(const QString& line, const QString& key, QString* value = nullptr)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

QString unquoted(const QString& value)
{
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

QString withoutTrailingBlanks(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

enum class FolderLock { Taken, Held, Unsupported, Failed };

// Takes the advisory lock every writer of a profile file holds around its read and write, so that
// two programs never interleave them. It is on the file's folder, since each write replaces the
// file by a new one (whose lock would be another) and a lock file would stay behind. It lasts as
// long as the descriptor. Some filesystems have no such locks (ENOLCK; EBADF, as NFSv4 answers for
// a folder): Unsupported, with errno saying so.
FolderLock lockFolder(const Descriptor& folder)
{
    while (::flock(folder.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EWOULDBLOCK)
            return FolderLock::Held;
        if (errno == ENOLCK || errno == EBADF || errno == EOPNOTSUPP || errno == ENOSYS)
            return FolderLock::Unsupported;
        return FolderLock::Failed;
    }
    return FolderLock::Taken;
}

// Whether a replacing write that failed so may be made in place: the folder takes no new file.
bool FolderTakesNoNewFile(int error)
{
    return error == EACCES || error == EPERM || error == ENOSPC || error == EDQUOT;
}

// Rewrites a regular file in place, for a folder that takes no new file. The room is taken first,
// so that a full disk refuses the write before a byte of the old file is changed; the bytes go from
// the file's start, where it was just opened.
bool rewriteInPlace(const QByteArray& path, const QByteArray& bytes)
{
    struct stat named {};
    if (::stat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode))
        return false;
    const Descriptor file{::open(path.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    struct stat opened {};
    if (file.fd < 0 || ::fstat(file.fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_ino != named.st_ino
        || opened.st_dev != named.st_dev)
        return false;
    if (bytes.size() > opened.st_size && ::fallocate(file.fd, 0, 0, off_t(bytes.size())) != 0 && errno != EOPNOTSUPP)
        return false;
    return WriteAll(file.fd, bytes.constData(), bytes.size()) && ::ftruncate(file.fd, off_t(bytes.size())) == 0
           && (::fdatasync(file.fd) == 0 || errno == EINVAL);
}

// Writes the new text of the file: replaced by a complete new file, or in place where the folder
// takes no new file. False, with errno set, when neither could be done.
bool writeProfileBytes(const QString& fileName, const QByteArray& bytes)
{
    if (WriteWholeFile(fileName, bytes))
        return true;
    const int error = errno;
    if (FolderTakesNoNewFile(error) && rewriteInPlace(QFile::encodeName(fileName), bytes))
        return true;
    errno = error;
    return false;
}

} // namespace

namespace Profile {

ProfileText::ProfileText(const QByteArray& bytes)
{
    if (bytes.contains("\r\n"))
        m_eol = "\r\n";
    // Each line keeps its own break, so a file of mixed breaks (or a stray CR) is written back as read.
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype lf = bytes.indexOf('\n', at);
        QByteArray line = bytes.mid(at, lf < 0 ? -1 : lf - at);
        QByteArray end;
        if (lf >= 0) {
            end = line.endsWith('\r') ? "\r\n" : "\n";
            line.chop(end.size() - 1);
        }
        m_lines.append({line, QString::fromUtf8(line), end});
        at = lf < 0 ? bytes.size() : lf + 1;
    }
}

QString ProfileText::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    bool inSection = false;
    for (const Line& line : m_lines) {
        const QString name = sectionName(line.text);
        if (!name.isNull()) {
            if (inSection)
                break;
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && isKeyLine(line.text, key, &value))
            return unquoted(value);
    }
    return withoutTrailingBlanks(defaultValue);
}

void ProfileText::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString entry = key + QLatin1Char('=') + value;
    const Line line{entry.toUtf8(), entry, m_eol};
    // The section's lines [begin, end) after its header; begin -1 when it is missing.
    qsizetype begin = -1;
    qsizetype end = m_lines.size();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString name = sectionName(m_lines[i].text);
        if (name.isNull())
            continue;
        if (begin >= 0) {
            end = i;
            break;
        }
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            begin = i + 1;
    }
    if (begin < 0) {
        const QString header = QLatin1Char('[') + section + QLatin1Char(']');
        m_lines.append({header.toUtf8(), header, m_eol});
        m_lines.append(line);
        return;
    }
    for (qsizetype i = begin; i < end; ++i)
        if (isKeyLine(m_lines[i].text, key)) {
            if (m_lines[i].text != entry)
                m_lines[i] = {line.bytes, line.text, m_lines[i].end};
            return;
        }
    qsizetype at = end; // after the section's last non-blank line
    while (at > begin && m_lines[at - 1].text.trimmed().isEmpty())
        --at;
    m_lines.insert(at, line);
}

QByteArray ProfileText::bytes() const
{
    QByteArray out;
    for (const Line& line : m_lines)
        out += line.bytes + (line.end.isEmpty() ? m_eol : line.end);
    return out;
}

std::optional<QByteArray> ReadProfileFile(const QString& fileName, QString* problem)
{
    const auto refuse = [problem](const QString& why) -> std::optional<QByteArray> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    // Without blocking, so that a FIFO is seen for what it is rather than waited on.
    const Descriptor file{::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0)
        return errno == ENOENT ? std::optional<QByteArray>(QByteArray()) : refuse(systemReason());
    struct stat st {};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return refuse(QStringLiteral("not a regular file"));
    if (st.st_size > kMostProfileBytes)
        return refuse(QStringLiteral("larger than %1 bytes").arg(kMostProfileBytes));
    QByteArray bytes(qsizetype(kMostProfileBytes + 1), Qt::Uninitialized);
    qsizetype have = 0;
    while (have < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refuse(systemReason());
        if (n == 0)
            break;
        have += n;
    }
    if (have > kMostProfileBytes) // it grew while being read
        return refuse(QStringLiteral("larger than %1 bytes").arg(kMostProfileBytes));
    bytes.truncate(have);
    return bytes;
}

ProfileWrite WriteProfileValues(const QString& fileName, const QList<ProfileChange>& changes)
{
    ProfileWrite write;
    const QByteArray folderName = QFile::encodeName(QFileInfo(fileName).absolutePath());
    const Descriptor folder{::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    const FolderLock lock = folder.fd < 0 ? FolderLock::Failed : lockFolder(folder);
    if (lock == FolderLock::Held)
        return {ProfileWrite::LockHeld, {}, {}};
    if (lock == FolderLock::Failed) {
        write.problem = systemReason();
        return write;
    }
    if (lock == FolderLock::Unsupported)
        write.unlocked = systemReason();
    const std::optional<QByteArray> now = ReadProfileFile(fileName, &write.problem);
    if (!now)
        return write;
    ProfileText text(*now);
    for (const ProfileChange& change : changes)
        text.setValue(change.section, change.key, change.value);
    const QByteArray changed = text.bytes();
    if (changed != *now && !writeProfileBytes(fileName, changed)) {
        write.problem = systemReason();
        return write;
    }
    write.end = ProfileWrite::Written;
    return write;
}

bool WriteProfileValue(const QString& fileName, const QString& section, const QString& key, const QString& value,
                       QString* problem)
{
    using namespace std::chrono_literals;
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    ProfileWrite write;
    while ((write = WriteProfileValues(fileName, {{section, key, value}})).end == ProfileWrite::LockHeld) {
        if (std::chrono::steady_clock::now() > giveUp) {
            write.problem = QString::fromLocal8Bit(std::strerror(EWOULDBLOCK));
            break;
        }
        std::this_thread::sleep_for(1ms);
    }
    if (problem)
        *problem = write.problem;
    return write.end == ProfileWrite::Written;
}

} // namespace Profile
