#include "platform/ui/QtDialogs.h"
#include "shell/ui/App.h"
#include "shell/ui/Main.h"
#include "shell/ui/ProgramIcon.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ravlo"));
    QApplication::setWindowIcon(programIcon());
    QtDialogs dialogs;
    // The settings file is named after the executable, as the program's folder holds it.
    App app(QCoreApplication::applicationDirPath(), dialogs,
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    Main(app);
    return application.exec();
}
