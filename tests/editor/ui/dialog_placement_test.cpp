// The program's own dialogs (Qt's, not the scripted ones) open over the window that asked.
#include "EditorFixtures.h"
#include "platform/ui/SurfaceImage.h"
#include "PictureFiles.h"
#include "TestFiles.h"
#include "TestApp.h"
#include "browser/ui/frmMain.h"
#include "editor/ui/OpenInEditor.h"
#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// What a dialog looked like once open: the window it belongs to, where it stood, whether it was
// kept above other windows.
struct OpenedDialog {
    QString title;
    const QWidget* owner = nullptr;
    QRect frame;
    bool onTop = false;
};

// Runs `open`, which opens a modal dialog, and answers that dialog with Escape once it is shown.
// With `fileAnswer`, a file dialog is answered with that file first and the dialog after it is
// the one seen.
OpenedDialog WhenOpened(const std::function<void()>& open, const QString& fileAnswer = {})
{
    OpenedDialog seen;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&seen, &look, &fileAnswer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* files = qobject_cast<QFileDialog*>(modal); files && !fileAnswer.isEmpty()) {
            files->selectFile(fileAnswer);
            static_cast<QDialog*>(files)->accept();
            return;
        }
        seen = {modal->windowTitle(), modal->parentWidget() ? modal->parentWidget()->window() : nullptr,
                modal->frameGeometry(), modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
        look.stop();
        qobject_cast<QDialog*>(modal)->reject();
    });
    look.start();
    open();
    return seen;
}

class DialogPlacement : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QtDialogs dialogs;
    App app{dir.path(), dialogs};

    frmTool& openEditor()
    {
        OpenInEditor(app, patternPicture(), QFile::encodeName(dir.filePath(QStringLiteral("a.bmp"))));
        frmTool& tool = *app.loaded<frmTool>();
        frmPaint& canvas = *app.loaded<frmPaint>();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&canvas));
        // The canvas goes under the tool window from the event loop; a dialog asked before would be
        // centred over where the canvas stood.
        const auto placed = [&] {
            const QRect toolFrame = tool.frameGeometry();
            return canvas.frameGeometry().topLeft() == QPoint(toolFrame.left(), toolFrame.top() + toolFrame.height());
        };
        EXPECT_TRUE(QTest::qWaitFor(placed, 2000));
        return tool;
    }
    static void activate(QWidget& window)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Centred over the owner and wholly on its screen, as far as the screen allows.
    static void expectOverItsOwner(const OpenedDialog& seen, const QWidget& owner)
    {
        ASSERT_EQ(seen.owner, &owner) << seen.title.toStdString();
        const QRect screen = owner.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(seen.frame)) << seen.title.toStdString();
        EXPECT_EQ(seen.frame.topLeft(), CentredInside(owner.frameGeometry(), seen.frame.size(), screen))
            << seen.title.toStdString();
    }
};

} // namespace

TEST_F(DialogPlacement, TheEditorsDialogsOpenOverTheWindowThatAskedAndAboveTheToolWindow)
{
    frmTool& tool = openEditor();
    frmPaint& canvas = *app.loaded<frmPaint>();
    for (QWidget* asking : {static_cast<QWidget*>(&tool), static_cast<QWidget*>(&canvas)}) {
        activate(*asking);
        // 名前をつけて保存 by its key, from either editor window.
        const OpenedDialog saveAs = WhenOpened([asking] { QTest::keyClick(asking, Qt::Key_A, Qt::ControlModifier); });
        EXPECT_EQ(saveAs.title, "名前を付けて保存");
        expectOverItsOwner(saveAs, *asking);
        EXPECT_TRUE(saveAs.onTop) << "above the tool window, which is kept above the others";
    }

    // The question at closing a changed picture.
    activate(tool);
    QTest::mouseClick(tool.controls().cmdScroll[0], Qt::LeftButton);
    const OpenedDialog question = WhenOpened([&tool] { tool.close(); });
    EXPECT_EQ(question.title, "Pictana");
    expectOverItsOwner(question, tool);
    EXPECT_TRUE(question.onTop);
    EXPECT_NE(app.loaded<frmTool>(), nullptr) << "Escape is キャンセル";
}

TEST_F(DialogPlacement, TheBrowsersDialogsOpenOverTheBrowser)
{
    frmMain& browser = app.load<frmMain>();
    browser.show();
    activate(browser);
    const OpenedDialog color = WhenOpened([&browser] {
        QTest::mouseClick(browser.controls().NowBackColor, Qt::LeftButton);
    });
    expectOverItsOwner(color, browser);
    EXPECT_FALSE(color.onTop) << "no window of the program is kept above the others";
}

TEST_F(DialogPlacement, TheBrowsersCopyQuestionOpensOverTheBrowserWhileTheEditorIsOpen)
{
    const QTemporaryDir target;
    ASSERT_TRUE(PictureFiles::WriteFile(dir.filePath(QStringLiteral("a.bmp")),
                                        PictureFiles::BmpBytes(ImageOf(patternPicture()), PictureFiles::BmpForm::Bits24)));
    ASSERT_TRUE(PictureFiles::WriteFile(target.filePath(QStringLiteral("a.bmp")), QByteArray("old")));
    frmMain& browser = app.load<frmMain>();
    browser.popupMenu = [](const QPoint&) {};
    browser.show();
    openEditor();
    activate(browser);
    QTest::mouseClick(browser.controls().pctMain[0], Qt::LeftButton);
    // ファイルをコピーする onto a file of the same name: its question belongs to the browser.
    const OpenedDialog question = WhenOpened(
        [&browser] { browser.controls().mnuFileCopy->trigger(); }, target.filePath(QStringLiteral("a.bmp")));
    EXPECT_EQ(question.title, "重複ファイルの処置");
    expectOverItsOwner(question, browser);
    EXPECT_EQ(ReadAll(target.filePath(QStringLiteral("a.bmp"))), QByteArray("old")) << "Escape kept it";
}
