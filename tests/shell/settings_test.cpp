#include "FullDisk.h"
#include "TestFiles.h"
#include "ZeroDevice.h"
#include "platform/ReplacingFile.h"
#include "shell/iniRW.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class SettingsFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    iniRW ini{dir.filePath("ravlo.ini")};
};

} // namespace

TEST_F(SettingsFile, MissingFileGivesEveryDefault)
{
    EXPECT_EQ(ini.ReadIni("MemData", "Mofloadtype", "1"), "1");
    EXPECT_EQ(ini.ReadIni("MemData", "MofPath", "/prog"), "/prog");
    EXPECT_EQ(ini.ReadIni("MemData", "Mof0", " "), "");          // trailing blanks of the default go
    EXPECT_EQ(ini.ReadIni("MemData", "Mof0", "App.Path"), "App.Path");
    EXPECT_FALSE(QFile::exists(ini.fileName()));
}

TEST_F(SettingsFile, FirstWriteCreatesFileAndSection)
{
    EXPECT_TRUE(ini.WriteIni("MemData", "Mof2", "/home/u/pics"));
    EXPECT_EQ(readAll(ini.fileName()), "[MemData]\nMof2=/home/u/pics\n");
    EXPECT_EQ(ini.ReadIni("MemData", "Mof2", " "), "/home/u/pics");
}

TEST_F(SettingsFile, NamesMatchWithoutRegardToCase)
{
    writeAll(ini.fileName(), "[memdata]\nMOFLOADTYPE=3\n");
    EXPECT_EQ(ini.ReadIni("MemData", "Mofloadtype", "1"), "3");
    ini.WriteIni("MemData", "mofloadtype", "2");
    EXPECT_EQ(readAll(ini.fileName()), "[memdata]\nmofloadtype=2\n");
}

TEST_F(SettingsFile, ReplacesAKeyInPlaceAndKeepsOtherLines)
{
    writeAll(ini.fileName(), "; mine\r\n[Other]\r\nMofPath=/x\r\n\r\n[MemData]\r\nMofPath=/old\r\nMof0=/a\r\n\r\n[Last]\r\nk=v\r\n");
    ini.WriteIni("MemData", "MofPath", "/new");
    ini.WriteIni("MemData", "MofSetColor", "-1");
    EXPECT_EQ(readAll(ini.fileName()),
              "; mine\r\n[Other]\r\nMofPath=/x\r\n\r\n[MemData]\r\nMofPath=/new\r\nMof0=/a\r\nMofSetColor=-1\r\n\r\n"
              "[Last]\r\nk=v\r\n");
    EXPECT_EQ(ini.ReadIni("Other", "MofPath", ""), "/x");
}

TEST_F(SettingsFile, LongAndJapaneseValuesComeBackWhole)
{
    const QString deep = "/home/ユーザー/写真 フォルダ/" + QString(300, 'a');
    ini.WriteIni("MemData", "Mof5", deep);
    EXPECT_EQ(ini.ReadIni("MemData", "Mof5", "App.Path"), deep);
}

TEST_F(SettingsFile, FailedWriteReportsFalseAndKeepsTheFile)
{
    writeAll(ini.fileName(), "[MemData]\nMof0=/a\n");
    QFile::setPermissions(ini.fileName(), QFile::ReadOwner);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool written = ini.WriteIni("MemData", "Mof0", "/b");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (written)
        GTEST_SKIP() << "running as a user who may write into read-only folders";
    EXPECT_EQ(readAll(ini.fileName()), "[MemData]\nMof0=/a\n");
}

// On a full disk the file is rewritten in place where its room suffices; what needs more room is
// not stored, the file stays as it was, and the user is told once (the handler, and standard error).
TEST(SettingsWrite, OntoAFullDiskWhatFitsIsStoredInPlaceAndWhatDoesNotIsSaidOnce)
{
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "only root may mount the small filesystem";
    const QString path = disk.filePath("ravlo.ini");
    writeAll(path, "[MemData]\nMof0=/a\n");
    ASSERT_TRUE(disk.fill());
    iniRW ini(path);
    QStringList told;
    ini.setNotStoredHandler([&](const QString& file, const QString& reason) { told << file + ": " + reason; });
    EXPECT_TRUE(ini.WriteIni("MemData", "Mof0", "/b"));
    EXPECT_EQ(readAll(path), "[MemData]\nMof0=/b\n");
    ::testing::internal::CaptureStderr();
    const QString tooLong(8192, QLatin1Char('x'));
    EXPECT_FALSE(ini.WriteIni("MemData", "Mof1", tooLong));
    EXPECT_FALSE(ini.WriteIni("MemData", "Mof2", tooLong));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readAll(path), "[MemData]\nMof0=/b\n");
    EXPECT_EQ(told, QStringList{path + ": " + QString::fromLocal8Bit(std::strerror(ENOSPC))});
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
    EXPECT_EQ(disk.names(), (QStringList{FullDisk::kFillerName, "ravlo.ini"}));
}

// Where the folder takes no new file but the file may be written (an installed program's folder,
// a filesystem out of files), the settings are written into the file in place.
TEST(SettingsWrite, WhereTheFolderTakesNoNewFileTheFileIsWrittenInPlace)
{
    const auto store = [](const QString& path) {
        const iniRW ini(path);
        EXPECT_TRUE(ini.WriteIni("MemData", "Mof0", "/b"));
        EXPECT_TRUE(ini.WriteIniValues("MemData", {{"MofPath", "/somewhere/else/entirely"}, {"MofSetColor", "-1"}}));
        EXPECT_EQ(readAll(path), "[MemData]\nMof0=/b\nMofPath=/somewhere/else/entirely\nMofSetColor=-1\n");
    };
    int tried = 0;
    {
        QTemporaryDir dir;
        writeAll(dir.filePath("ravlo.ini"), "[MemData]\nMof0=/a\n");
        const ReadOnlyFolder folder(dir.path());
        if (folder.stopsWriting()) {
            ++tried;
            store(dir.filePath("ravlo.ini"));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ravlo.ini"});
        }
    }
    FullDisk outOfFiles("size=256k,nr_inodes=2"); // its folder and one file
    if (outOfFiles.mounted()) {
        ++tried;
        writeAll(outOfFiles.filePath("ravlo.ini"), "[MemData]\nMof0=/a\n");
        ASSERT_FALSE(WriteAll(outOfFiles.filePath("another"), "x")) << "the filesystem takes no new file";
        store(outOfFiles.filePath("ravlo.ini"));
        EXPECT_EQ(outOfFiles.names(), QStringList{"ravlo.ini"});
    }
    if (tried == 0)
        GTEST_SKIP() << "a read-only folder stops no root, and only root may mount a filesystem";
}

TEST_F(SettingsFile, WriteWhoseFlushOrRenameFailsReportsFalseAndKeepsTheFile)
{
    writeAll(ini.fileName(), "[MemData]\nMof0=/a\n");
    for (const WriteStep step : {WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        const InjectedWriteFault fault(step);
        EXPECT_FALSE(ini.WriteIni("MemData", "Mof0", "/b")) << int(step);
        EXPECT_EQ(readAll(ini.fileName()), "[MemData]\nMof0=/a\n") << int(step);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ravlo.ini"}) << int(step);
    }
}

TEST(SettingsLocation, BesideTheExecutableWhenItsFolderIsWritable)
{
    QTemporaryDir dir;
    EXPECT_EQ(iniRW::settingsFilePath(dir.path(), "Ravlo"), QDir(dir.path()).filePath("ravlo.ini"));
}

// A settings file beside the program that may not be written sends the settings to the user's
// configuration folder, though the program's folder may be written.
TEST(SettingsLocation, InTheUsersConfigFolderWhenTheFileBesideTheProgramIsReadOnly)
{
    QTemporaryDir dir;
    const QString beside = dir.filePath("ravlo.ini");
    writeAll(beside, "[MemData]\nMofPath=/kept\n");
    ASSERT_TRUE(QFile::setPermissions(beside, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (::access(QFile::encodeName(beside).constData(), W_OK) == 0)
        GTEST_SKIP() << "running as a user who may write a read-only file";
    EXPECT_EQ(iniRW::settingsFilePath(dir.path(), "Ravlo"), iniRW::userSettingsFilePath("ravlo"));
}

// Installed in a folder this user may not write (as /usr/bin), with no settings file beside the
// program, the settings go to the user's configuration folder, where they can be saved.
TEST(SettingsLocation, InTheUsersConfigFolderWhenTheProgramFolderMayNotBeWritten)
{
    QTemporaryDir dir;
    const ReadOnlyFolder program(dir.filePath("bin"));
    if (!program.stopsWriting())
        GTEST_SKIP() << "running as a user who may write into read-only folders";
    EXPECT_EQ(iniRW::settingsFilePath(dir.filePath("bin"), "Ravlo"), iniRW::userSettingsFilePath("ravlo"));
}

TEST(SettingsLocation, InTheUsersConfigFolderWhenTheProgramFolderIsReadOnly)
{
    const QString path = iniRW::settingsFilePath("/nonexistent/folder", "ravlo");
    EXPECT_TRUE(path.endsWith("/ravlo/ravlo.ini")) << path.toStdString();
    EXPECT_FALSE(path.startsWith("/nonexistent"));
}

TEST(SettingsWrite, FirstWriteIntoAConfigFolderNotMadeYetCreatesIt)
{
    QTemporaryDir dir;
    const iniRW ini(dir.filePath("config/ravlo/ravlo.ini"));
    EXPECT_TRUE(ini.WriteIni("MemData", "Mof0", "/a"));
    EXPECT_EQ(readAll(ini.fileName()), "[MemData]\nMof0=/a\n");
}

TEST(SettingsWrite, ReportsFalseWhenTheFileCannotBeMade)
{
    QTemporaryDir dir;
    writeAll(dir.filePath("plain"), "not a folder");
    const iniRW ini(dir.filePath("plain/ravlo.ini"));
    EXPECT_FALSE(ini.WriteIni("MemData", "Mof0", "/a"));
    EXPECT_EQ(ini.ReadIni("MemData", "Mof0", "App.Path"), "App.Path");
}

namespace {

struct HostileFile {
    const char* label;
    // Makes the settings file at the path; false when this system cannot.
    std::function<bool(const QString&)> make;
};

void PrintTo(const HostileFile& c, std::ostream* os)
{
    *os << c.label;
}

struct Identity {
    dev_t dev;
    ino_t ino;
    mode_t mode;
    off_t size;
    dev_t rdev;
    bool operator==(const Identity&) const = default;
};

// What stands under the name and at the end of its links.
std::pair<Identity, Identity> IdentityOf(const QString& path)
{
    const auto of = [](const struct stat& st) { return Identity{st.st_dev, st.st_ino, st.st_mode, st.st_size, st.st_rdev}; };
    struct stat name {};
    struct stat target {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &name), 0);
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &target), 0);
    return {of(name), of(target)};
}

QStringList EveryEntry(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
}

class HostileSettingsFile : public ::testing::TestWithParam<HostileFile> {};

// Whatever stands under the settings file's name, the start is not held up: the program runs on
// the defaults, says so on standard error, and never writes over what is there.
TEST_P(HostileSettingsFile, StartsOnTheDefaultsAndLeavesItAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ravlo.ini");
    if (!GetParam().make(path))
        GTEST_SKIP() << "this system cannot make it";
    const auto before = IdentityOf(path);

    const iniRW ini(path);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ini.ReadIni("MemData", "Mofloadtype", "1"), "1");
    EXPECT_EQ(ini.ReadIni("MemData", "MofPath", "/prog"), "/prog");
    EXPECT_FALSE(ini.WriteIni("MemData", "MofPath", "/new"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("ravlo.ini is not used"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said; // said once

    EXPECT_EQ(IdentityOf(path), before);
    EXPECT_EQ(EveryEntry(dir), QStringList{"ravlo.ini"}); // no temporary file left
}

// The same things swapped in for the settings file while the program runs: its later writes leave
// them alone (and say so once), and its lookups go on with what it read at the start.
TEST_P(HostileSettingsFile, SwappedInAfterTheStartIsLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ravlo.ini");
    writeAll(path, "[MemData]\nMofPath=/start\n");
    const iniRW ini(path);
    EXPECT_EQ(ini.ReadIni("MemData", "MofPath", ""), "/start");
    ASSERT_TRUE(QFile::remove(path));
    if (!GetParam().make(path))
        GTEST_SKIP() << "this system cannot make it";
    const auto before = IdentityOf(path);

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ini.WriteIni("MemData", "MofPath", "/new"));
    EXPECT_FALSE(ini.WriteIni("MemData", "Mof0", "/a"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("ravlo.ini is not written"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    EXPECT_EQ(IdentityOf(path), before);
    EXPECT_EQ(EveryEntry(dir), QStringList{"ravlo.ini"});
    EXPECT_EQ(ini.ReadIni("MemData", "MofPath", ""), "/start");
}

const HostileFile kHostileFiles[] = {
    {"a FIFO nobody writes to", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0; }},
    {"a link to the zero device", [](const QString& p) {
         const QString zero = ZeroDevice();
         return !zero.isEmpty() && QFile::link(zero, p);
     }},
    {"a folder", [](const QString& p) { return QDir().mkdir(p); }},
    {"a link to a folder", [](const QString& p) {
         static const QTemporaryDir elsewhere;
         return QFile::link(elsewhere.path(), p);
     }},
    // Sparse: 300 MB that take no room on the disk.
    {"a 300 MB file", [](const QString& p) {
         QFile f(p);
         return f.open(QIODevice::WriteOnly) && f.write("[MemData]\nMofloadtype=3\n") > 0 && f.resize(300LL << 20);
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, HostileSettingsFile, ::testing::ValuesIn(kHostileFiles));

} // namespace

// Lookups keep what was read at the start, and see the program's own writes; a write changes its
// key in the file as it is then, so a line added or changed by hand meanwhile stays.
TEST_F(SettingsFile, IsReadOnceAndWritesKeepHandEdits)
{
    writeAll(ini.fileName(), "[MemData]\nMofPath=/first\n");
    EXPECT_EQ(ini.ReadIni("MemData", "MofPath", ""), "/first");
    writeAll(ini.fileName(), "; added by hand\n[MemData]\nMofPath=/changed behind its back\n");
    EXPECT_EQ(ini.ReadIni("MemData", "MofPath", ""), "/first");
    ASSERT_TRUE(ini.WriteIni("MemData", "Mof0", "/a"));
    EXPECT_EQ(readAll(ini.fileName()), "; added by hand\n[MemData]\nMofPath=/changed behind its back\nMof0=/a\n");
    EXPECT_EQ(ini.ReadIni("MemData", "Mof0", ""), "/a");
}

// Two programs open on one settings file: A stores a bookmark and quits; B, started before it,
// stores its own keys at closing. Neither A's bookmark nor a line added by hand in between is lost.
TEST_F(SettingsFile, TwoProgramsAndAHandEditLoseNothing)
{
    writeAll(ini.fileName(), "[MemData]\nMofPath=/start\n");
    const iniRW a(ini.fileName());
    const iniRW& b = ini;
    EXPECT_EQ(a.ReadIni("MemData", "MofPath", ""), "/start");
    EXPECT_EQ(b.ReadIni("MemData", "MofPath", ""), "/start");

    ASSERT_TRUE(a.WriteIni("MemData", "Mof1", "/bookmark"));
    ASSERT_TRUE(a.WriteIni("MemData", "MofPath", "/a"));
    QFile hand(ini.fileName());
    ASSERT_TRUE(hand.open(QIODevice::Append));
    hand.write("[Mine]\nnote=by hand\n");
    hand.close();
    ASSERT_TRUE(b.WriteIni("MemData", "MofPath", "/b"));
    ASSERT_TRUE(b.WriteIni("MemData", "MofSetColor", "-1"));

    EXPECT_EQ(readAll(ini.fileName()), "[MemData]\nMofPath=/b\nMof1=/bookmark\nMofSetColor=-1\n[Mine]\nnote=by hand\n");
    EXPECT_EQ(iniRW(ini.fileName()).ReadIni("MemData", "Mof1", " "), "/bookmark");
}

// Bytes that are not UTF-8 (a path in another encoding, a comment) survive a read and the
// writes the program makes, even of the value it read from such a line.
TEST_F(SettingsFile, BytesThatAreNotUtf8SurviveAReadAndAWrite)
{
    const QByteArray original = "; caf\xE9\n[MemData]\nMofPath=/home/\xFF\xFE/pics\nMof0=/a\n";
    writeAll(ini.fileName(), original);
    const QString path = ini.ReadIni("MemData", "MofPath", "");
    ASSERT_TRUE(ini.WriteIni("MemData", "MofPath", path));
    ASSERT_TRUE(ini.WriteIni("MemData", "Mof1", "/b"));
    QFile f(ini.fileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "; caf\xE9\n[MemData]\nMofPath=/home/\xFF\xFE/pics\nMof0=/a\nMof1=/b\n");
}
