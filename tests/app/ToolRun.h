#pragma once
#include "imaging/SavePicture.h"
#include "platform/Surface.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The built ravlo-tool, beside the test executable.
QString ToolPath();

// One run of the built ravlo-tool (beside the test executable): its exit code (-1 when it did not
// end normally) and what it printed.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};
// Runs the tool in `folder` when given, else in the test's own working folder.
ToolRun RunTool(const QStringList& arguments, const QString& folder = {});

// The same with arguments and output as bytes, for names that are not text; `streams` sets what
// the tool reads on standard input, where its standard output goes (a device such as /dev/full;
// `out` is then empty), whether its standard error is a terminal, and how many files it may have
// open at once (its limit, hard as well as soft, as `ulimit -n` sets it, since Qt raises the soft
// limit to the hard one as it starts; unchanged when 0).
struct ToolBytesRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
struct ToolStreams {
    QByteArray input;
    QByteArray outputPath;
    bool errorOnTerminal = false;
    int openFiles = 0;
};
ToolBytesRun RunToolBytes(const QList<QByteArray>& arguments, const ToolStreams& streams = {});

// The bytes the editor's save writes for `picture` as `name`.
QByteArray SavedBytes(const Surface& picture, const QString& name, PictureFormat format);

// The picture reduced to N colours as the editor's reduction does.
Surface ReducedTo(Surface picture, int N);

