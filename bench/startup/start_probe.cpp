// Starts a program and prints, in milliseconds, how long it took until a window whose title
// contains TITLE is on screen showing at least COUNT pixels of the colour 0xRRGGBB: the moment a
// user sees the picture. Polls the X server every millisecond through the window manager's list of
// client windows (so a window manager must run); the program is then ended.
//
//   ravlo_start_probe TITLE RRGGBB COUNT -- PROGRAM [ARGUMENT...]
//
// Exit status 0 with the time on standard output; 1 when the picture did not show within 20 s.

#include <xcb/xcb.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

std::string Title(xcb_connection_t* c, xcb_window_t w, xcb_atom_t netName, xcb_atom_t utf8)
{
    for (const auto [property, type] : {std::pair{netName, utf8}, std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 4096), nullptr);
        std::string title;
        if (reply && xcb_get_property_value_length(reply) > 0)
            title.assign(static_cast<const char*>(xcb_get_property_value(reply)), size_t(xcb_get_property_value_length(reply)));
        std::free(reply);
        if (!title.empty())
            return title;
    }
    return {};
}

// The viewable windows the window manager manages (EWMH's client list): one request, so polling
// every millisecond costs the X server little.
std::vector<xcb_window_t> ViewableClients(xcb_connection_t* c, xcb_window_t root, xcb_atom_t clientList)
{
    std::vector<xcb_window_t> out;
    xcb_get_property_reply_t* list =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, clientList, XCB_ATOM_WINDOW, 0, 1024), nullptr);
    if (!list)
        return out;
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(list));
    const int n = xcb_get_property_value_length(list) / int(sizeof(xcb_window_t));
    for (int i = 0; i < n; ++i) {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, windows[i]), nullptr);
        if (a && a->map_state == XCB_MAP_STATE_VIEWABLE)
            out.push_back(windows[i]);
        std::free(a);
    }
    std::free(list);
    return out;
}

long PixelsOfColor(xcb_connection_t* c, xcb_window_t w, uint32_t rgb)
{
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (!g)
        return 0;
    const uint16_t width = g->width, height = g->height;
    const uint8_t depth = g->depth;
    std::free(g);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, width, height, ~0u), nullptr);
    if (!image)
        return 0;
    long count = 0;
    if (depth >= 24) {
        const auto* px = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
        const int n = xcb_get_image_data_length(image) / 4;
        for (int i = 0; i < n; ++i)
            count += (px[i] & 0xFFFFFF) == rgb;
    }
    std::free(image);
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6 || std::strcmp(argv[4], "--") != 0) {
        std::fputs("usage: ravlo_start_probe TITLE RRGGBB COUNT -- PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const std::string wanted = argv[1];
    const uint32_t rgb = uint32_t(std::strtoul(argv[2], nullptr, 16));
    const long count = std::strtol(argv[3], nullptr, 10);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fputs("ravlo_start_probe: cannot reach the X server\n", stderr);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t netName = Atom(c, "_NET_WM_NAME"), utf8 = Atom(c, "UTF8_STRING");
    const xcb_atom_t clientList = Atom(c, "_NET_CLIENT_LIST");

    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[5], argv + 5);
        _exit(127);
    }
    double shown = -1;
    while (shown < 0 && NowMs() - start < 20000) {
        for (xcb_window_t w : ViewableClients(c, root, clientList))
            if (Title(c, w, netName, utf8).find(wanted) != std::string::npos && PixelsOfColor(c, w, rgb) >= count) {
                shown = NowMs() - start;
                break;
            }
        if (shown < 0)
            usleep(1000);
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    xcb_disconnect(c);
    if (shown < 0) {
        std::fputs("ravlo_start_probe: the picture did not show within 20 s\n", stderr);
        return 1;
    }
    std::printf("%.1f\n", shown);
    return 0;
}
