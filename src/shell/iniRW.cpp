#include "shell/iniRW.h"

#include "platform/Profile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString iniRW::settingsFilePath(const QString& programFolder, const QString& exeBaseName)
{
    const QString name = exeBaseName.toLower() + QStringLiteral(".ini");
    const QFileInfo folder(programFolder);
    const QFileInfo beside(QDir(programFolder).filePath(name));
    const bool besideUsable = beside.exists() ? beside.isWritable() : (folder.isDir() && folder.isWritable());
    return besideUsable ? beside.filePath() : userSettingsFilePath(exeBaseName);
}

QString iniRW::userSettingsFilePath(const QString& exeBaseName)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("ravlo/") + exeBaseName.toLower() + QStringLiteral(".ini"));
}

QString iniRW::ReadIni(const QString& section, const QString& key, const QString& defaultValue) const
{
    return Profile::GetPrivateProfileString(section, key, defaultValue, m_fileName);
}

bool iniRW::WriteIni(const QString& section, const QString& key, const QString& value) const
{
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    return Profile::WritePrivateProfileString(section, key, value, m_fileName);
}
