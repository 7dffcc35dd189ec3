/*
 * Drives the editor's save, save-as and shortcut actions and checks the file on disk, the canvas
 * title and the messages shown. A test opens a picture under a path in a temporary folder, queues
 * the answers for the dialogs, triggers the menu action and then reads the file back. Answers have
 * to be queued before the action that asks for them, and recorded messages add up until a test
 * clears them. The shortcut tests reuse the same fixture and send each key with the focus in
 * different places.
 */
#include "DialogFilters.h"
#include "platform/ui/SurfaceImage.h"
#include "EditorWindows.h"
#include "PictureFiles.h"
#include "TestFiles.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

Surface pictureOfColors(int colors)
{
    return SurfaceOf(PictureFiles::StripePicture(colors));
}

class EditorSaves : public EditorWindows {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    const frmTool::Controls& ui() { return tool().controls(); }
    QString title() { return canvas().windowTitle(); }
    std::vector<MessageRequest>& messages() { return testApp.dialogs.messages; }
    void answerSaveDialog(const QString& chosen, int type) { testApp.dialogs.saveAnswers.push_back(SaveAnswer{chosen, type}); }
};

} // namespace

TEST_F(EditorSaves, SavingWritesAn8BitFileUpTo236ColorsAndA24BitOneFrom237)
{
    const QString file = path("pic.bmp");
    // 237 colours go first, so the 8-bit save that follows has to replace a 24-bit file at the
    // same path.
    for (const auto& [colors, bits, said] : {std::tuple{237, 24, "フルカラー形式で保存しました(bmp)"},
                                             std::tuple{236, 8, "256形式で保存しました"}}) {
        const Surface picture = pictureOfColors(colors);
        open(picture, file);
        // Cleared in each pass, so that the count below covers this save alone.
        messages().clear();
        ui().mnuSave->trigger();
        const QByteArray bytes = ReadAll(file);
        EXPECT_EQ(BmpBitsPerPixel(bytes), bits) << colors;
        EXPECT_EQ(SurfaceOf(QImage(file)), picture) << colors;
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].title, "ravlo");
        EXPECT_EQ(messages()[0].text, QString::fromUtf8(said));
        EXPECT_EQ(messages()[0].icon, MsgIcon::None);
        EXPECT_EQ(title(), file);
        tool().close();
    }
}

TEST_F(EditorSaves, SavingWritesWhatTheCommandLineToolWritesForThePicture)
{
    for (const char* name : {"few.bmp", "many.bmp", "any.png"}) {
        // 20 colours fall on the 8-bit side of the 236 limit and 250 on the 24-bit side, so both
        // BMP forms are compared.
        const Surface picture = pictureOfColors(QByteArray(name) == "few.bmp" ? 20 : 250);
        const QString in = path(QStringLiteral("in_%1.bmp").arg(name));
        // The input is 24-bit for both colour counts, so its depth gives the tool no hint of the
        // form to write.
        ASSERT_TRUE(PictureFiles::WriteFile(in, PictureFiles::BmpBytes(ImageOf(picture), PictureFiles::BmpForm::Bits24)));
        const QString byTool = path(QStringLiteral("tool_%1").arg(name));
        QProcess run;
        run.start(QCoreApplication::applicationDirPath() + "/ravlo-tool", {"convert", in, byTool});
        ASSERT_TRUE(run.waitForFinished(60000));
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

        const QString byEditor = path(QString::fromUtf8(name));
        open(picture, byEditor);
        ui().mnuSave->trigger();
        EXPECT_EQ(ReadAll(byEditor), ReadAll(byTool)) << name;
        // Two empty results would compare equal too, so the file must also have contents.
        EXPECT_FALSE(ReadAll(byEditor).isEmpty());
        tool().close();
    }
}

TEST_F(EditorSaves, PlainSaveOfAnotherExtensionWritesNothing)
{
    // The extension is matched with its case, so "a.Bmp" is refused like a foreign extension or
    // none.
    for (const char* name : {"a.jpg", "a.Bmp", "a"}) {
        const QString file = path(QString::fromUtf8(name));
        // The old contents are there beforehand, so that any write to the file would show.
        ASSERT_TRUE(PictureFiles::WriteFile(file, "old"));
        open(patternPicture(), file);
        ui().mnuSave->trigger();
        EXPECT_EQ(ReadAll(file), "old") << name;
        tool().close();
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(EditorSaves, SaveAsWritesTheSelectedTypeAndTheCanvasTitleFollows)
{
    const Surface picture = pictureOfColors(12);
    open(picture, path("start.png"));
    // The typed extension disagrees with type 1 on purpose: the type decides, and pic.png becomes
    // pic.bmp.
    answerSaveDialog(path("pic.png"), 1);
    ui().mnuSaveAs->trigger();
    ASSERT_EQ(testApp.dialogs.saveRequests.size(), 1u);
    const SaveRequest& r = testApp.dialogs.saveRequests[0];
    EXPECT_EQ(r.filter, kSaveDialogFilter);
    // The dialog starts on the type of the open file, 2 for .png and 1 for .bmp, and offers its
    // name without the extension.
    EXPECT_EQ(r.filterIndex, 2);
    EXPECT_EQ(r.title, "名前を付けて保存");
    EXPECT_EQ(r.initialName, path("start"));

    EXPECT_FALSE(QFile::exists(path("pic.png")));
    EXPECT_EQ(BmpBitsPerPixel(ReadAll(path("pic.bmp"))), 8);
    EXPECT_EQ(SurfaceOf(QImage(path("pic.bmp"))), picture);
    EXPECT_EQ(title(), path("pic.bmp"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "256形式で保存しました");

    // Later plain saves go to the new name and form.
    tool().session().view().setPixel(0, 0, kBlack);
    ui().mnuSave->trigger();
    EXPECT_EQ(QImage(path("pic.bmp")).pixel(0, 0), kBlack.toQRgb());
}

TEST_F(EditorSaves, SaveAsOfANameWithoutExtensionInAFolderWithADot)
{
    // The only dot in the chosen path is in the folder's name. Cutting at the last dot of the
    // whole path would turn a.b/name into a.bmp.
    ASSERT_TRUE(QDir().mkpath(path("a.b")));
    open(patternPicture(), path("start.bmp"));
    answerSaveDialog(path("a.b/name"), 1);
    ui().mnuSaveAs->trigger();
    EXPECT_EQ(testApp.dialogs.saveRequests.at(0).filterIndex, 1);
    // Hidden files are listed as well, so a leftover working file would fail the comparison.
    EXPECT_EQ(QDir(path("a.b")).entryList(QDir::Files | QDir::Hidden), QStringList{"name.bmp"});
    EXPECT_EQ(BmpBitsPerPixel(ReadAll(path("a.b/name.bmp"))), 24);
    EXPECT_EQ(title(), path("a.b/name.bmp"));
}

TEST_F(EditorSaves, SaveAsOverAFileAsksOnceAndCancelLeavesFileAndTitle)
{
    ASSERT_TRUE(PictureFiles::WriteFile(path("old.png"), "old"));
    open(patternPicture(), path("start.bmp"));
    // This answer serves the first question; none is queued for the second save-as below.
    testApp.dialogs.messageAnswers = {MsgAnswer::Cancel};
    // The name comes without its extension, so the check for an existing file has to look for
    // old.png, the completed name.
    answerSaveDialog(path("old"), 2);
    ui().mnuSaveAs->trigger();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "重複ファイルの処置");
    EXPECT_EQ(messages()[0].text, "同じ名前のファイルが存在します。\n保存しますか？");
    EXPECT_EQ(messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages()[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(ReadAll(path("old.png")), "old");
    EXPECT_EQ(title(), path("start.bmp"));

    answerSaveDialog(path("old"), 2);
    ui().mnuSaveAs->trigger(); // answered OK
    // One question from the cancelled attempt, then the second question and the report of the
    // save.
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[2].text, "保存しました(png)");
    EXPECT_EQ(ReadAll(path("old.png")).left(4), QByteArray("\x89PNG"));
    EXPECT_EQ(title(), path("old.png"));
}

TEST_F(EditorSaves, CancellingTheDialogEndsSilently)
{
    open(patternPicture(), path("start.bmp"));
    // An empty answer stands for a dialog closed without a choice.
    testApp.dialogs.saveAnswers.push_back(std::nullopt);
    ui().mnuSaveAs->trigger();
    EXPECT_TRUE(messages().empty());
    // Opening hands the editor a picture in memory and does not create start.bmp, so the folder
    // must still be empty.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(title(), path("start.bmp"));
}

TEST_F(EditorSaves, AReadOnlyTargetIsReportedAndKeepsItsOldContents)
{
    const QString file = path("locked.bmp");
    ASSERT_TRUE(PictureFiles::WriteFile(file, "old"));
    // Renaming a new file over this one would need only a writable folder, so the save has to
    // respect the permissions of the file itself.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    if (QFileInfo(file).isWritable())
        GTEST_SKIP() << "permissions do not stop this user from writing";
    // 10 colours take the 8-bit form and 240 the 24-bit one; both must fail with the same message.
    for (const int colors : {10, 240}) {
        open(pictureOfColors(colors), file);
        messages().clear();
        ui().mnuSave->trigger();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].title, "エラー発生！");
        EXPECT_EQ(messages()[0].text, "エラー番号 70 書き込みが許可されていません。");
        EXPECT_EQ(messages()[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(ReadAll(file), "old");
        tool().close();
    }
}

namespace {

// PrintTo uses the value as an index into its names, so both lists must keep the same order.
enum class Key { Undo, Copy, Save, SaveAs };

// 0-3 the colour value boxes, 4 the count box, -1 what the freshly opened tool window focuses.
constexpr int kCanvasWindow = 5; // the canvas window active instead

struct ShortcutCase {
    Key key;
    int focus;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShortcutCase. It makes a failing case readable, such as "Ctrl+S focus 4".
void PrintTo(const ShortcutCase& c, std::ostream* os)
{
    const char* names[] = {"Ctrl+U", "Ctrl+C", "Ctrl+S", "Ctrl+A"};
    *os << names[int(c.key)] << " focus " << c.focus;
}

} // namespace

// The parameter is added as a second base, which keeps the save fixture's helpers usable here.
class EditorShortcuts : public EditorSaves, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(EditorShortcuts, EachWorksWithTheEditorFreshlyOpenedWhicheverControlHasTheFocus)
{
    const Surface original = patternPicture();
    const QString file = path("pic.bmp");
    open(original, file);
    frmTool& t = tool();
    const int focus = GetParam().focus;
    QWidget& active = focus == kCanvasWindow ? static_cast<QWidget&>(canvas()) : t;
    active.activateWindow();
    // Focus belongs to the active window, so the focus checks below would be unreliable before
    // this wait ends.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    if (focus >= 0 && focus != kCanvasWindow) {
        QLineEdit* box = focus == 4 ? ui().txtGensyoku : ui().txtC[size_t(focus)];
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box);
    }
    // The key goes to the widget that has the focus, as real typing would, or to the canvas window
    // itself.
    QWidget* holder = focus == kCanvasWindow ? &active : QApplication::focusWidget();
    ASSERT_NE(holder, nullptr);
    const QString countBefore = ui().txtGensyoku->text();

    switch (GetParam().key) {
    case Key::Undo:
        t.session().library().E_SETUNDO(original, 74, 94);
        // The view is blanked after the undo picture is stored, so the original can come back only
        // through the undo.
        t.session().view().fill(kBlack);
        QTest::keyClick(holder, Qt::Key_U, Qt::ControlModifier);
        EXPECT_EQ(t.session().view(), original);
        break;
    case Key::Copy:
        // Emptied first, so that a picture left by an earlier case cannot pass for this copy.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(holder, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(SurfaceOf(QGuiApplication::clipboard()->image()), original);
        break;
    case Key::Save:
        QTest::keyClick(holder, Qt::Key_S, Qt::ControlModifier);
        // The folder is new for each case and the file is not there before the save.
        EXPECT_EQ(SurfaceOf(QImage(file)), original);
        break;
    case Key::SaveAs:
        QTest::keyClick(holder, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(testApp.dialogs.saveRequests.size(), 1u);
        break;
    }
    // A text box has editing keys of its own; the shortcut must not change the count as well.
    EXPECT_EQ(ui().txtGensyoku->text(), countBefore);
}

// Four keys with seven focus values, -1 to 5, give 28 cases.
INSTANTIATE_TEST_SUITE_P(EachKeyAndFocus, EditorShortcuts, ::testing::ValuesIn([] {
                             std::vector<ShortcutCase> cases;
                             for (Key key : {Key::Undo, Key::Copy, Key::Save, Key::SaveAs})
                                 for (int focus = -1; focus <= kCanvasWindow; ++focus)
                                     cases.push_back({key, focus});
                             return cases;
                         }()));
