#include "FullDisk.h"
#include "ZeroDevice.h"
#include "platform/ReplacingFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

TEST(ReplacingFile, ReplacesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    ASSERT_TRUE(Put(path, "old contents"));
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
        ASSERT_TRUE(Put(path, "old contents"));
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
    ASSERT_TRUE(Put(path, "old contents"));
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
    ASSERT_TRUE(Put(target, "old contents"));
    ASSERT_TRUE(QFile::link(target, dir.filePath("a.bin")));
    EXPECT_TRUE(WriteWholeFile(dir.filePath("a.bin"), "new"));
    EXPECT_EQ(QFileInfo(dir.filePath("a.bin")).symLinkTarget(), target);
    EXPECT_EQ(Contents(target), "new");
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"target.bin"});
}
