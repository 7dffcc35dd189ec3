// A desktop that starts the program from its desktop entry (StartupNotify=true) shows a busy
// pointer until the program says it has started; the program says so when its first window shows.
// Watched here on a virtual X display, as the desktop's launcher watches the root window.
#include "ProgramFolder.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// A virtual X display of its own, ended with the test.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        // -noreset: the server would otherwise reset when the last program of one case closes,
        // refusing the next case's connections for a moment.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("800x600x24")});
        // The server writes its display number once it takes connections.
        QElapsedTimer time;
        time.start();
        while (!m_server.canReadLine() && time.elapsed() < 10000 && m_server.state() != QProcess::NotRunning)
            m_server.waitForReadyRead(100);
        if (m_server.canReadLine())
            m_name = QLatin1Char(':') + QString::fromLatin1(m_server.readLine().trimmed());
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    // ":N", or empty when no server could be started.
    const QString& name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

struct XcbFree {
    void operator()(void* p) const { std::free(p); }
};

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, XcbFree> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// What a launcher sees on the root window: the first top-level window mapped, and the startup
// message (sent in pieces of 20 bytes, the first as _NET_STARTUP_INFO_BEGIN, up to a NUL byte).
struct LauncherView {
    xcb_window_t firstMapped = XCB_WINDOW_NONE;
    bool mappedBeforeMessage = false;
    QByteArray message;
};

class RootWatch {
public:
    explicit RootWatch(const QString& display) : m_c(xcb_connect(display.toLatin1().constData(), nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        m_begin = Atom(m_c, "_NET_STARTUP_INFO_BEGIN");
        m_more = Atom(m_c, "_NET_STARTUP_INFO");
        xcb_flush(m_c);
    }
    ~RootWatch() { xcb_disconnect(m_c); }
    bool connected() const { return !xcb_connection_has_error(m_c); }

    // Forgets what the root window has seen so far (the windows of a program started before).
    void forget()
    {
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); // a round trip
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_c))
            std::free(event);
    }

    // Watches until a whole startup message has come, or for `ms` milliseconds.
    LauncherView watch(int ms)
    {
        LauncherView view;
        bool complete = false;
        QElapsedTimer time;
        time.start();
        while (!complete && time.elapsed() < ms) {
            std::unique_ptr<xcb_generic_event_t, XcbFree> event(xcb_poll_for_event(m_c));
            if (!event) {
                QThread::msleep(5);
                continue;
            }
            const uint8_t type = event->response_type & 0x7F;
            if (type == XCB_MAP_NOTIFY && view.firstMapped == XCB_WINDOW_NONE) {
                view.firstMapped = reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window;
                view.mappedBeforeMessage = view.message.isEmpty();
            } else if (type == XCB_CLIENT_MESSAGE) {
                const auto* m = reinterpret_cast<xcb_client_message_event_t*>(event.get());
                if (m->type != m_begin && m->type != m_more)
                    continue;
                if (m->type == m_begin)
                    view.message.clear();
                const char* data = reinterpret_cast<const char*>(m->data.data8);
                const size_t n = strnlen(data, 20);
                view.message.append(data, qsizetype(n));
                complete = n < 20;
            }
        }
        return view;
    }

private:
    xcb_connection_t* m_c;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_begin = XCB_ATOM_NONE, m_more = XCB_ATOM_NONE;
};

struct StartCase {
    const char* name;
    QStringList arguments; // relative to the program's folder
};

} // namespace

TEST(StartupNotification, TheDesktopEntryAsksTheDesktopToShowTheStart)
{
    QFile entry(QStringLiteral(RAVLO_DESKTOP_ENTRY));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().split('\n').contains("StartupNotify=true"));
}

TEST(StartupNotification, EndsWhenTheFirstWindowShows)
{
    const VirtualDisplay display;
    if (display.name().isEmpty())
        GTEST_SKIP() << "no virtual X server (Xvfb) to start the program on";
    // Through the splash, and with a picture named, as a file manager opens one: the canvas first.
    const StartCase cases[] = {{"the browser", {}}, {"a picture", {QStringLiteral("apple.bmp")}}};
    RootWatch root(display.name());
    ASSERT_TRUE(root.connected());
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        const QByteArray id = "ravlo-test-" + QByteArray(c.name).replace(' ', '-') + "_TIME0";

        root.forget();
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display.name());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QString::fromLatin1(id));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(folder.path());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(folder.exe(), c.arguments);
        ASSERT_TRUE(program.waitForStarted(5000));

        const LauncherView view = root.watch(15000);
        program.terminate();
        if (!program.waitForFinished(5000)) {
            program.kill();
            program.waitForFinished();
        }
        EXPECT_NE(view.firstMapped, xcb_window_t(XCB_WINDOW_NONE)) << "no window shown";
        EXPECT_EQ(view.message.toStdString(), "remove: ID=" + id.toStdString());
        EXPECT_TRUE(view.mappedBeforeMessage) << "the start was said to be over before a window showed";
    }
}
