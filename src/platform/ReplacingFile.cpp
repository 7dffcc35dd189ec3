#include "platform/ReplacingFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <sys/stat.h>

namespace {

std::optional<WriteStep> g_injectedFault;
std::function<void()> g_slowWrite;
int g_passing = 0; // how many more times the faulty step passes

bool Injected(WriteStep step)
{
    if (g_injectedFault != step)
        return false;
    if (g_passing == 0)
        return true;
    --g_passing;
    return false;
}

// Only a regular file is replaced: a device, a FIFO or a folder under the name, or at the end of
// the links it names, is left alone, whoever runs the program.
bool ReplacesOnlyARegularFile(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode);
}

} // namespace

ReplacingFile::ReplacingFile(const QString& path) : m_file(path) {}

// An uncommitted QSaveFile removes its temporary file when it goes.
ReplacingFile::~ReplacingFile() = default;

bool ReplacingFile::begin()
{
    if (m_file.fileName().isEmpty() || !ReplacesOnlyARegularFile(m_file.fileName()) || !m_file.open(QIODevice::WriteOnly))
        return false;
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 ReplacingFile::writeData(const char* data, qint64 size)
{
    if (m_failed || Injected(WriteStep::Write) || m_file.write(data, size) != size) {
        m_failed = true;
        return -1;
    }
    return size;
}

bool ReplacingFile::commit()
{
    QIODevice::close();
    if (g_slowWrite)
        g_slowWrite();
    if (m_failed || Injected(WriteStep::Flush) || !m_file.flush() || m_file.error() != QFileDevice::NoError
        || Injected(WriteStep::Rename)) {
        m_file.cancelWriting();
        return false;
    }
    return m_file.commit();
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    ReplacingFile file(path);
    return file.begin() && file.write(bytes) == bytes.size() && file.commit();
}

bool RenameInFolder(int folderFd, const QByteArray& from, const QByteArray& to)
{
    if (Injected(WriteStep::Rename)) {
        errno = EIO;
        return false;
    }
    return ::renameat(folderFd, from.constData(), folderFd, to.constData()) == 0;
}

InjectedWriteFault::InjectedWriteFault(WriteStep step, int passing)
{
    g_injectedFault = step;
    g_passing = passing;
}

InjectedWriteFault::~InjectedWriteFault()
{
    g_injectedFault.reset();
}

InjectedSlowWrite::InjectedSlowWrite(std::function<void()> wait)
{
    g_slowWrite = std::move(wait);
}

InjectedSlowWrite::~InjectedSlowWrite()
{
    g_slowWrite = nullptr;
}
