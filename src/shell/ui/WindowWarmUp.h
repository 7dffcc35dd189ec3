#pragma once
#include <thread>

// While it lives, loads in threads of their own what the first window with text and a menu bar
// loads, so that a window built a moment later finds it loaded (or waits for what is not yet, as
// it would have loaded it): the list of the installed fonts, and the picture format plug-ins (a
// style's icons are read by a reader that asks every plug-in whether it knows the file). Both are
// thread-safe in Qt and shared by every thread; the faces and glyphs each thread keeps for itself
// are not loaded here.
class WindowWarmUp {
public:
    WindowWarmUp();

private:
    std::jthread m_fonts;
    std::jthread m_plugins;
};
