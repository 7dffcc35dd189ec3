// The settings file's lock: another program holding it, many programs storing at once, and
// filesystems without locks.
#include "LockHolder.h"
#include "Shim.h"
#include "TestFiles.h"
#include "platform/WriteFaults.h"
#include "shell/iniRW.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// While another program holds the lock, a write does not wait for it: it says the value is taken,
// lookups see it, and it is stored once the lock is free, together with what was written meanwhile.
TEST(SettingsLock, AWriteWaitsForAHeldLockInTheBackground)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ravlo.ini");
    ASSERT_TRUE(WriteAll(path, "[MemData]\nMof0=/a\n"));
    iniRW ini(path);
    LockHolder holder(dir.path());
    ASSERT_TRUE(holder.held());
    EXPECT_TRUE(ini.WriteIni("MemData", "Mof1", "/b")); // returns, though the lock is never let go before
    EXPECT_TRUE(ini.WriteIniValues("MemData", {{"MofPath", "/c"}, {"MofSetColor", "-1"}}));
    EXPECT_EQ(ini.ReadIni("MemData", "Mof1", " "), "/b");
    EXPECT_EQ(ReadAll(path), "[MemData]\nMof0=/a\n") << "not while the lock is held";
    holder.letGo();
    ini.waitForWrites();
    EXPECT_EQ(ReadAll(path), "[MemData]\nMof0=/a\nMof1=/b\nMofPath=/c\nMofSetColor=-1\n");
}

// The program's end waits for a write still waiting for the lock.
TEST(SettingsLock, TheEndStoresAWriteThatWaitsForTheLock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ravlo.ini");
    LockHolder holder(dir.path());
    ASSERT_TRUE(holder.held());
    std::thread letGo;
    {
        const iniRW ini(path);
        EXPECT_TRUE(ini.WriteIni("MemData", "MofPath", "/closing"));
        letGo = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            holder.letGo();
        });
    }
    // The holder is let go of once, by that thread, before it goes.
    letGo.join();
    EXPECT_EQ(ReadAll(path), "[MemData]\nMofPath=/closing\n");
}

// Ten programs store a bookmark each at once on a slow disk (each write waits 600 ms for it, so
// the last waits for the lock far longer than any fixed limit would allow): none is lost.
TEST(SettingsLock, TenProgramsStoringAtOnceOnASlowDiskLoseNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ravlo.ini");
    std::vector<pid_t> programs;
    for (int i = 0; i < 10; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const InjectedSlowWrite slow([] { std::this_thread::sleep_for(std::chrono::milliseconds(600)); });
            bool stored = false;
            {
                const iniRW ini(path);
                stored = ini.WriteIni("MemData", QStringLiteral("Mark%1").arg(i), QStringLiteral("/folder%1").arg(i));
            }
            ::_exit(stored ? 0 : 1);
        }
        ASSERT_GT(pid, 0);
        programs.push_back(pid);
    }
    for (const pid_t pid : programs) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const iniRW after(path);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(after.ReadIni("MemData", QStringLiteral("Mark%1").arg(i), " "), QStringLiteral("/folder%1").arg(i)) << i;
}

// A filesystem without locks (ENOLCK; EBADF, as NFSv4 answers for a folder): the settings are
// stored without the lock, as programs do there, and that is said once on standard error.
TEST(SettingsLock, WithoutLocksTheSettingsAreStoredAndThatIsSaidOnce)
{
    if (!UnderShim()) {
        for (const int error : {ENOLCK, EBADF})
            EXPECT_TRUE(PassesUnderShim({QStringLiteral("RAVLO_FAIL_FLOCK=%1").arg(error)})) << error;
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("ravlo.ini");
    ::testing::internal::CaptureStderr();
    {
        const iniRW ini(path);
        EXPECT_TRUE(ini.WriteIni("MemData", "Mof0", "/a"));
        EXPECT_TRUE(ini.WriteIniValues("MemData", {{"MofPath", "/b"}, {"MofSetColor", "1"}}));
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadAll(path), "[MemData]\nMof0=/a\nMofPath=/b\nMofSetColor=1\n");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("cannot be locked"), std::string::npos) << said;
}
