#pragma once

class QWidget;

// Asks the window manager to treat `window` as a tool bar torn off from the main window (a tool
// palette), or as a utility window where it knows no tool bars. Some window managers (openbox among
// them) keep the minimise and maximise buttons whatever the Motif hints that Qt derives from the window
// flags say, but leave them off such windows. X11 only; elsewhere the window flags alone speak.
void MarkAsToolbarWindow(QWidget& window);
