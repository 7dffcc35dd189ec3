#include "shell/ui/frmAbout.h"

frmAbout::frmAbout(App& app) : Form(app, kId) {}
