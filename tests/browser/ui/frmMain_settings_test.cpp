// The browser's settings as they are stored: a held lock never stops the window, closing writes
// its keys at once, and a setting that cannot be stored is said once.
#include "frmMain_fixture.h"
#include "LockHolder.h"
#include "TestFiles.h"
#include "platform/WriteFaults.h"

#include <QFileInfo>
#include <QPushButton>

#include <atomic>

namespace {

using SettingsTest = BrowserTest;

} // namespace

// Another program holds the settings' lock: a bookmark's store returns at once (its tool tip
// shows it), and the bookmark and the closing settings are stored once the lock is free.
TEST_F(SettingsTest, AHeldLockNeitherStopsTheWindowNorLosesASetting)
{
    open();
    LockHolder holder(QFileInfo(t.settingsFile()).path());
    ASSERT_TRUE(holder.held());
    click(ui().cmdMemory[0]);
    EXPECT_EQ(ui().cmdRead[0]->toolTip(), ui().dir->path());
    ui().mnuEnd->trigger();
    EXPECT_EQ(app->loaded<frmMain>(), nullptr);
    EXPECT_EQ(stored("Mof0"), "<none>") << "not while the lock is held";
    holder.letGo();
    app->ini().waitForWrites();
    EXPECT_EQ(stored("Mof0"), t.programFolder());
    EXPECT_EQ(stored("MofPath"), t.programFolder());
    EXPECT_EQ(stored("MofSetColor"), "1");
    EXPECT_TRUE(t.dialogs.messages.empty());
}

// Closing writes its four settings as one new file (one replacement, one wait for the disk).
TEST_F(SettingsTest, ClosingWritesItsSettingsInOneReplacement)
{
    open();
    std::atomic<int> replacements = 0;
    const InjectedSlowWrite counted([&] { ++replacements; });
    ui().mnuEnd->trigger();
    EXPECT_EQ(replacements, 1);
    EXPECT_EQ(ReadAll(t.settingsFile()), QByteArray("[MemData]\nMofloadtype=1\nMofPathform=1\nMofSetColor=1\nMofPath=")
                                             + t.programFolder().toUtf8() + "\n");
}

// A bookmark that cannot be stored (a failing disk) is said in a message, once however often.
TEST_F(SettingsTest, ASettingThatCannotBeStoredIsSaidOnce)
{
    open();
    const InjectedWriteFault fault(WriteStep::Flush);
    click(ui().cmdMemory[0]);
    click(ui().cmdMemory[1]);
    QCoreApplication::processEvents();
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    const MessageRequest& m = t.dialogs.messages[0];
    EXPECT_EQ(m.title, "Pictana");
    EXPECT_EQ(m.text, QStringLiteral("設定を保存できませんでした。\n%1\n（%2）")
                          .arg(t.settingsFile(), QString::fromLocal8Bit(std::strerror(EIO))));
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);
    EXPECT_EQ(stored("Mof0"), "<none>");
    EXPECT_EQ(ui().cmdRead[0]->toolTip(), "") << "shown as stored";
}
