#include "platform/CopiedFile.h"

#include <QMimeData>
#include <QUrl>

QByteArray FirstLocalFile(const QMimeData& data)
{
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        // The decoded text would turn bytes that are not UTF-8 into replacement characters.
        const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        return url.host().isEmpty() ? path : "//" + url.host().toUtf8() + path;
    }
    return {};
}
