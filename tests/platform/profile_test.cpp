#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace Profile;

namespace {

class ProfileFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath("p.ini");
    void write(const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray contents() const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(ProfileFile, ReadsValuesAsTheFormatWritesThem)
{
    write("top=before any section\n"
          "[ MemData ]\n"
          "  Mof0  =  /a b  \n"
          "Mof1=\"/quoted \"\n"
          "Mof2='/single'\n"
          "Mof3=a=b=c\n"
          "Mof4=\n"
          "Mof6=\"abc'\n"
          "Mof10=/ten\n"
          "[Other]\n"
          "Mof5=/other");
    const struct { const char* section; const char* key; const char* value; } cases[] = {
        {"MemData", "Mof0", "/a b"},       // blanks around names and values go
        {"MemData", "Mof1", "/quoted "},   // quotes keep what they enclose
        {"MemData", "Mof2", "/single"},
        {"MemData", "Mof3", "a=b=c"},      // the first "=" ends the name
        {"MemData", "Mof4", ""},
        {"MemData", "Mof6", "\"abc'"},     // quotes that do not match are part of the value
        {"MemData", "top", "default"},     // lines before the first section belong to none
        {"MemData", "Mof5", "default"},    // a key of another section
        {"Other", "Mof5", "/other"},       // the last line needs no line break
        {"Other", "Mof1", "default"},
    };
    const std::optional<QByteArray> bytes = ReadProfileFile(file);
    ASSERT_TRUE(bytes);
    const ProfileText text(*bytes);
    for (const auto& c : cases)
        EXPECT_EQ(text.value(c.section, c.key, "default"), QString::fromUtf8(c.value))
            << c.section << "/" << c.key;
}

TEST_F(ProfileFile, WritesIntoTheRightSectionOfSeveral)
{
    write("[A]\nk=1\n[B]\nk=2\n[C]\nk=3");
    ASSERT_TRUE(WriteProfileValue(file, "b", "K", "two"));
    ASSERT_TRUE(WriteProfileValue(file, "B", "new", "x"));
    ASSERT_TRUE(WriteProfileValue(file, "D", "k", "4"));
    ASSERT_TRUE(WriteProfileValue(file, "a", "first", "y")); // the first of several sections
    EXPECT_EQ(contents(), QByteArray("[A]\nk=1\nfirst=y\n[B]\nK=two\nnew=x\n[C]\nk=3\n[D]\nk=4\n"));
}

// Line breaks are kept line by line: a file of mixed breaks, or one whose last line ends in a
// lone CR (found by fuzzing), is written back as read, and reads back the same after the write.
TEST(ProfileText, KeepsEveryLineBreakAsRead)
{
    const struct {
        QByteArray input;
        QByteArray written;
    } cases[] = {
        {QByteArray("\0\0\x94\r\r", 5), QByteArray("\0\0\x94\r\r\n[MemData]\nMofPath=/v\n", 27)},
        {"a=1\r\nb=2\n[MemData]\nMofPath=/old\r\n", "a=1\r\nb=2\n[MemData]\nMofPath=/v\r\n"},
        // an LF line in a file of CRLF lines keeps its LF when its value changes
        {"a=1\r\n[MemData]\r\nMofPath=/old\nx=1\r\n", "a=1\r\n[MemData]\r\nMofPath=/v\nx=1\r\n"},
        {"[MemData]\nx=1", "[MemData]\nx=1\nMofPath=/v\n"},
        {"[MemData]\r\nx=1", "[MemData]\r\nx=1\r\nMofPath=/v\r\n"},
    };
    for (const auto& c : cases) {
        ProfileText text(c.input);
        text.setValue("MemData", "MofPath", "/v");
        EXPECT_EQ(text.bytes(), c.written) << c.input.toStdString();
        const ProfileText again(text.bytes());
        EXPECT_EQ(again.bytes(), text.bytes()) << c.input.toStdString();
        EXPECT_EQ(again.value("MemData", "MofPath", ""), "/v") << c.input.toStdString();
    }
}

namespace {

constexpr int kKeysEach = 150;

// The keys of both writers ("a0"... and "b0"...) that the file does not hold.
QStringList MissingKeys(const QString& file)
{
    const std::optional<QByteArray> bytes = ReadProfileFile(file);
    if (!bytes)
        return {QStringLiteral("the whole file")};
    const ProfileText text(*bytes);
    QStringList missing;
    for (const char* prefix : {"a", "b"})
        for (int i = 0; i < kKeysEach; ++i)
            if (text.value("MemData", prefix + QString::number(i), "missing") != "v")
                missing << prefix + QString::number(i);
    return missing;
}

} // namespace

// Writers of one file take turns: each reads the file and writes it back whole, and without the
// lock one would write back a text read before the other's write, and that write would be lost.
// Here two threads of one program.
TEST_F(ProfileFile, WritersTakeTurnsAndLoseNoKey)
{
    const auto writeKeys = [this](const QString& prefix) {
        for (int i = 0; i < kKeysEach; ++i)
            EXPECT_TRUE(WriteProfileValue(file, "MemData", prefix + QString::number(i), "v"));
    };
    std::thread a(writeKeys, QStringLiteral("a"));
    std::thread b(writeKeys, QStringLiteral("b"));
    a.join();
    b.join();
    const QStringList missing = MissingKeys(file);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
}

// The same with two programs, which a lock held inside one program could not keep apart.
TEST_F(ProfileFile, ProgramsWritingOneFileTakeTurnsAndLoseNoKey)
{
    const auto writeKeysInAProgram = [this](const QString& prefix) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            bool all = true;
            for (int i = 0; i < kKeysEach; ++i)
                all = WriteProfileValue(file, "MemData", prefix + QString::number(i), "v") && all;
            ::_exit(all ? 0 : 1);
        }
        return pid;
    };
    const pid_t writers[] = {writeKeysInAProgram(QStringLiteral("a")), writeKeysInAProgram(QStringLiteral("b"))};
    for (const pid_t pid : writers) {
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every write was made";
    }
    const QStringList missing = MissingKeys(file);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
}

// A value written as it already stands leaves the file alone: it is not written again.
TEST_F(ProfileFile, AnUnchangedValueLeavesTheFileAsItIs)
{
    write("[MemData]\nMofPath=/kept\n");
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
    EXPECT_TRUE(WriteProfileValue(file, "memdata", "MofPath", "/kept"));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(contents(), QByteArray("[MemData]\nMofPath=/kept\n"));
}

// A writer that holds the lock and does not let go (a program hung in the middle of its write)
// is not waited for without end: the write gives up and leaves the file as it was.
TEST_F(ProfileFile, AWriteGivesUpOnALockThatIsNeverLetGo)
{
    write("[MemData]\nMofPath=/kept\n");
    const int held = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::promise<bool> done;
    std::future<bool> written = done.get_future();
    std::thread writer([&] { done.set_value(WriteProfileValue(file, "MemData", "MofPath", "/new")); });
    // Far longer than the write waits; should it wait for ever, the lock goes after this time.
    const bool gaveUp = written.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    ::close(held);
    writer.join();
    EXPECT_TRUE(gaveUp) << "the write waited for as long as the lock was held";
    EXPECT_FALSE(written.get());
    EXPECT_EQ(contents(), QByteArray("[MemData]\nMofPath=/kept\n"));
}

// The largest file read is kMostProfileBytes long; one byte more and it is refused as too large.
TEST_F(ProfileFile, ReadsAFileOfTheLargestSizeAndRefusesOneByteMore)
{
    const QByteArray settings = "[MemData]\nMofPath=/kept\n";
    const QByteArray comment = "; " + QByteArray(kMostProfileBytes - settings.size() - 3, 'x') + "\n";
    ASSERT_EQ(settings.size() + comment.size(), kMostProfileBytes);

    write(comment + settings);
    const std::optional<QByteArray> largest = ReadProfileFile(file);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->size(), kMostProfileBytes);
    EXPECT_EQ(ProfileText(*largest).value("MemData", "MofPath", ""), "/kept");

    write(";" + comment + settings);
    QString problem;
    EXPECT_FALSE(ReadProfileFile(file, &problem));
    EXPECT_EQ(problem, QString("larger than %1 bytes").arg(kMostProfileBytes));
}
