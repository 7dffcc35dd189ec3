#include "platform/CopiedFile.h"

#include <QMimeData>
#include <QUrl>

QString FirstLocalFile(const QMimeData& data)
{
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}
