#pragma once

class App;

// The start routine: shows the splash window, whose timer then loads the browser.
void Main(App& app);
