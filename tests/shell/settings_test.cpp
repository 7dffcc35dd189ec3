#include "shell/iniRW.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool written = ini.WriteIni("MemData", "Mof0", "/b");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (written)
        GTEST_SKIP() << "running as a user who may write into read-only folders";
    EXPECT_EQ(readAll(ini.fileName()), "[MemData]\nMof0=/a\n");
}

TEST(SettingsLocation, BesideTheExecutableWhenItsFolderIsWritable)
{
    QTemporaryDir dir;
    EXPECT_EQ(iniRW::settingsFilePath(dir.path(), "Ravlo"), QDir(dir.path()).filePath("ravlo.ini"));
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
