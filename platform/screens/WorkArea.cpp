#include "WorkArea.h"

#include "platform/core/WindowGeometry.h"
#include "platform/core/XcbReply.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace Nerlo::WorkArea {

namespace {

// Upper bounds on what other clients' properties may make us read, in 32-bit units.
constexpr uint32_t maxClients = 65536;
constexpr uint32_t maxDesktops = 256;

// A reply taken with its error: on Qt's own connection an error left to the event queue would reach Qt, which
// logs it as a warning, and a window of the client list may be gone by the time it is asked about.
template <typename T, typename Cookie, typename Taker>
XcbReply<T> take(xcb_connection_t* c, Cookie cookie, Taker taker) {
    xcb_generic_error_t* error = nullptr;
    XcbReply<T> reply(taker(c, cookie, &error));
    std::free(error);
    return reply;
}

xcb_get_property_cookie_t ask(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom, uint32_t longs) {
    return xcb_get_property(c, 0, window, atom, XCB_ATOM_ANY, 0, longs);
}

// The 32-bit values of a property of the type the window-manager conventions give it; none otherwise.
std::vector<uint32_t> longs(xcb_connection_t* c, xcb_get_property_cookie_t cookie, xcb_atom_t type) {
    const auto reply = take<xcb_get_property_reply_t>(c, cookie, xcb_get_property_reply);
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto* p = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(p, p + xcb_get_property_value_length(reply.get()) / 4);
}

// Another client's value, kept to what X's 16-bit coordinates can hold.
int coordinate(uint32_t value) {
    return int(std::min<uint32_t>(value, 0x7fff));
}

// A panel's partial strut (twelve values), or its older whole-edge strut (four).
std::optional<WindowGeometry::ReservedEdges> reservedEdges(const std::vector<uint32_t>& partial,
                                                           const std::vector<uint32_t>& whole, QSize screen) {
    WindowGeometry::ReservedEdges edges;
    if (partial.size() >= 12) {
        const auto v = [&](size_t i) { return coordinate(partial[i]); };
        edges = {v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10), v(11)};
    } else if (whole.size() >= 4) {
        const int lastX = screen.width() - 1;
        const int lastY = screen.height() - 1;
        edges = {coordinate(whole[0]),
                 coordinate(whole[1]),
                 coordinate(whole[2]),
                 coordinate(whole[3]),
                 0,
                 lastY,
                 0,
                 lastY,
                 0,
                 lastX,
                 0,
                 lastX};
    } else {
        return std::nullopt;
    }
    return edges;
}

// The desktop as the window manager and the panels publish it, in the X server's pixels.
struct Desktop {
    QSize size;
    QList<QRect> monitors;
    QList<WindowGeometry::ReservedEdges> reservations;
    std::optional<QRect> workArea;
};

std::optional<Desktop> readDesktop(xcb_connection_t* c) {
    // The screen of DISPLAY, which Qt connected to.
    char* host = nullptr;
    int display = 0;
    int screenNumber = 0;
    if (!xcb_parse_display(nullptr, &host, &display, &screenNumber))
        screenNumber = 0;
    std::free(host);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return std::nullopt;
    const xcb_window_t root = screens.data->root;

    // Only atoms that exist: a server no window manager ever ran on has none of them, and asking must not make
    // them.
    const char* const names[] = {"_NET_CLIENT_LIST", "_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT", "_NET_WORKAREA",
                                 "_NET_CURRENT_DESKTOP"};
    xcb_intern_atom_cookie_t atomCookies[std::size(names)];
    for (size_t i = 0; i < std::size(names); ++i)
        atomCookies[i] = xcb_intern_atom(c, 1, uint16_t(std::strlen(names[i])), names[i]);
    xcb_atom_t atoms[std::size(names)];
    for (size_t i = 0; i < std::size(names); ++i) {
        const auto reply = take<xcb_intern_atom_reply_t>(c, atomCookies[i], xcb_intern_atom_reply);
        atoms[i] = reply ? reply->atom : XCB_NONE;
    }
    const auto [clientList, strutPartial, strut, workArea, currentDesktop] = atoms;

    // Everything of the root in one round trip, then every client's struts in another.
    const auto geometryCookie = xcb_get_geometry(c, root);
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    const bool haveRandr = randr && randr->present;
    const auto monitorsCookie = haveRandr ? xcb_randr_get_monitors(c, root, 1) : xcb_randr_get_monitors_cookie_t{};
    const auto clientsCookie = ask(c, root, clientList, maxClients);
    const auto workAreaCookie = ask(c, root, workArea, 4 * maxDesktops);
    const auto currentCookie = ask(c, root, currentDesktop, 1);

    const auto geometry = take<xcb_get_geometry_reply_t>(c, geometryCookie, xcb_get_geometry_reply);
    Desktop desktop;
    if (geometry)
        desktop.size = QSize(geometry->width, geometry->height);
    if (haveRandr) {
        if (const auto monitors =
                take<xcb_randr_get_monitors_reply_t>(c, monitorsCookie, xcb_randr_get_monitors_reply)) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
                 xcb_randr_monitor_info_next(&it))
                desktop.monitors.append(QRect(it.data->x, it.data->y, it.data->width, it.data->height));
        }
    }
    const std::vector<uint32_t> clients = longs(c, clientsCookie, XCB_ATOM_WINDOW);
    const std::vector<uint32_t> areas = longs(c, workAreaCookie, XCB_ATOM_CARDINAL);
    const std::vector<uint32_t> current = longs(c, currentCookie, XCB_ATOM_CARDINAL);
    if (!geometry)
        return std::nullopt;
    const size_t desktopIndex = current.empty() ? 0 : current.front();
    if (desktopIndex < areas.size() / 4) {
        const uint32_t* area = areas.data() + 4 * desktopIndex;
        desktop.workArea = QRect(coordinate(area[0]), coordinate(area[1]), coordinate(area[2]), coordinate(area[3]));
    }

    if (strutPartial == XCB_NONE && strut == XCB_NONE)
        return desktop;
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> strutCookies;
    strutCookies.reserve(clients.size());
    for (const uint32_t client : clients)
        strutCookies.emplace_back(ask(c, client, strutPartial, 12), ask(c, client, strut, 4));
    for (const auto& [partialCookie, wholeCookie] : strutCookies) {
        const std::vector<uint32_t> partial = longs(c, partialCookie, XCB_ATOM_CARDINAL);
        const std::vector<uint32_t> whole = longs(c, wholeCookie, XCB_ATOM_CARDINAL);
        if (const auto edges = reservedEdges(partial, whole, desktop.size))
            desktop.reservations.append(*edges);
    }
    return desktop;
}

} // namespace

QRect of(const QScreen& screen) {
    const QRect available = screen.availableGeometry();
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || xcb_connection_has_error(c))
        return available;
    const std::optional<Desktop> desktop = readDesktop(c);
    if (!desktop)
        return available;

    // Qt keeps a screen's top-left corner where the X server has it and scales what lies within; the monitor
    // that starts there is the screen's, whose size Qt gives only rounded at a scale.
    const QRect frame = screen.geometry();
    const qreal ratio = screen.devicePixelRatio();
    const auto monitor = std::find_if(desktop->monitors.begin(), desktop->monitors.end(),
                                      [&](const QRect& m) { return m.topLeft() == frame.topLeft(); });
    const QRect deviceFrame =
        monitor != desktop->monitors.end() ? *monitor : QRect(frame.topLeft(), (QSizeF(frame.size()) * ratio).toSize());
    const QRect deviceArea =
        WindowGeometry::workArea(deviceFrame, desktop->size, desktop->reservations, desktop->workArea);
    // Qt's answer still holds where it knows more: on one monitor it is the desktop's work area.
    const QRect area = WindowGeometry::fromDevicePixels(deviceArea, {frame, ratio}).intersected(available);
    return area.isEmpty() ? available : area;
}

} // namespace Nerlo::WorkArea
