#include "platform/ui/ToolbarWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Writes the window type each time the window is shown: Qt writes its own (utility, for a tool
// window) whenever the window's flags change, and the window manager reads it as the window maps.
class ToolbarType : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            write(*static_cast<QWidget*>(watched));
        return false;
    }

private:
    static void write(QWidget& window)
    {
        // (Other platforms may offer an X11 interface too, the offscreen one for instance, without a
        // window system behind it.)
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection() || !window.isWindow())
            return;
        xcb_connection_t* connection = x11->connection();
        const xcb_atom_t types[] = {Atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                    Atom(connection, "_NET_WM_WINDOW_TYPE_UTILITY")};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()),
                            Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 2, types);
        xcb_flush(connection);
    }
};

} // namespace

void MarkAsToolbarWindow(QWidget& window)
{
    window.installEventFilter(new ToolbarType(&window));
}
