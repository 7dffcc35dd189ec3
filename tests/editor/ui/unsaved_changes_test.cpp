// Closing the editor, by each of its ways, asks before a changed picture is dropped.
#include "EditorWindows.h"
#include "platform/ui/SurfaceImage.h"
#include "PictureFiles.h"
#include "TestFiles.h"

#include "browser/ui/frmMain.h"
#include "platform/ReplacingFile.h"
#include "shell/iniRW.h"
#include "shell/ui/Main.h"

#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>

namespace {

// The question gives the file's name without its folder, though the editor is opened with the full
// path.
const QString kQuestion = QStringLiteral("a.bmp への変更を保存しますか？");

// The browser counts twice here, since its close box and its menu item both have to let the editor
// ask first.
enum class Way { CloseBox, QuitMenu, QuitShortcut, CanvasClosing, BrowserCloseBox, BrowserQuitMenu };

const char* NameOf(Way way)
{
    switch (way) {
    case Way::CloseBox: return "the tool window's close box";
    case Way::QuitMenu: return "閉じる";
    case Way::QuitShortcut: return "Ctrl+Q";
    case Way::CanvasClosing: return "the canvas window's closing";
    case Way::BrowserCloseBox: return "the browser's close box";
    case Way::BrowserQuitMenu: return "the browser's 終了";
    }
    return "?";
}

// After these ways the browser is expected to be gone as well, but only if the closing was not
// called off.
bool ClosesTheBrowser(Way way)
{
    return way == Way::BrowserCloseBox || way == Way::BrowserQuitMenu;
}

class UnsavedChanges : public EditorWindows {
protected:
    QTemporaryDir dir;
    // Members are initialised in the order they are declared, so dir has to stay above this line,
    // which uses it.
    const QString file = dir.filePath(QStringLiteral("a.bmp"));
    // The same stripe picture that openOver() hands to the editor, as a 24 bit file. Comparing the
    // bytes afterwards tells whether anything was written, as a save changes the form too.
    const QByteArray oldBytes = PictureFiles::BmpBytes(PictureFiles::StripePicture(16), PictureFiles::BmpForm::Bits24);
    frmMain* browser = nullptr;

    std::vector<MessageRequest>& messages() { return testApp.dialogs.messages; }
    void answer(MsgAnswer a) { testApp.dialogs.messageAnswers.push_back(a); }

    // The browser shown, the editor opened over it on a.bmp as the file holds it, the browser minimised.
    void openOver(const QString& path)
    {
        browser = &app.load<frmMain>();
        browser->show();
        // The picture comes from memory and the path serves only as its name, so a test can open a
        // path whose folder does not exist.
        open(SurfaceOf(PictureFiles::StripePicture(16)), path);
        browser->showMinimized();
        // Messages are counted from here, so the first one a test sees is at index 0 in every
        // round.
        messages().clear();
    }
    // A shift of the picture by one pixel: a change a user sees.
    void change() { QTest::mouseClick(tool().controls().cmdScroll[0], Qt::LeftButton); }

    void closeBy(Way way)
    {
        switch (way) {
        case Way::CloseBox: tool().close(); break;
        case Way::QuitMenu: tool().controls().mnuQuit->trigger(); break;
        case Way::QuitShortcut:
            tool().activateWindow();
            // On failure this leaves only closeBy(); the calling test goes on with the editor
            // still open and fails there too.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&tool()));
            QTest::keyClick(&tool(), Qt::Key_Q, Qt::ControlModifier);
            break;
        case Way::CanvasClosing: canvas().close(); break;
        case Way::BrowserCloseBox: browser->close(); break;
        case Way::BrowserQuitMenu: browser->controls().mnuEnd->trigger(); break;
        }
    }
    bool asked() const
    {
        for (const MessageRequest& m : testApp.dialogs.messages)
            if (m.text == kQuestion)
                return true;
        return false;
    }
    // Both windows must be loaded for this to be true, so a test that expects the editor to stay
    // open notices if either one went.
    bool editorOpen() const { return app.loaded<frmTool>() && app.loaded<frmPaint>(); }
};

const Way kWays[] = {Way::CloseBox,        Way::QuitMenu,        Way::QuitShortcut,
                     Way::CanvasClosing,   Way::BrowserCloseBox, Way::BrowserQuitMenu};

} // namespace

TEST_F(UnsavedChanges, WithoutChangesEveryWayClosesWithoutAQuestion)
{
    for (const Way way : kWays) {
        SCOPED_TRACE(NameOf(way));
        ASSERT_TRUE(PictureFiles::WriteFile(file, oldBytes));
        openOver(file);
        closeBy(way);
        EXPECT_TRUE(messages().empty());
        EXPECT_FALSE(editorOpen());
        EXPECT_EQ(app.loaded<frmMain>() == nullptr, ClosesTheBrowser(way));
        EXPECT_EQ(ReadAll(file), oldBytes);
        // The next round must start with nothing loaded, the browser included, which four of the
        // six ways leave open.
        app.unloadAll();
        flushDeletes();
    }
}

// What counts is the picture and not whether an edit was made: once it equals the opened one
// again, there is nothing to ask about.
TEST_F(UnsavedChanges, AnEditUndoneBackToTheOpenedPictureIsNoChange)
{
    openOver(file);
    change();
    tool().controls().cmdScroll[3]->click(); // shifted back
    tool().close();
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(editorOpen());
}

// Six ways times three answers make 18 rounds. Yes saves and closes, No closes and leaves the file
// alone, Cancel keeps everything open with the edit in place.
TEST_F(UnsavedChanges, EveryWayAsksAndEachAnswerDoesWhatItSays)
{
    for (const Way way : kWays) {
        for (const MsgAnswer a : {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel}) {
            SCOPED_TRACE(NameOf(way));
            SCOPED_TRACE(a == MsgAnswer::Yes ? "はい" : a == MsgAnswer::No ? "いいえ" : "キャンセル");
            // A round answered with Yes leaves the edited picture in the file, so the old bytes
            // are put back before each round.
            ASSERT_TRUE(PictureFiles::WriteFile(file, oldBytes));
            openOver(file);
            change();
            // A copy, because the editor may be gone by the time it is compared.
            const Surface edited = tool().session().view();
            answer(a);
            closeBy(way);

            ASSERT_FALSE(messages().empty());
            const MessageRequest& question = messages()[0];
            EXPECT_EQ(question.text, kQuestion);
            EXPECT_EQ(question.title, "Pictana");
            EXPECT_EQ(question.icon, MsgIcon::Question);
            EXPECT_EQ(question.buttons, MsgButtons::YesNoCancel);

            const bool closes = a != MsgAnswer::Cancel;
            EXPECT_EQ(!editorOpen(), closes);
            // The browser goes only if the way was its own closing and the answer let it. Cancel
            // in the editor's question stops the browser's closing as well.
            EXPECT_EQ(app.loaded<frmMain>() == nullptr, closes && ClosesTheBrowser(way)) << "the program goes on";
            if (a == MsgAnswer::Yes) {
                // Saved as 上書き保存 saves, with its message.
                ASSERT_EQ(messages().size(), 2u);
                EXPECT_EQ(messages()[1].text, "256形式で保存しました");
                EXPECT_EQ(SurfaceOf(QImage(file)), edited);
            } else {
                EXPECT_EQ(messages().size(), 1u);
                EXPECT_EQ(ReadAll(file), oldBytes);
            }
            if (!closes)
                EXPECT_EQ(tool().session().view(), edited) << "the edit stays";
            // After Cancel the editor is still open with its change. unloadAll() closes it without
            // a question, so no unanswered message carries over into the next round.
            app.unloadAll();
            flushDeletes();
        }
    }
}

// Yes allows the closing only if the save succeeds. Otherwise the picture would be lost, so the
// browser's own closing is called off too.
TEST_F(UnsavedChanges, AFailedSaveShowsItsMessageAndKeepsTheEditorAndTheProgramOpen)
{
    const QString missing = dir.filePath(QStringLiteral("gone/a.bmp")); // its folder does not exist
    for (const Way way : kWays) {
        SCOPED_TRACE(NameOf(way));
        openOver(missing);
        change();
        answer(MsgAnswer::Yes);
        closeBy(way);
        ASSERT_EQ(messages().size(), 2u);
        EXPECT_EQ(messages()[0].text, kQuestion);
        EXPECT_EQ(messages()[1].title, "エラー発生！");
        EXPECT_TRUE(editorOpen());
        EXPECT_NE(app.loaded<frmMain>(), nullptr);
        EXPECT_FALSE(QFile::exists(missing));
        app.unloadAll();
        flushDeletes();
    }
}

TEST_F(UnsavedChanges, AfterASaveOrASaveAsThereIsNothingToAskAbout)
{
    openOver(file);
    change();
    tool().controls().mnuSave->trigger();
    tool().close();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "256形式で保存しました");
    EXPECT_FALSE(editorOpen());

    openOver(file);
    change();
    // The name has no ending; the number chosen in the dialog decides the format. Choice 2 gives
    // the png message here, and choice 1 in the next test gives b.bmp.
    testApp.dialogs.saveAnswers.push_back(SaveAnswer{dir.filePath(QStringLiteral("b")), 2});
    tool().controls().mnuSaveAs->trigger();
    tool().close();
    // openOver() cleared the list, so the one message is that of the save-as and no question
    // followed it.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "保存しました(png)");
    EXPECT_FALSE(editorOpen());
}

TEST_F(UnsavedChanges, ASaveAsCancelledOrFailedLeavesTheChangesToAskAbout)
{
    openOver(file);
    change();
    // An empty answer stands for a cancelled dialog, and the second attempt fails because its
    // folder does not exist. Neither may mark the picture as saved.
    testApp.dialogs.saveAnswers.push_back(std::nullopt);
    tool().controls().mnuSaveAs->trigger();
    testApp.dialogs.saveAnswers.push_back(SaveAnswer{dir.filePath(QStringLiteral("gone/b")), 1});
    tool().controls().mnuSaveAs->trigger();
    // Removes the message of the failed save, so that the question is the first entry.
    messages().clear();
    answer(MsgAnswer::Cancel);
    tool().close();
    ASSERT_EQ(messages().size(), 1u);
    // The failed save-as named the editor's file b.bmp, as any save-as does.
    EXPECT_EQ(messages()[0].text, "b.bmp への変更を保存しますか？");
    EXPECT_TRUE(editorOpen());
}

TEST_F(UnsavedChanges, OpeningAnotherPictureOverAChangedOneAsksFirst)
{
    openOver(file);
    change();
    const Surface edited = tool().session().view();
    const Surface other = patternPicture();
    answer(MsgAnswer::Cancel);
    // OpenInEditor reports whether the new picture was taken. After Cancel the old picture, its
    // edit and its title must all be untouched.
    EXPECT_FALSE(OpenInEditor(app, other, QFile::encodeName(dir.filePath(QStringLiteral("b.bmp")))));
    EXPECT_EQ(tool().session().view(), edited);
    EXPECT_EQ(canvas().windowTitle(), file);

    answer(MsgAnswer::No);
    EXPECT_TRUE(OpenInEditor(app, other, QFile::encodeName(dir.filePath(QStringLiteral("b.bmp")))));
    EXPECT_EQ(tool().session().view(), other);
    // This test never wrote the file, so its mere existence would show that No had saved
    // something.
    EXPECT_FALSE(QFile::exists(file)) << "nothing was written";
}

TEST_F(UnsavedChanges, TheEndOfASessionClosesEverythingWithoutAsking)
{
    openOver(file);
    change();
    // No answer is queued here: ending the session must get by without one, even with a changed
    // picture.
    app.unloadAll();
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(app.loaded<frmMain>(), nullptr);
}

TEST_F(UnsavedChanges, ASignalDuringASaveEndsTheProgramOnceTheFileIsWholeWhateverMessageIsOpen)
{
    browser = &app.load<frmMain>();
    browser->show();
    ASSERT_TRUE(PictureFiles::WriteFile(file, oldBytes));
    open(SurfaceOf(PictureFiles::StripePicture(16)), file);
    browser->showMinimized();
    change();
    const Surface edited = tool().session().view();
    const QString shownFolder = browser->controls().txtFullPath->text(); // the browser goes at the end

    // The signal comes while the write waits on the disk; the message of the save then stays open,
    // as a modal box does, until something ends its loop (or, if nothing does, for 10 s).
    const InjectedSlowWrite slow([] { ::raise(SIGTERM); });
    std::vector<int> messageLoopEnds;
    testApp.dialogs.whileMessageOpen = [&messageLoopEnds](const MessageRequest&) {
        QEventLoop modal;
        QTimer::singleShot(10000, &modal, [&modal] { modal.exit(1); });
        messageLoopEnds.push_back(modal.exec());
    };
    // The save has to run inside the event loop that RunProgram starts, so it is queued with a
    // zero timer and not called here.
    QTimer::singleShot(0, &tool(), [this] { tool().controls().mnuSave->trigger(); });
    int status = 0;
    {
        QTimer guard; // the program did not end
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        // Twice the 10 s after which a stuck message box gives up, so that case is reported by the
        // box's own code 1, and exit code 2 is left for a program that does not end at all.
        guard.start(20000);
        status = RunProgram(app);
    }

    EXPECT_EQ(status, 0);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "256形式で保存しました");
    // The list holds one 0: one message was open, and its loop was ended from outside, since the
    // timer would have left a 1.
    EXPECT_EQ(messageLoopEnds, std::vector<int>{0}) << "the signal ended the message's loop";
    EXPECT_EQ(SurfaceOf(QImage(file)), edited) << "the file is whole, with the new picture";
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(app.loaded<frmMain>(), nullptr) << "every window closed, without a question";
    EXPECT_EQ(iniRW(testApp.settingsFile()).ReadIni(QStringLiteral("MemData"), QStringLiteral("MofPath"), {}),
              shownFolder)
        << "the browser's closing kept its settings";
    testApp.dialogs.whileMessageOpen = nullptr; // it holds this test's own list
}
