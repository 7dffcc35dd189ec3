#pragma once

class App;

// The start routine: shows the splash window, whose timer then loads the browser (FormId::Main,
// which the caller provides to the application object: this level does not know its type).
void Main(App& app);
