// The real program, started offscreen with the scripted user (tools/userscript), ends when its last
// window goes, whichever way the browser is closed.
#include "PictureFiles.h"
#include "ProgramFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kBrowser = QStringLiteral("Pictana (Ver. 2)");

struct ExitCase {
    const char* name;
    const char* script;
};

// Each script waits for the browser first; the program's folder holds one picture, apple.bmp.
const ExitCase kExitCases[] = {
    {"menu 終了", "action Pictana (Ver. 2) | 終了(&Q)"},
    {"Ctrl+Q", "key Pictana (Ver. 2) | Ctrl+Q"},
    {"close box", "close Pictana (Ver. 2)"},
    {"終了 with the version box open",
     "action Pictana (Ver. 2) | バージョン情報(&V)...\n"
     "wait ravlo\n"
     "action Pictana (Ver. 2) | 終了(&Q)"},
    {"終了 with the editor open",
     "click Pictana (Ver. 2) | apple.bmp\n"
     "pick 画像を編集する\n"
     "wait ツール\n"
     "action Pictana (Ver. 2) | 終了(&Q)"},
};

} // namespace

TEST(ProgramExit, EndsWithStatusZeroWhenTheBrowserCloses)
{
    for (const ExitCase& c : kExitCases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        const QString scriptPath = folder.file(QStringLiteral("script.txt"));
        ASSERT_TRUE(PictureFiles::WriteFile(scriptPath, "wait " + kBrowser.toUtf8() + "\n" + QByteArray(c.script) + "\n"));

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(RAVLO_PLUGINS));
        env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("userscript:") + scriptPath);
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(folder.exe(), {});
        ASSERT_TRUE(program.waitForStarted(5000));

        const bool ended = program.waitForFinished(5000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        EXPECT_TRUE(ended) << "still running after 5 s";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);

        // Closing the browser saved its settings on the way out.
        QFile ini(folder.file(QStringLiteral("ravlo.ini")));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_TRUE(ini.readAll().contains("MofPath=" + QFile::encodeName(folder.path())));
    }
}
