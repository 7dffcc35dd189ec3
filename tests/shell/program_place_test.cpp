/*
 * Lays out small program trees in temporary folders and checks which data folder and settings path
 * LocateProgram picks. The place of method.txt decides: beside the executable it wins, else the
 * copy under share/ravlo, else the executable's own folder stands. Each test builds its own tree,
 * so none relies on another.
 */
#include "shell/ProgramPlace.h"
#include "shell/iniRW.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A failed assertion here ends only this helper, not the calling test, which goes on without the
// file.
void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(ProgramPlace, WhereItWasBuiltEverythingIsBesideTheExecutable)
{
    QTemporaryDir dir;
    Touch(dir.filePath("bin/method.txt"));
    Touch(dir.filePath("share/ravlo/method.txt")); // an installed copy nearby changes nothing
    const ProgramPlace place = LocateProgram(dir.filePath("bin"), "ravlo");
    EXPECT_EQ(place.folder, dir.filePath("bin"));
    EXPECT_EQ(place.settingsFile, dir.filePath("bin/ravlo.ini"));
}

TEST(ProgramPlace, InstalledItReadsShareRavloAndKeepsSettingsInTheUsersConfigFolder)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("bin")); // writable, yet not where an installed program writes
    Touch(dir.filePath("share/ravlo/method.txt"));
    const ProgramPlace place = LocateProgram(dir.filePath("bin"), "ravlo");
    EXPECT_EQ(place.folder, dir.filePath("share/ravlo"));
    EXPECT_EQ(place.settingsFile, iniRW::userSettingsFilePath("ravlo"));
    EXPECT_TRUE(place.settingsFile.endsWith("/ravlo/ravlo.ini"));
    EXPECT_FALSE(place.settingsFile.startsWith(dir.path()));
}

TEST(ProgramPlace, WithoutItsHelpAnywhereTheExecutablesFolderStands)
{
    QTemporaryDir dir;
    // The capital in Ravlo must not change the settings path, which is compared with the one for
    // the lower-case name.
    const ProgramPlace place = LocateProgram(dir.path(), "Ravlo");
    EXPECT_EQ(place.folder, dir.path());
    EXPECT_EQ(place.settingsFile, iniRW::settingsFilePath(dir.path(), "ravlo"));
}

} // namespace
