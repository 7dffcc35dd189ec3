#pragma once

class App;

// The start routine: shows the splash window, whose timer then loads the browser (FormId::Main,
// which the caller provides to the application object: this level does not know its type).
void Main(App& app);

// Runs the program's event loop until the program ends: when its last window has gone, or when a
// SIGTERM or SIGINT asked it to end (a session ends); the windows still open then close without
// asking, so that what closing keeps (the settings) is kept. The exit status.
int RunProgram(App& app);
