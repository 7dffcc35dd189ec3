#pragma once
#include "PictureFiles.h"
#include "TestApp.h"
#include "ToolbarButtons.h"
#include "browser/ui/DirListBox.h"
#include "platform/ui/KeyedToolBar.h"
#include "browser/ui/frmMain.h"
#include "platform/PictureLock.h"
#include "platform/ui/PictureBox.h"
#include "shell/iniRW.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The browser window over a temporary program folder, scripted dialogs and pictures made here.
class BrowserTest : public ::testing::Test {
protected:
    TestApp t;
    App* app = nullptr;
    frmMain* w = nullptr;
    // What the pop-up menu would have shown: one entry per opening, the mnuName caption.
    std::vector<QString> popups;

    // Settings written before the window loads.
    void setting(const QString& key, const QString& value) const
    {
        iniRW(t.settingsFile()).WriteIni(QStringLiteral("MemData"), key, value);
    }
    QString stored(const QString& key) const
    {
        return iniRW(t.settingsFile()).ReadIni(QStringLiteral("MemData"), key, QStringLiteral("<none>"));
    }

    // Loads the browser (its load sequence runs) with the pop-up menu replaced by a recorder;
    // `startPath` as if named on the command line.
    frmMain& open(const QString& startPath = {}) { return open(QFile::encodeName(startPath)); }
    frmMain& open(const QByteArray& startPath)
    {
        app = &t.start();
        app->setStartPath(startPath);
        w = &app->load<frmMain>();
        w->popupMenu = [this](const QPoint&) { popups.push_back(ui().mnuName->text()); };
        // Shown, as the splash shows it, so that lists lay out their entries where a user clicks.
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return *w;
    }
    void close() { app->unload<frmMain>(); }
    const frmMain::Controls& ui() const { return w->controls(); }

    // The colour that tells picture i apart: its ring around an enclosed white square.
    static ColorRef identity(int i) { return ColorRef::rgb(10 + i, 60, 200 - i); }
    // A 74 x 94 picture on white with a ring in identity(i) at (27..46, 37..56), white inside.
    static QImage picture(int i)
    {
        QImage image(74, 94, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int y = 37; y <= 56; ++y)
            for (int x = 27; x <= 46; ++x)
                if (x < 30 || x > 43 || y < 40 || y > 53)
                    image.setPixel(x, y, identity(i).toQRgb());
        return image;
    }
    static void writePicture(const QString& path, int i)
    {
        const QByteArray bytes = path.endsWith(QLatin1String("png"), Qt::CaseInsensitive)
                                     ? PictureFiles::PngBytes(picture(i))
                                     : PictureFiles::BmpBytes(picture(i), PictureFiles::BmpForm::Bits24);
        ASSERT_TRUE(PictureFiles::WriteFile(path, bytes)) << path.toStdString();
    }
    // Pictures p000.bmp, p001.bmp, ... in `folder`, picture i with identity(i).
    static void writePictures(const QString& folder, int count, const QString& ext = QStringLiteral("bmp"))
    {
        for (int i = 0; i < count; ++i)
            writePicture(QDir(folder).filePath(QStringLiteral("p%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(ext)), i);
    }

    // What a box shows: the index of the picture whose ring it holds, -1 for none.
    static int shownPicture(const PictureBox& box)
    {
        const ColorRef ring = box.surface().pixel(27, 37);
        for (int i = 0; i < 64; ++i)
            if (ring == identity(i))
                return i;
        return -1;
    }
    int filledBoxes() const
    {
        int n = 0;
        for (const PictureBox* box : ui().pctMain)
            n += box->toolTip().isEmpty() ? 0 : 1;
        return n;
    }

    void click(QWidget* widget) const { QTest::mouseClick(widget, Qt::LeftButton); }
    void clickTb(int number) const { click(ButtonWidget(*ui().tb, number)); }
    void clickToolbar1(int number) const { click(ButtonWidget(*ui().Toolbar1, number)); }
    void pressBox(int k, Qt::MouseButton button = Qt::LeftButton) const
    {
        QTest::mousePress(ui().pctMain[size_t(k)], button, {}, QPoint(10, 10));
        QTest::mouseRelease(ui().pctMain[size_t(k)], button, {}, QPoint(10, 10));
    }
    // `path` holding "old", open in another running program's editor (the lock it holds), and the
    // answers to the duplicate question (OK) and to the question on a picture in use.
    PictureLock editedElsewhere(const QString& path, MsgAnswer answer)
    {
        PictureFiles::WriteFile(path, "old");
        t.dialogs.messages.clear();
        t.dialogs.messageAnswers = {MsgAnswer::Ok, answer};
        return PictureLock(path);
    }
    // The question asked before a copy or a save-as replaces `path`, a picture another editor has open.
    static void expectInUseQuestion(const MessageRequest& m, const QString& path)
    {
        EXPECT_EQ(m.title, "Pictana");
        EXPECT_EQ(m.text, "この画像は別のウィンドウで編集中です。\n" + path + "\nそれでも上書きしますか？");
        EXPECT_EQ(m.icon, MsgIcon::Question);
        EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    }
};
