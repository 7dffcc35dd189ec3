/*
 * Chooses the program's folder and settings file by looking for method.txt.
 */
#include "shell/ProgramPlace.h"

#include "shell/iniRW.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool HoldsHelp(const QString& folder)
{
    return QFileInfo(QDir(folder).filePath(QStringLiteral("method.txt"))).isFile();
}

} // namespace

ProgramPlace LocateProgram(const QString& executableFolder, const QString& exeBaseName)
{
    const QString installed = QDir::cleanPath(executableFolder + QStringLiteral("/../share/ravlo"));
    // The executable's folder wins when both hold the file, and is also the fallback when neither
    // does.
    if (!HoldsHelp(executableFolder) && HoldsHelp(installed))
        return {installed, iniRW::userSettingsFilePath(exeBaseName)};
    return {executableFolder, iniRW::settingsFilePath(executableFolder, exeBaseName)};
}
