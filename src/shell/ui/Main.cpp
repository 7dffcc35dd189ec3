#include "shell/ui/Main.h"

#include "shell/ui/App.h"
#include "shell/ui/frmAbout.h"

void Main(App& app)
{
    app.load<frmAbout>().show();
}
