#include "editor/ui/frmPaint.h"

frmPaint::frmPaint(App& app) : Form(app, kId) {}
