#include "editor/ui/frmRayer.h"

frmRayer::frmRayer(App& app) : Form(app, kId) {}
