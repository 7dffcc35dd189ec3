#pragma once
#include "PictureFiles.h"

#include <QFile>
#include <QTemporaryDir>

// The program copied into a folder of its own, where it keeps its settings file.
class ProgramFolder {
public:
    ProgramFolder()
    {
        QFile::copy(QStringLiteral(RAVLO_EXE), exe());
        QFile::setPermissions(exe(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        PictureFiles::WriteFile(m_dir.filePath(QStringLiteral("apple.bmp")),
                                PictureFiles::BmpBytes(PictureFiles::StripePicture(16), PictureFiles::BmpForm::Bits24));
    }
    QString exe() const { return m_dir.filePath(QStringLiteral("ravlo")); }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
