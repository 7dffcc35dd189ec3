#include "FullDisk.h"
#include "TestFiles.h"
#include "ZeroDevice.h"
#include "platform/LeftoverSweep.h"
#include "platform/ReplacingFile.h"
#include "platform/ReplacingFileGroup.h"
#include "platform/WriteFaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QRegularExpression>

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <map>
#include <set>
#include <thread>
#include <sys/stat.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Gives the name (not where a link leads) the times `time`, seconds since 1970.
bool SetNameTime(const QString& path, time_t time)
{
    const timespec times[2]{{time, 0}, {time, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// Runs `batch` in a child process that may open only a few more files than it has open (their
// number given to it): its exit status, or -1 when it did not end by itself. 100 and up: the
// child could not start its batch.
int WithFewDescriptors(const std::function<int(int open)>& batch)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const int open = int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size());
        const rlimit few{rlim_t(2 * open + 40), rlim_t(2 * open + 40)};
        ::_exit(::setrlimit(RLIMIT_NOFILE, &few) == 0 ? batch(open) : 100);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(ReplacingFile, ReplacesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    ASSERT_TRUE(WriteAll(path, "old contents"));
    EXPECT_TRUE(WriteWholeFile(path, "new"));
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.bin"});
}

// Each step of a write may fail (a device error, a full disk seen only when the buffer is flushed,
// a rename refused): the failure is reported and the old file is as it was, with nothing left beside it.
TEST(ReplacingFile, AFailureAtAnyStepKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    for (const WriteStep step : {WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.bin");
        ASSERT_TRUE(WriteAll(path, "old contents"));
        {
            const InjectedWriteFault fault(step);
            EXPECT_FALSE(WriteWholeFile(path, "new")) << int(step);
            EXPECT_FALSE(WriteWholeFile(dir.filePath("fresh.bin"), "new")) << int(step);
        }
        EXPECT_EQ(Contents(path), "old contents") << int(step);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.bin"}) << int(step);
        EXPECT_TRUE(WriteWholeFile(path, "new")) << "the fault ends with its object";
    }
}

// A write smaller than the file buffer fails only when flushed: on a full disk it must not be
// taken for a written file.
TEST(ReplacingFile, ASmallWriteOntoAFullDiskFails)
{
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "only root may mount the small filesystem";
    const QString path = disk.filePath("a.bin");
    ASSERT_TRUE(WriteAll(path, "old contents"));
    ASSERT_TRUE(disk.fill());
    for (const qsizetype size : {1, 100, 4096, 20000, 300000}) {
        EXPECT_FALSE(WriteWholeFile(path, QByteArray(size, 'n'))) << size;
        EXPECT_EQ(Contents(path), "old contents") << size;
        EXPECT_EQ(disk.names(), (QStringList{"a.bin", FullDisk::kFillerName})) << size;
    }
}

// A name that leads (itself or through links) to anything but a regular file is left alone, whoever
// runs the program: a device node, a FIFO or a folder is never replaced by a file.
TEST(ReplacingFile, LeavesAloneWhatIsNoRegularFile)
{
    const struct {
        const char* label;
        std::function<bool(const QString& path, const QString& elsewhere)> make;
    } cases[] = {
        {"a FIFO", [](const QString& p, const QString&) { return ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0; }},
        {"a folder", [](const QString& p, const QString&) { return QDir().mkdir(p); }},
        {"a link to the zero device", [](const QString& p, const QString&) {
             const QString zero = ZeroDevice();
             return !zero.isEmpty() && QFile::link(zero, p);
         }},
        {"a link to a link to a FIFO", [](const QString& p, const QString& elsewhere) {
             const QString fifo = elsewhere + "/fifo";
             return ::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0 && QFile::link(fifo, elsewhere + "/link")
                 && QFile::link(elsewhere + "/link", p);
         }},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString path = dir.filePath("a.bin");
        if (!c.make(path, elsewhere.path())) {
            ADD_FAILURE() << "cannot make " << c.label;
            continue;
        }
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0) << c.label;
        EXPECT_FALSE(WriteWholeFile(path, "new")) << c.label;
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0) << c.label;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.label;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.label;
        EXPECT_EQ(after.st_rdev, before.st_rdev) << c.label;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                  QStringList{"a.bin"}) << c.label;
    }
}

// A link to a regular file stays a link: the file it leads to is replaced, in its own folder.
TEST(ReplacingFile, ReplacesTheFileALinkLeadsTo)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("target.bin");
    ASSERT_TRUE(WriteAll(target, "old contents"));
    ASSERT_TRUE(QFile::link(target, dir.filePath("a.bin")));
    EXPECT_TRUE(WriteWholeFile(dir.filePath("a.bin"), "new"));
    EXPECT_EQ(QFileInfo(dir.filePath("a.bin")).symLinkTarget(), target);
    EXPECT_EQ(Contents(target), "new");
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"target.bin"});
}

// A write cut off before its rename (the program killed) may leave its temporary file. The next
// write into that folder removes such leftovers over a minute old; a younger one may be another
// program's write in progress, and whatever is not one of this user's files under that name stays.
// The ages are exact: the sweep's clock is the test's.
TEST(ReplacingFile, TheNextWriteIntoAFolderRemovesItsOwnLeftoversOverAMinuteOld)
{
    const InjectedClock clock(1700000000);
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const struct {
        const char* name;
        int age;
        std::function<bool(const QString&)> make;
        bool removed;
    } cases[] = {
        {".ravlo-a1B2c3.part", 120, [](const QString& p) { return WriteAll(p, "cut off"); }, true},
        {".ravlo-Zz0099.part", 61, [](const QString& p) { return WriteAll(p, "cut off"); }, true},
        {".ravlo-q7Rt5W.part", 0, [](const QString& p) { return WriteAll(p, "being written"); }, false},
        {".ravlo-m1nute.part", 60, [](const QString& p) { return WriteAll(p, "a minute old, not over"); }, false},
        {".ravlo-hA1fMn.part", 30, [](const QString& p) { return WriteAll(p, "being written slowly"); }, false},
        {".ravlo-a1B2c.part", 120, [](const QString& p) { return WriteAll(p, "one letter short"); }, false},
        {".ravlo-a1B2c3d.part", 120, [](const QString& p) { return WriteAll(p, "one letter more"); }, false},
        {".ravlo-a1B-c3.part", 120, [](const QString& p) { return WriteAll(p, "not a letter"); }, false},
        {"ravlo-a1B2c3.part", 120, [](const QString& p) { return WriteAll(p, "no dot"); }, false},
        {".ravlo-a1B2c3.part.bak", 120, [](const QString& p) { return WriteAll(p, "a copy"); }, false},
        {"a.bin.a1B2c3", 120, [](const QString& p) { return WriteAll(p, "another writer's"); }, false},
        {".ravlo-F0ldEr.part", 120, [](const QString& p) { return QDir().mkdir(p); }, false},
        {".ravlo-L1nk00.part", 120, [&elsewhere](const QString& p) {
             return WriteAll(elsewhere.filePath("kept"), "linked") && QFile::link(elsewhere.filePath("kept"), p);
         }, false},
        // Only root may give a file to another user; for anyone else this case is the one above.
        {".ravlo-0ther5.part", 120, [](const QString& p) {
             return WriteAll(p, "another user's") && (::geteuid() != 0 || ::chown(QFile::encodeName(p).constData(), 65534, 65534) == 0);
         }, ::geteuid() != 0},
    };
    QStringList kept{"new.bin"};
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(c.make(path) && SetNameTime(path, clock.now() - c.age)) << c.name;
        if (!c.removed)
            kept << c.name;
    }
    ASSERT_TRUE(WriteWholeFile(dir.filePath("new.bin"), "new"));
    kept.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name),
              kept);
    EXPECT_EQ(Contents(elsewhere.filePath("kept")), "linked");
}

// While a write waits on the disk, the folder holds nothing but its old files and, at most, a
// temporary file under the name above, which no listing of pictures takes for one.
TEST(ReplacingFile, AWriteInProgressShowsOnlyItsTemporaryName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteAll(dir.filePath("a.bmp"), "old contents"));
    const QRegularExpression temporary("^\\.ravlo-[A-Za-z0-9]{6}\\.part$");
    QStringList seen;
    {
        const InjectedSlowWrite slow([&] { seen = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); });
        ASSERT_TRUE(WriteWholeFile(dir.filePath("a.bmp"), "new"));
    }
    ASSERT_FALSE(seen.isEmpty());
    for (const QString& name : seen)
        EXPECT_TRUE(name == "a.bmp" || temporary.match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"a.bmp"});
}

// Files written while a group collects stay temporary (the old files as they were) until the group
// places them, all at once; a group that goes unplaced leaves the old files and nothing beside them.
TEST(ReplacingFileGroup, PlacesEveryCollectedFileAtOnce)
{
    QTemporaryDir dir;
    const QStringList names{"a.bin", "b.bin", "c.bin"};
    for (const QString& name : names)
        ASSERT_TRUE(WriteAll(dir.filePath(name), "old " + name.toUtf8()));
    std::map<QString, int> placed;
    {
        ReplacingFileGroup group;
        for (const QString& name : names)
            ASSERT_TRUE(WriteWholeFile(dir.filePath(name), "new " + name.toUtf8(), &group));
        ASSERT_TRUE(WriteWholeFile(dir.filePath("fresh.bin"), "fresh", &group));
        for (const QString& name : names)
            EXPECT_EQ(Contents(dir.filePath(name)), "old " + name.toUtf8()) << "not before the group is placed";
        EXPECT_FALSE(QFile::exists(dir.filePath("fresh.bin")));
        placed = group.place();
        EXPECT_TRUE(group.syncFolders());
        EXPECT_TRUE(WriteWholeFile(dir.filePath("after.bin"), "after", &group)) << "a placed group collects no more";
        EXPECT_EQ(Contents(dir.filePath("after.bin")), "after");
    }
    EXPECT_EQ(placed, (std::map<QString, int>{{dir.filePath("a.bin"), 0}, {dir.filePath("b.bin"), 0},
                                             {dir.filePath("c.bin"), 0}, {dir.filePath("fresh.bin"), 0}}));
    for (const QString& name : names)
        EXPECT_EQ(Contents(dir.filePath(name)), "new " + name.toUtf8());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"a.bin", "after.bin", "b.bin", "c.bin", "fresh.bin"}));

    {
        ReplacingFileGroup abandoned;
        ASSERT_TRUE(WriteWholeFile(dir.filePath("a.bin"), "never placed", &abandoned));
    }
    EXPECT_EQ(Contents(dir.filePath("a.bin")), "new a.bin");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 5);
}

// A write that fails while a group collects fails at once, as it would alone, and is not placed.
TEST(ReplacingFileGroup, AFailedWriteIsNotCollected)
{
    for (const WriteStep step : {WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        QTemporaryDir dir;
        ASSERT_TRUE(WriteAll(dir.filePath("a.bin"), "old"));
        ReplacingFileGroup group;
        {
            const InjectedWriteFault fault(step);
            EXPECT_FALSE(WriteWholeFile(dir.filePath("a.bin"), "new", &group)) << int(step);
        }
        ASSERT_TRUE(WriteWholeFile(dir.filePath("b.bin"), "new", &group));
        EXPECT_EQ(group.place(), (std::map<QString, int>{{dir.filePath("b.bin"), 0}})) << int(step);
        EXPECT_EQ(Contents(dir.filePath("a.bin")), "old") << int(step);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.bin", "b.bin"})) << int(step);
    }
}

// A group takes only the writes given it: any other write of the program, in any thread, is in
// place once it returns, while the group still collects.
TEST(ReplacingFileGroup, CollectsOnlyTheWritesGivenIt)
{
    QTemporaryDir dir;
    ReplacingFileGroup group;
    ASSERT_TRUE(WriteWholeFile(dir.filePath("grouped.bin"), "grouped", &group));
    std::thread other([&] { EXPECT_TRUE(WriteWholeFile(dir.filePath("other.bin"), "other")); });
    other.join();
    EXPECT_TRUE(WriteWholeFile(dir.filePath("alone.bin"), "alone"));
    EXPECT_EQ(Contents(dir.filePath("other.bin")), "other");
    EXPECT_EQ(Contents(dir.filePath("alone.bin")), "alone");
    EXPECT_FALSE(QFile::exists(dir.filePath("grouped.bin")));
    EXPECT_EQ(group.place(), (std::map<QString, int>{{dir.filePath("grouped.bin"), 0}}));
    EXPECT_EQ(Contents(dir.filePath("grouped.bin")), "grouped");
}

// A link may name its file relative to the link's own folder: that file is replaced, wherever the
// program was started.
TEST(ReplacingFile, ReplacesTheFileARelativeLinkLeadsTo)
{
    QTemporaryDir dir;
    QTemporaryDir workingFolder;
    ASSERT_TRUE(QDir().mkdir(dir.filePath("pictures")));
    const QString target = dir.filePath("pictures/target.bin");
    ASSERT_TRUE(WriteAll(target, "old contents"));
    ASSERT_EQ(::symlink("pictures/target.bin", QFile::encodeName(dir.filePath("a.bin")).constData()), 0);
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workingFolder.path()));
    const bool written = WriteWholeFile(dir.filePath("a.bin"), "new");
    QDir::setCurrent(started);
    EXPECT_TRUE(written);
    EXPECT_EQ(Contents(target), "new");
    EXPECT_EQ(QFileInfo(dir.filePath("a.bin")).symLinkTarget(), target);
    EXPECT_TRUE(QDir(workingFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_EQ(QDir(dir.filePath("pictures")).entryList(QDir::Files | QDir::Hidden), QStringList{"target.bin"});
}

namespace {

// What another program may put under the name while a write is under way.
struct Swap {
    const char* label;
    std::function<bool(const QString& path, const QString& elsewhere)> make;
};
const Swap kSwaps[] = {
    {"a link to another file", [](const QString& p, const QString& elsewhere) {
         return WriteAll(elsewhere + "/other.bin", "other") && QFile::remove(p) && QFile::link(elsewhere + "/other.bin", p);
     }},
    {"a FIFO", [](const QString& p, const QString&) {
         return QFile::remove(p) && ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0;
     }},
};

// The name is what the other program left there, and the other file it leads to is untouched.
void ExpectLeftAsSwapped(const Swap& swap, const QString& path, const QString& elsewhere)
{
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << swap.label;
    if (QByteArray(swap.label).startsWith("a link")) {
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << swap.label;
        EXPECT_EQ(Contents(elsewhere + "/other.bin"), "other") << swap.label;
    } else {
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << swap.label;
    }
}

} // namespace

// A name that another program makes into something else while the write is under way (after the
// write found a regular file there) is left as that program made it, and the write fails.
TEST(ReplacingFile, ATargetSwappedDuringTheWriteIsLeftAlone)
{
    for (const Swap& swap : kSwaps) {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString path = dir.filePath("a.bin");
        ASSERT_TRUE(WriteAll(path, "old contents"));
        bool swapped = false;
        {
            const InjectedSlowWrite slow([&] { swapped = swap.make(path, elsewhere.path()); });
            EXPECT_FALSE(WriteWholeFile(path, "new")) << swap.label;
        }
        ASSERT_TRUE(swapped) << swap.label;
        ExpectLeftAsSwapped(swap, path, elsewhere.path());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                  QStringList{"a.bin"}) << swap.label;
    }
}

// The same while a group collects: the swapped name is not placed, the group says so, and its
// written file does not stay behind; the group's other files are placed.
TEST(ReplacingFileGroup, ATargetSwappedBeforeThePlacingIsLeftAloneAndItsFileRemoved)
{
    for (const Swap& swap : kSwaps) {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString path = dir.filePath("a.bin");
        ASSERT_TRUE(WriteAll(path, "old contents"));
        ReplacingFileGroup group;
        ASSERT_TRUE(WriteWholeFile(path, "new", &group)) << swap.label;
        ASSERT_TRUE(WriteWholeFile(dir.filePath("b.bin"), "new b", &group)) << swap.label;
        ASSERT_TRUE(swap.make(path, elsewhere.path())) << swap.label;
        const std::map<QString, int> placed = group.place();
        EXPECT_NE(placed.at(path), 0) << swap.label;
        EXPECT_EQ(placed.at(dir.filePath("b.bin")), 0) << swap.label;
        ExpectLeftAsSwapped(swap, path, elsewhere.path());
        EXPECT_EQ(Contents(dir.filePath("b.bin")), "new b") << swap.label;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                  (QStringList{"a.bin", "b.bin"})) << swap.label;
    }
}

// On a filesystem without files that have no name (vfat, as on USB sticks) the bytes go to a file
// under the temporary name from the start; the write works as anywhere else.
TEST(ReplacingFile, WritesWhereTheFilesystemHasNoUnnamedFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    ASSERT_TRUE(WriteAll(path, "old contents"));
    const QRegularExpression temporary("^\\.ravlo-[A-Za-z0-9]{6}\\.part$");
    QStringList seen;
    {
        const InjectedWriteFault noUnnamedFiles(WriteStep::UnnamedTemporary, 0, EOPNOTSUPP);
        const InjectedSlowWrite slow([&] {
            if (seen.isEmpty())
                seen = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        });
        EXPECT_TRUE(WriteWholeFile(path, "new"));
        EXPECT_TRUE(WriteWholeFile(dir.filePath("fresh.bin"), "fresh"));
    }
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(Contents(dir.filePath("fresh.bin")), "fresh");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.bin", "fresh.bin"}));
    ASSERT_EQ(seen.size(), 2) << seen.join(' ').toStdString();
    EXPECT_TRUE(temporary.match(seen[0]).hasMatch()) << seen[0].toStdString();
}

// A write is done only once its bytes are on the disk: a sync the device refuses fails the write
// (the old file stays), and a filesystem that cannot sync at all is taken at its word, alone and
// in a group.
TEST(ReplacingFile, IsDoneOnlyWhenTheDiskHasTheBytes)
{
    const struct {
        int error;
        bool written;
    } cases[] = {{EIO, false}, {ENOSPC, false}, {EINVAL, true}, {ENOSYS, true}};
    for (const auto& c : cases) {
        for (const bool grouped : {false, true}) {
            QTemporaryDir dir;
            const QString path = dir.filePath("a.bin");
            ASSERT_TRUE(WriteAll(path, "old contents"));
            const InjectedWriteFault fault(WriteStep::DiskSync, 0, c.error);
            bool written = false;
            if (grouped) {
                ReplacingFileGroup group;
                ASSERT_TRUE(WriteWholeFile(path, "new", &group));
                written = group.place().at(path) == 0;
            } else {
                written = WriteWholeFile(path, "new");
            }
            const char* how = grouped ? " in a group" : " alone";
            EXPECT_EQ(written, c.written) << std::strerror(c.error) << how;
            EXPECT_EQ(Contents(path), QByteArray(c.written ? "new" : "old contents")) << std::strerror(c.error) << how;
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.bin"})
                << std::strerror(c.error) << how;
        }
    }
}

// A group's renames last only once their folder is synced: a folder sync that fails is said.
TEST(ReplacingFileGroup, SaysWhenAFolderCouldNotBeSynced)
{
    QTemporaryDir dir;
    ReplacingFileGroup group;
    ASSERT_TRUE(WriteWholeFile(dir.filePath("a.bin"), "new", &group));
    EXPECT_EQ(group.place(), (std::map<QString, int>{{dir.filePath("a.bin"), 0}}));
    const InjectedWriteFault fault(WriteStep::FolderSync);
    EXPECT_FALSE(group.syncFolders());
}

// A single write's rename lasts only once its folder is synced, as a group's does: a folder sync
// the device refuses fails the write with the system's reason (the new file is in place, but a
// crash may undo that), and a filesystem that cannot sync a folder is taken at its word.
TEST(ReplacingFile, IsDoneOnlyWhenItsFolderHasTheRename)
{
    const struct {
        int error;
        bool written;
    } cases[] = {{EIO, false}, {ENOSPC, false}, {EINVAL, true}, {ENOSYS, true}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.bin");
        ASSERT_TRUE(WriteAll(path, "old contents"));
        const InjectedWriteFault fault(WriteStep::FolderSync, 0, c.error);
        errno = 0;
        EXPECT_EQ(WriteWholeFile(path, "new"), c.written) << std::strerror(c.error);
        if (!c.written)
            EXPECT_EQ(errno, c.error);
        EXPECT_EQ(Contents(path), "new") << std::strerror(c.error);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.bin"}) << std::strerror(c.error);
    }
}

// A failed write says why, as the system said it for the step that failed: a full disk is no
// device error.
TEST(ReplacingFile, AFailedWriteLeavesTheSystemsReasonInErrno)
{
    FullDisk disk;
    if (disk.mounted()) {
        ASSERT_TRUE(disk.fill(4096));
        errno = 0;
        EXPECT_FALSE(WriteWholeFile(disk.filePath("a.bin"), QByteArray(64 * 1024, 'n')));
        EXPECT_EQ(errno, ENOSPC);
    }
    QTemporaryDir dir;
    for (const WriteStep step : {WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        const InjectedWriteFault fault(step);
        errno = 0;
        EXPECT_FALSE(WriteWholeFile(dir.filePath("a.bin"), "new")) << int(step);
        EXPECT_EQ(errno, EIO) << int(step);
    }
    errno = 0;
    EXPECT_FALSE(WriteWholeFile(dir.filePath("missing/a.bin"), "new"));
    EXPECT_EQ(errno, ENOENT);
}

// Where no /proc is mounted (a container, a chroot), a file without a name cannot be named
// through /proc/self/fd: the write then makes its temporary file under its name from the start.
// The test runs in a child process with a mount namespace of its own, whose /proc is covered by
// an empty folder; it skips where the machine gives none (only root may make one).
TEST(ReplacingFile, WritesWithoutProc)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    ASSERT_TRUE(WriteAll(path, "old"));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        char outcome = 's'; // skipped
        if (::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && ::mount("tmpfs", "/proc", "tmpfs", 0, "size=4k") == 0)
            outcome = ::access("/proc/self/fd", F_OK) != 0 && WriteWholeFile(path, "new") ? 'w' : 'f';
        (void)!::write(pipeFds[1], &outcome, 1);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char outcome = 'f';
    ASSERT_EQ(::read(pipeFds[0], &outcome, 1), 1);
    ::close(pipeFds[0]);
    ::waitpid(child, nullptr, 0);
    if (outcome == 's')
        GTEST_SKIP() << "no mount namespace of its own may be made here";
    EXPECT_EQ(outcome, 'w');
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.bin"});
}

// A writer that waits between its writes and their placing (a batch stopped for minutes) keeps
// its files: another write's sweep into the folder takes only the leftovers of writers that are
// gone, however old the files are.
TEST(ReplacingFileGroup, AnotherWritesSweepLeavesTheFilesOfALiveWriter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteAll(dir.filePath(".ravlo-0rphan.part"), "cut off"));
    ReplacingFileGroup group;
    for (const char* name : {"a.bin", "b.bin"})
        ASSERT_TRUE(WriteWholeFile(dir.filePath(name), name, &group));
    const QStringList waiting = QDir(dir.path()).entryList({".ravlo-*.part"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(waiting.size(), 3);
    for (const QString& name : waiting)
        ASSERT_TRUE(AgeName(QFile::encodeName(dir.filePath(name)), 600));
    ASSERT_TRUE(WriteWholeFile(dir.filePath("other.bin"), "other")); // its sweep
    EXPECT_FALSE(QFile::exists(dir.filePath(".ravlo-0rphan.part"))) << "a leftover of a writer that is gone";
    EXPECT_EQ(group.place(), (std::map<QString, int>{{dir.filePath("a.bin"), 0}, {dir.filePath("b.bin"), 0}}));
    EXPECT_EQ(Contents(dir.filePath("a.bin")), "a.bin");
    EXPECT_EQ(Contents(dir.filePath("b.bin")), "b.bin");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.bin", "b.bin", "other.bin"}));
}

// A batch's own files waiting to be put in place are spared by its sweep, however old and even
// when it had to close them (no lock then keeps them); the orphans beside them still go.
TEST(ReplacingFile, ASweepSparesTheFilesItsBatchStillHasToPlace)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    for (const char* name : {".ravlo-0wnF1e.part", ".ravlo-0rphan.part"})
        ASSERT_TRUE(WriteAll(dir.filePath(QString::fromLatin1(name)), "written") && AgeName(folder + '/' + name, 120)) << name;
    struct stat own {};
    ASSERT_EQ(::stat(folder + "/.ravlo-0wnF1e.part", &own), 0);
    RemoveLeftovers(folder, {{own.st_dev, own.st_ino}});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{".ravlo-0wnF1e.part"});
}

// Another program's write into the folder takes the files a long batch had to close (no lock
// keeps them) only once they are a minute old: the batch makes them young again as it goes on,
// so that the other's sweep leaves them and every file is put in place. Run in a child process
// with few descriptors; the files are made ten minutes old, and the batch's clock half a minute
// later for its next file.
TEST(ReplacingFileGroup, AnotherProgramsSweepLeavesTheFilesALongBatchHadToClose)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const int unplaced = WithFewDescriptors([&](int open) {
        ReplacingFileGroup group;
        for (int i = 0; i < open + 40; ++i) // more than the group holds open
            if (!WriteWholeFile(dir.filePath(QStringLiteral("%1.bin").arg(i)), "new", &group))
                return 101;
        for (const QString& name : QDir(dir.path()).entryList({".ravlo-*.part"}, QDir::Files | QDir::Hidden))
            if (!AgeName(folder + '/' + QFile::encodeName(name), 600))
                return 102;
        {
            const InjectedClock later(Now() + 30);
            if (!WriteWholeFile(dir.filePath(QStringLiteral("last.bin")), "new", &group))
                return 101;
        }
        RemoveLeftovers(folder); // the other program's sweep
        int failed = 0;
        for (const auto& [path, error] : group.place())
            failed += error != 0;
        return failed;
    });
    EXPECT_EQ(unplaced, 0) << "files not put in place";
    EXPECT_EQ(QDir(dir.path()).entryList({".ravlo-*.part"}, QDir::Files | QDir::Hidden), QStringList{});
}

// A long batch may hold only so many of its files open (and locked) and closes the rest; its own
// later writes into the folder never sweep those away, however old they are and whichever path
// reaches the folder (its name, or an open folder's /proc/self/fd path, as for a name that is
// not text): every file is put in place. Run in a child process with few descriptors and a
// clock ten minutes ahead.
TEST(ReplacingFileGroup, ALongBatchWithFewDescriptorsPlacesEveryFileWhateverPathReachesTheFolder)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const int unplaced = WithFewDescriptors([&](int open) {
        const int folderFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folderFd < 0)
            return 100;
        const InjectedClock later(Now() + 600);
        const QString byName = dir.path();
        const QString byDescriptor = QStringLiteral("/proc/self/fd/%1").arg(folderFd);
        ReplacingFileGroup group;
        for (int i = 0; i < open + 40; ++i) // more than the group holds open
            if (!WriteWholeFile(QStringLiteral("%1/%2.bin").arg(byName).arg(i), "new", &group))
                return 101;
        if (!WriteWholeFile(byDescriptor + QStringLiteral("/last.bin"), "new", &group))
            return 101;
        int failed = 0;
        for (const auto& [path, error] : group.place())
            failed += error != 0;
        return failed;
    });
    EXPECT_EQ(unplaced, 0) << "files not put in place";
    const QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_FALSE(names.filter(QStringLiteral(".part")).size()) << names.join(' ').toStdString();
}
