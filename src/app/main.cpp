#include "platform/ui/QtDialogs.h"
#include "shell/ui/App.h"
#include "shell/ui/Main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QtDialogs dialogs;
    App app(QCoreApplication::applicationDirPath(), dialogs);
    Main(app);
    return application.exec();
}
