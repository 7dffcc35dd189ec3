#include "browser/ui/frmMain.h"

frmMain::frmMain(App& app) : Form(app, kId) {}
