#pragma once
#include <QString>

// The extension of the path's final name, without the dot and in the case it is written in
// ("a.Bmp" gives "Bmp"); empty when the final name has no dot or ends in one.
QString GetExtention(const QString& path);

// The path without its final name's extension: from that name's last "." on ("/my.dir/a.b.png"
// gives "/my.dir/a.b", "/pics/name." gives "/pics/name"); unchanged when the final name has no ".".
QString WithoutExtension(const QString& path);

// The folder path without one trailing separator: "/pics/" gives "/pics", "/" gives "".
// Callers then join folder + "/" + name, which gives one separator also at the root.
QString TrimTrailingSlash(const QString& path);

// folder + "/" + name, with exactly one separator between them.
QString JoinPath(const QString& folder, const QString& name);
