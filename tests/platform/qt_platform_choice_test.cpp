#include "platform/QtPlatformChoice.h"

#include <gtest/gtest.h>

TEST(QtPlatformChoice, X11IsChosenOnAWaylandDesktopWithAnXServerUnlessTheUserChose)
{
    const struct {
        SessionEnvironment environment;
        const char* chosen;
    } cases[] = {
        // A Wayland desktop with XWayland, told by either variable.
        {{"", "wayland", "wayland-0", ":0"}, "xcb;wayland"},
        {{"", "wayland", "", ":0"}, "xcb;wayland"},
        {{"", "", "wayland-0", ":1"}, "xcb;wayland"},
        {{"", "tty", "wayland-0", ":0"}, "xcb;wayland"},
        // The user's choice stands.
        {{"wayland", "wayland", "wayland-0", ":0"}, ""},
        {{"offscreen", "wayland", "wayland-0", ":0"}, ""},
        {{"xcb", "wayland", "wayland-0", ":0"}, ""},
        // Wayland alone: Qt's own choice, a Wayland client.
        {{"", "wayland", "wayland-0", ""}, ""},
        // No Wayland: Qt's own choice.
        {{"", "x11", "", ":0"}, ""},
        {{"", "", "", ":0"}, ""},
        {{"", "", "", ""}, ""},
    };
    for (const auto& c : cases) {
        const SessionEnvironment& e = c.environment;
        EXPECT_EQ(ChooseQtPlatform(e), QByteArray(c.chosen))
            << "QT_QPA_PLATFORM=" << e.qtPlatform.constData() << " XDG_SESSION_TYPE=" << e.sessionType.constData()
            << " WAYLAND_DISPLAY=" << e.waylandDisplay.constData() << " DISPLAY=" << e.display.constData();
    }
}
