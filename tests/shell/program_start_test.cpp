// The real program started on a picture whose name is not text, as a file manager hands over a
// name from a Windows archive: the name reaches it byte for byte (QProcess would pass it as text),
// the editor opens on it and its save writes over those same bytes.
#include "ProgramFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include "platform/FolderStream.h"

#include <set>

#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// Runs the program with `argument` as it is, the scripted user (tools/userscript) running `script`;
// its exit status, or -1 when it did not end by itself within 20 s.
int RunProgram(const ProgramFolder& folder, const QByteArray& argument, const QByteArray& script)
{
    const QString scriptPath = folder.file(QStringLiteral("script.txt"));
    if (!PictureFiles::WriteFile(scriptPath, script))
        return -1;
    const QByteArray program = QFile::encodeName(folder.exe());
    std::vector<QByteArray> settings{"QT_QPA_PLATFORM=offscreen", "QT_PLUGIN_PATH=" RAVLO_PLUGINS,
                                     "QT_QPA_GENERIC_PLUGINS=userscript:" + QFile::encodeName(scriptPath)};
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith("QT_"))
            env.push_back(*e);
    for (QByteArray& setting : settings)
        env.push_back(setting.data());
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(argument.constData()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.constData(), nullptr, nullptr, argv, env.data()) != 0)
        return -1;
    int status = 0;
    for (int waited = 0; waited < 2000; ++waited) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

// The names of a folder's BMP files, as bytes.
std::set<QByteArray> PicturesIn(const QString& folder)
{
    std::set<QByteArray> names;
    FolderStream stream(QFile::encodeName(folder));
    while (const dirent* entry = stream.next())
        if (QByteArray(entry->d_name).endsWith(".bmp"))
            names.insert(entry->d_name);
    return names;
}

} // namespace

TEST(ProgramStart, APictureNamedInBytesThatAreNotTextOpensAndIsSavedOverThem)
{
    for (const QByteArray& name : {kShiftJisName, kLatin1Name}) {
        SCOPED_TRACE(name.toHex().toStdString());
        ProgramFolder folder;
        const QByteArray picture = QFile::encodeName(folder.path()) + '/' + name;
        ASSERT_TRUE(WriteBytes(picture, PictureFiles::BmpBytes(PictureFiles::StripePicture(16), PictureFiles::BmpForm::Bits24)));
        // The editor's save says what it wrote in a box titled "ravlo"; then the browser closes.
        const int status = RunProgram(folder, picture,
                                      "wait ツール\n"
                                      "key ツール | Ctrl+S\n"
                                      "wait ravlo\n"
                                      "key @modal | Return\n"
                                      "action Pictana (Ver. 2) | 終了(&Q)\n");
        EXPECT_EQ(status, 0) << "3: a step could not be done (the editor did not open on the picture)";
        EXPECT_EQ(BmpBitsPerPixel(ReadBytes(picture)), 8) << "saved as the editor saves a picture of 16 colours";
        EXPECT_EQ(PicturesIn(folder.path()), (std::set<QByteArray>{"apple.bmp", name}))
            << "no other picture was written beside it";
        RemoveContents(QFile::encodeName(folder.path()));
    }
}
