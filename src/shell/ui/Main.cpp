/*
 * Shows the splash window, runs the event loop, and unloads the remaining windows before handing
 * back the loop's exit status.
 */
#include "shell/ui/Main.h"

#include "platform/ui/TerminateSignal.h"
#include "shell/ui/App.h"
#include "shell/ui/frmAbout.h"

#include <QCoreApplication>

void Main(App& app)
{
    app.load<frmAbout>().show();
}

int RunProgram(App& app)
{
    const TerminateSignalWatch watch;
    const int status = QCoreApplication::exec();
    app.unloadAll();
    return status;
}
