#pragma once
#include <QByteArray>

// What the environment says of the desktop session, for the choice of Qt's platform plug-in.
struct SessionEnvironment {
    QByteArray qtPlatform;     // QT_QPA_PLATFORM: the user's own choice
    QByteArray sessionType;    // XDG_SESSION_TYPE: "wayland", "x11", ...
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray display;        // DISPLAY: an X server (on a Wayland desktop, its XWayland)

    static SessionEnvironment OfThisProcess();
};

// The plug-ins to ask Qt for, in Qt's form (the first that starts is used): "xcb;wayland" in a
// Wayland session that also has an X server, when the user has chosen none, since a Wayland client
// cannot place its windows (the canvas under the tool window) nor give them their types (the tool
// window kept above the others), and X11 there is the session's XWayland; Wayland stays the
// fallback should that X server refuse. Empty otherwise, where Qt chooses as usual (a session
// without an X server runs as a Wayland client).
QByteArray ChooseQtPlatform(const SessionEnvironment& environment);
