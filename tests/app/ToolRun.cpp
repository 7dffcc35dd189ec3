#include "ToolRun.h"

#include "TestFiles.h"
#include "TestPictures.h"
#include "imaging/BitmapOp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

namespace {

QString ToolPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/ravlo-tool");
}

} // namespace

ToolRun RunTool(const QStringList& arguments)
{
    QProcess process;
    process.start(ToolPath(), arguments);
    ToolRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

ToolBytesRun RunToolBytes(const QList<QByteArray>& arguments)
{
    // QProcess hands its arguments over as text; here they go to exec as they are.
    QTemporaryDir dir;
    const QByteArray program = QFile::encodeName(ToolPath());
    const QByteArray outPath = QFile::encodeName(dir.filePath(QStringLiteral("out")));
    const QByteArray errPath = QFile::encodeName(dir.filePath(QStringLiteral("err")));
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ToolBytesRun run;
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return run;
    run.exitCode = WEXITSTATUS(status);
    QFile out(dir.filePath(QStringLiteral("out")));
    QFile err(dir.filePath(QStringLiteral("err")));
    if (out.open(QIODevice::ReadOnly))
        run.out = out.readAll();
    if (err.open(QIODevice::ReadOnly))
        run.err = err.readAll();
    return run;
}

QByteArray SavedBytes(const Surface& picture, const QString& name, PictureFormat format)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    EXPECT_NE(SavePictureAs(picture, path, format).savedAs, SavedAs::Nothing);
    return ReadAll(path);
}

Surface ReducedTo(Surface picture, int N)
{
    ReduceColors(picture, picture, kPictureWidth, kPictureHeight, int16_t(N));
    return picture;
}
