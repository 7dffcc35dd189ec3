#pragma once
#include "imaging/SavePicture.h"
#include "platform/Surface.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One run of the built ravlo-tool (beside the test executable): its exit code (-1 when it did not
// end normally) and what it printed.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};
ToolRun RunTool(const QStringList& arguments);

// The same with arguments and output as bytes, for names that are not text.
struct ToolBytesRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
ToolBytesRun RunToolBytes(const QList<QByteArray>& arguments);

// The bytes the editor's save writes for `picture` as `name`.
QByteArray SavedBytes(const Surface& picture, const QString& name, PictureFormat format);

// The picture reduced to N colours as the editor's reduction does.
Surface ReducedTo(Surface picture, int N);
