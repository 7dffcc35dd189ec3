#include "FullDisk.h"
#include "platform/ReplacingFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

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
