#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <unistd.h>

// The loaders read files by name: each input is written to one file of this process in /dev/shm
// (memory), named with the extension the loader chooses by.
inline QString FuzzFile(const uint8_t* data, size_t size, const char* extension)
{
    // The decoders' warnings about broken input would drown libFuzzer's own lines.
    static const auto quiet = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)quiet;
    static const QString path = QStringLiteral("/dev/shm/ravlo-fuzz-%1.%2").arg(::getpid()).arg(QLatin1String(extension));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}
