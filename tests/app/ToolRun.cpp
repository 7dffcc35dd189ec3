/*
 * Runs the built tool as a child process and gathers its exit code and output, and makes the bytes
 * and pictures that tests expect of it. RunTool goes through QProcess; RunToolBytes spawns the
 * tool directly, with files in a temporary folder, a given path or a terminal as its standard
 * streams. Both leave the exit code at -1 when the run fails. SavedBytes and ReducedTo call the
 * program's own save and reduction.
 */
#include "ToolRun.h"

#include "TestFiles.h"
#include "TestPictures.h"
#include "imaging/BitmapOp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

QString ToolPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/ravlo-tool");
}

ToolRun RunTool(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(ToolPath(), arguments);
    ToolRun run;
    // After 60 seconds without an end, or after a crash, the run goes back with no output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

ToolBytesRun RunToolBytes(const QList<QByteArray>& arguments, const ToolStreams& streams)
{
    // QProcess hands its arguments over as text; here they go to exec as they are.
    QTemporaryDir dir;
    const QByteArray program = QFile::encodeName(ToolPath());
    const QByteArray inPath = QFile::encodeName(dir.filePath(QStringLiteral("in")));
    const QByteArray outPath = streams.outputPath.isEmpty() ? QFile::encodeName(dir.filePath(QStringLiteral("out")))
                                                            : streams.outputPath;
    const QByteArray errPath = QFile::encodeName(dir.filePath(QStringLiteral("err")));
    ToolBytesRun run;
    if (!WriteAll(dir.filePath(QStringLiteral("in")), streams.input))
        return run;
    // The limit is the tool's own: a shell lowers it and then becomes the tool.
    const QByteArray shell = "/bin/sh";
    // The word after a `sh -c` script becomes $0, here the tool's path, so "$@" holds just the
    // tool's arguments. The exec keeps the process id that waitpid waits for below.
    const QByteArray limited = "ulimit -n " + QByteArray::number(streams.openFiles) + " && exec \"$0\" \"$@\"";
    // These pointers borrow the bytes of the arrays above and of `arguments`, which must outlive
    // the spawn.
    std::vector<char*> argv;
    if (streams.openFiles > 0)
        argv = {const_cast<char*>(shell.constData()), const_cast<char*>("-c"), const_cast<char*>(limited.constData())};
    argv.push_back(const_cast<char*>(program.constData()));
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);

    int terminal = -1; // the terminal's controlling side, when standard error is its other side
    int errorSide = -1;
    if (streams.errorOnTerminal && ::openpty(&terminal, &errorSide, nullptr, nullptr, nullptr) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (errorSide >= 0)
        posix_spawn_file_actions_adddup2(&actions, errorSide, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the tool's side has to go before the reading starts, or the read would
    // never see the terminal's end.
    if (errorSide >= 0)
        ::close(errorSide);
    if (terminal >= 0) {
        // Read while the tool runs, so that it never waits on a full terminal; the read ends when
        // the tool, the terminal's last user, has gone.
        char buffer[4096];
        // Linux ends this with an error (EIO) rather than 0, and the test for more than 0 stops at
        // either.
        for (ssize_t n; spawned == 0 && (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
            run.err.append(buffer, n);
        ::close(terminal);
    }
    int status = 0;
    // A tool ended by a signal fails WIFEXITED and keeps -1, though what it wrote to a terminal is
    // already in `err`.
    const bool ended = spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status);
    if (!ended)
        return run;
    run.exitCode = WEXITSTATUS(status);
    if (streams.outputPath.isEmpty())
        run.out = ReadAll(dir.filePath(QStringLiteral("out")));
    if (terminal < 0)
        run.err = ReadAll(dir.filePath(QStringLiteral("err")));
    return run;
}

QByteArray SavedBytes(const Surface& picture, const QString& name, PictureFormat format)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // A failed save marks the calling test as failed without ending it.
    EXPECT_NE(SavePictureAs(picture, path, format).savedAs, nullptr);
    return ReadAll(path);
}

Surface ReducedTo(Surface picture, int N)
{
    // `picture` is the function's own copy, so reducing it onto itself leaves the caller's
    // unchanged. N has to fit 16 bits.
    ReduceColors(picture, picture, kPictureWidth, kPictureHeight, int16_t(N));
    return picture;
}

