/*
 * Takes paths apart and joins them purely as text, with "/" as the only separator.
 */
#include "shell/Get_Extention.h"

QString GetExtention(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (path[i] == QLatin1Char('.'))
            return path.mid(i + 1);
        // A slash met before any dot ends the final name: "/my.dir/a" has no extension.
        if (path[i] == QLatin1Char('/'))
            return {};
    }
    return {};
}

QString WithoutExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // With neither character present both indexes are -1, so the path is returned unchanged.
    return dot > path.lastIndexOf(QLatin1Char('/')) ? path.left(dot) : path;
}

QString TrimTrailingSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path.left(path.size() - 1) : path;
}

QString JoinPath(const QString& folder, const QString& name)
{
    return TrimTrailingSlash(folder) + QLatin1Char('/') + name;
}
