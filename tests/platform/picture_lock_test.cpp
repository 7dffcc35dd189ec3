// The editors of two programs find each other through the lock on the picture they open.
#include "TestFiles.h"
#include "platform/PictureLock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether a program about to open the file finds that another editor has it.
bool HeldElsewhere(const QString& path)
{
    return PictureLock(path).heldElsewhere();
}

[[noreturn]] void PauseForever()
{
    for (;;)
        ::pause();
}

// How a second program takes its lock on the picture at `path`: it says through `taken` whether it
// got it, as soon as it has, and keeps it until it is ended.
using LockSteps = std::function<void(const QString& path, const std::function<void(bool)>& taken)>;

// An editor's steps: the picture's lock, as every editor takes it.
void TakePictureLock(const QString& path, const std::function<void(bool)>& taken)
{
    const PictureLock lock(path);
    taken(lock.holds());
    PauseForever();
}

// A second program that takes a lock on a picture by `steps` and keeps it until it is ended, by the
// test or, whatever the test's end, by the destructor.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path, const LockSteps& steps = TakePictureLock)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            steps(path, [fd = ready[1]](bool held) {
                const char said = held ? 'l' : 'n';
                (void)!::write(fd, &said, 1);
            });
            ::_exit(0);
        }
        ::close(ready[1]);
        char said = 'n';
        m_locked = m_pid > 0 && ::read(ready[0], &said, 1) == 1 && said == 'l';
        ::close(ready[0]);
    }
    ~OtherProgram() { end(SIGKILL); }
    bool locked() const { return m_locked; }
    // Ends the program by `signal` and waits until it has gone.
    void end(int signal)
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, signal);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_locked = false;
};

class PictureLocks : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const QString picture = dir.filePath("a.bmp");
    void SetUp() override { ASSERT_TRUE(WriteAll(picture, "BM picture")); }
    QStringList folder() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
};

} // namespace

TEST_F(PictureLocks, AnotherProgramsLockIsSeenUntilItEndsWhetherItClosesOrCrashes)
{
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal == SIGKILL ? "crash" : "ending");
        OtherProgram other(picture);
        ASSERT_TRUE(other.locked());
        EXPECT_TRUE(HeldElsewhere(picture));
        EXPECT_EQ(folder(), QStringList{"a.bmp"}); // nothing but the picture: no lock file
        other.end(signal);
        EXPECT_FALSE(HeldElsewhere(picture));
        EXPECT_EQ(folder(), QStringList{"a.bmp"});
    }
}

TEST_F(PictureLocks, TwoEditorsHoldOneFileTogetherAndEachIsSeenByAThird)
{
    OtherProgram first(picture);
    ASSERT_TRUE(first.locked());
    // Opened all the same: this editor holds the file too.
    PictureLock second(picture);
    EXPECT_TRUE(second.holds());
    first.end(SIGKILL);
    EXPECT_TRUE(HeldElsewhere(picture)); // the second still has it
    second = PictureLock();
    EXPECT_FALSE(second.holds());
    EXPECT_FALSE(HeldElsewhere(picture));
}

// Another program taking its lock holds the file alone for a moment (the exclusive lock of its
// check, then its shared one): an editor opening the picture meanwhile finds it held elsewhere and
// holds it too, beside the other, so that a third program still finds it once the other has gone.
TEST_F(PictureLocks, AnEditorOpeningWhileAnotherTakesItsLockHoldsItToo)
{
    OtherProgram other(picture, [](const QString& path, const std::function<void(bool)>& taken) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        taken(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
        ::usleep(200000); // the moment of its check
        ::flock(fd, LOCK_SH);
        PauseForever();
    });
    ASSERT_TRUE(other.locked());
    const PictureLock lock(picture);
    EXPECT_TRUE(lock.heldElsewhere());
    EXPECT_TRUE(lock.holds());
    other.end(SIGKILL);
    EXPECT_TRUE(HeldElsewhere(picture));
}

TEST_F(PictureLocks, ALockIsOnItsFileUntilASaveReplacesIt)
{
    const PictureLock lock(picture);
    ASSERT_TRUE(lock.holds());
    EXPECT_TRUE(lock.isOn(picture));
    EXPECT_TRUE(lock.isOn(dir.filePath("./a.bmp")));
    ASSERT_TRUE(WriteAll(dir.filePath("b.bmp"), "BM other"));
    EXPECT_FALSE(lock.isOn(dir.filePath("b.bmp")));
    // A save writes a new file and renames it over the old one: the old file's lock is no lock on it.
    ASSERT_TRUE(WriteAll(dir.filePath(".new"), "BM saved"));
    ASSERT_TRUE(QFile::remove(picture));
    ASSERT_TRUE(QFile::rename(dir.filePath(".new"), picture));
    EXPECT_FALSE(lock.isOn(picture));
    EXPECT_FALSE(HeldElsewhere(picture));
}

TEST_F(PictureLocks, WhatCannotBeOpenedIsNeitherLockedNorHeld)
{
    for (const QString& path : {dir.filePath("missing.bmp"), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        const PictureLock lock(path);
        EXPECT_FALSE(lock.holds());
        EXPECT_FALSE(lock.isOn(path));
        EXPECT_FALSE(HeldElsewhere(path));
    }
}
