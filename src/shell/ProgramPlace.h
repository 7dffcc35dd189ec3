#pragma once
#include <QString>

// Where the program finds its own files (the help method.txt and the sample pictures) and keeps
// its settings.
struct ProgramPlace {
    QString folder;       // method.txt and the sample pictures; the browser's first folder
    QString settingsFile; // ravlo.ini
};

// Run where it was built, the program's files stand beside the executable and so do its settings
// (when that folder is writable). Installed, the executable's folder holds no method.txt: the files
// are in ../share/ravlo beside it, and the settings go to the user's configuration folder, since
// an installed program's folders are not the user's to write.
ProgramPlace LocateProgram(const QString& executableFolder, const QString& exeBaseName);
