/*
 * Finds, reads and writes the settings file. Lookups and writes both pass through loaded(), which
 * reads the file once into m_text; an empty m_text afterwards means the file was refused, and then
 * lookups give defaults and writes fail.
 */
#include "shell/iniRW.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

QString iniRW::settingsFilePath(const QString& programFolder, const QString& exeBaseName)
{
    const QString name = exeBaseName.toLower() + QStringLiteral(".ini");
    const QFileInfo folder(programFolder);
    const QFileInfo beside(QDir(programFolder).filePath(name));
    // An existing file is judged by its own write permission; the folder's counts only while there
    // is no file yet.
    const bool besideUsable = beside.exists() ? beside.isWritable() : (folder.isDir() && folder.isWritable());
    return besideUsable ? beside.filePath() : userSettingsFilePath(exeBaseName);
}

QString iniRW::userSettingsFilePath(const QString& exeBaseName)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("ravlo/") + exeBaseName.toLower() + QStringLiteral(".ini"));
}

bool iniRW::loaded() const
{
    if (m_read)
        return m_text.has_value();
    // Set before the read, so that a refused file is neither tried nor reported again.
    m_read = true;
    QString problem;
    if (const std::optional<QByteArray> bytes = Profile::ReadProfileFile(m_fileName, &problem)) {
        m_text.emplace(*bytes);
    } else {
        const QString note = QStringLiteral("ravlo: the settings file %1 is not used (%2): starting with the default "
                                            "settings, and the file is left as it is\n")
                                 .arg(m_fileName, problem);
        std::fputs(note.toLocal8Bit().constData(), stderr);
    }
    return m_text.has_value();
}

QString iniRW::ReadIni(const QString& section, const QString& key, const QString& defaultValue) const
{
    // The empty profile sends the default through the same value() call as a missing key, so both
    // cases treat it alike.
    return loaded() ? m_text->value(section, key, defaultValue) : Profile::ProfileText().value(section, key, defaultValue);
}

bool iniRW::WriteIni(const QString& section, const QString& key, const QString& value) const
{
    if (!loaded())
        return false;
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    QString problem;
    if (!Profile::WriteProfileValue(m_fileName, section, key, value, &problem)) {
        // The note appears once per object, however many writes fail; a failure without a problem
        // text stays silent.
        if (!problem.isEmpty() && !m_saidNotWritten) {
            m_saidNotWritten = true;
            const QString note = QStringLiteral("ravlo: the settings file %1 is not written (%2): it is left as it is\n")
                                     .arg(m_fileName, problem);
            std::fputs(note.toLocal8Bit().constData(), stderr);
        }
        return false;
    }
    // The copy in memory follows only after the file is written, so a failed write leaves lookups
    // on the old value.
    m_text->setValue(section, key, value);
    return true;
}
