// A picture open in the editor of one running program, opened in another's.
#include "EditorWindows.h"
#include "platform/ui/SurfaceImage.h"
#include "PictureFiles.h"
#include "TestFiles.h"

#include "platform/PictureLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Whether a program about to open the file finds that another editor has it.
bool HeldElsewhere(const QString& path)
{
    return PictureLock(path).heldElsewhere();
}

// The real program, copied into a folder of its own (where it keeps its settings file), started on
// a picture as a file manager starts it: it opens the picture in its editor. With a script, the
// scripted user (tools/userscript) works it.
class RunningProgram {
public:
    explicit RunningProgram(const QString& picture, const QByteArray& script = {})
    {
        const QString exe = m_folder.filePath(QStringLiteral("ravlo"));
        QFile::copy(QStringLiteral(RAVLO_EXE), exe);
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!script.isEmpty()) {
            const QString scriptPath = m_folder.filePath(QStringLiteral("script.txt"));
            PictureFiles::WriteFile(scriptPath, script);
            env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(RAVLO_PLUGINS));
            env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("userscript:") + scriptPath);
        }
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(exe, {picture});
    }
    ~RunningProgram() { end(); }
    // Whether its editor has the picture within 10 s.
    static bool EditorHolds(const QString& picture)
    {
        const QDeadlineTimer deadline(10000);
        while (!HeldElsewhere(picture) && !deadline.hasExpired())
            QThread::msleep(10);
        return HeldElsewhere(picture);
    }
    // Killed, as a crash ends it, or ended as the session's end does (SIGTERM).
    void crash() { m_process.kill(), m_process.waitForFinished(); }
    // The exit status once it has ended by itself, within 20 s; -1 when it had not.
    int exitCode()
    {
        return m_process.waitForFinished(20000) && m_process.exitStatus() == QProcess::NormalExit
                   ? m_process.exitCode()
                   : -1;
    }
    void end()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            crash();
    }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
};

class OneEditorPerFile : public EditorWindows {
protected:
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("cat.bmp"));
    const QString question = QStringLiteral("この画像は別のウィンドウで編集中です。\n%1\nそれでも開きますか？").arg(picture);
    std::vector<MessageRequest>& messages() { return testApp.dialogs.messages; }

    void SetUp() override
    {
        ASSERT_TRUE(PictureFiles::WriteFile(picture, PictureFiles::BmpBytes(PictureFiles::StripePicture(8),
                                                                            PictureFiles::BmpForm::Bits8)));
    }
    bool openPicture() { return OpenInEditor(app, SurfaceOf(PictureFiles::StripePicture(8)), QFile::encodeName(picture)); }
};

} // namespace

TEST_F(OneEditorPerFile, APictureAnotherProgramEditsIsSaidAndOpensOnlyWhenAskedTo)
{
    RunningProgram other(picture);
    ASSERT_TRUE(RunningProgram::EditorHolds(picture));

    testApp.dialogs.messageAnswers = {MsgAnswer::No};
    EXPECT_FALSE(openPicture());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, question);
    EXPECT_EQ(messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(app.loaded<frmTool>(), nullptr);

    messages().clear();
    testApp.dialogs.messageAnswers = {MsgAnswer::Yes};
    EXPECT_TRUE(openPicture());
    ASSERT_EQ(messages().size(), 1u);
    ASSERT_NE(app.loaded<frmTool>(), nullptr);
    EXPECT_EQ(canvas().windowTitle(), picture);

    // The other program crashes; this editor's own lock is no other's.
    other.crash();
    messages().clear();
    EXPECT_TRUE(openPicture());
    EXPECT_TRUE(messages().empty());
    app.unload<frmTool>();
    flushDeletes();
    EXPECT_FALSE(HeldElsewhere(picture));
    EXPECT_TRUE(openPicture());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"cat.bmp"});
}

TEST_F(OneEditorPerFile, AProgramStartedOnAPictureEditedHereAsksAndOnNoShowsOnlyTheBrowser)
{
    ASSERT_TRUE(openPicture());
    // The question comes as a modal box; No (Esc) leaves the program with its browser alone.
    RunningProgram other(picture, "wait @modal\n"
                                  "key @modal | Esc\n"
                                  "wait Pictana (Ver. 2)\n"
                                  "sleep 300\n"
                                  "gone ツール\n"
                                  "action Pictana (Ver. 2) | 終了(&Q)\n");
    EXPECT_EQ(other.exitCode(), 0);
}

TEST_F(OneEditorPerFile, AProgramThatEndsLetsThePictureGo)
{
    RunningProgram other(picture);
    ASSERT_TRUE(RunningProgram::EditorHolds(picture));
    other.end();
    EXPECT_FALSE(HeldElsewhere(picture));
    EXPECT_TRUE(openPicture());
    EXPECT_TRUE(messages().empty());
}

TEST_F(OneEditorPerFile, TheEditorHoldsItsPictureThroughSavesUntilItCloses)
{
    ASSERT_TRUE(openPicture());
    EXPECT_TRUE(HeldElsewhere(picture)); // for any other program
    // A save replaces the file: the editor holds the new one.
    tool().controls().mnuSave->trigger();
    EXPECT_TRUE(HeldElsewhere(picture));
    // Saved as another file, the editor has that one and lets the first go.
    const QString copy = dir.filePath(QStringLiteral("copy.png"));
    testApp.dialogs.saveAnswers = {SaveAnswer{copy, 2}};
    tool().controls().mnuSaveAs->trigger();
    ASSERT_EQ(canvas().windowTitle(), copy);
    EXPECT_TRUE(HeldElsewhere(copy));
    EXPECT_FALSE(HeldElsewhere(picture));
    // Another picture in its place: the editor lets the copy go.
    ASSERT_TRUE(openPicture());
    EXPECT_FALSE(HeldElsewhere(copy));
    EXPECT_TRUE(HeldElsewhere(picture));
    // Opened again after a change, which the question saves over it.
    QTest::mouseClick(tool().controls().cmdScroll[0], Qt::LeftButton);
    messages().clear();
    testApp.dialogs.messageAnswers = {MsgAnswer::Yes};
    ASSERT_TRUE(openPicture());
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages()[0].text, "cat.bmp への変更を保存しますか？"); // then what the save wrote
    EXPECT_TRUE(HeldElsewhere(picture));
    tool().close();
    flushDeletes();
    EXPECT_FALSE(HeldElsewhere(picture));
}

// A save-as that wrote nothing leaves the editor holding the picture it has; one onto a picture
// another editor has open asks first, one onto the editor's own file does not.
TEST_F(OneEditorPerFile, ASaveAsHoldsOnlyWhatItWroteAndAsksBeforeReplacingAnotherEditorsPicture)
{
    ASSERT_TRUE(openPicture());
    testApp.dialogs.saveAnswers = {SaveAnswer{dir.filePath(QStringLiteral("gone/copy")), 2}};
    tool().controls().mnuSaveAs->trigger();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "エラー発生！");
    EXPECT_TRUE(HeldElsewhere(picture));

    messages().clear();
    testApp.dialogs.saveAnswers = {SaveAnswer{picture, 1}};
    tool().controls().mnuSaveAs->trigger(); // the duplicate question is answered OK
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].text, "256形式で保存しました");
    EXPECT_TRUE(HeldElsewhere(picture));

    const QString other = dir.filePath(QStringLiteral("other.bmp"));
    ASSERT_TRUE(PictureFiles::WriteFile(other, "old"));
    const PictureLock otherEditor(other);
    messages().clear();
    testApp.dialogs.saveAnswers = {SaveAnswer{other, 1}};
    testApp.dialogs.messageAnswers = {MsgAnswer::Ok, MsgAnswer::No};
    tool().controls().mnuSaveAs->trigger();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].text, QStringLiteral("この画像は別のウィンドウで編集中です。\n%1\nそれでも上書きしますか？").arg(other));
    EXPECT_EQ(ReadAll(other), "old");
    EXPECT_EQ(canvas().windowTitle(), picture);
}
