#include "editor/ui/frmTool.h"

frmTool::frmTool(App& app) : Form(app, kId) {}
