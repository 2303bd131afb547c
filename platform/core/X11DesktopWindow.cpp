/*
 * Gives a window, found by its id, the desktop states of EWMH: below, sticky, skip taskbar, skip
 * pager, and every workspace. It also reads back the window's state atoms and workspace for
 * checking. Each function opens its own Connection to the default display, which closes again on
 * return, and names each atom with a separate blocking round trip. keepOnDesktop writes the
 * properties itself while the window is unmapped, asks the window manager through client messages
 * once the window is mapped, and then waits on one reply so the server has handled everything.
 */
#include "X11DesktopWindow.h"

#include "XcbReply.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace Nerlo::X11DesktopWindow {

namespace {

// root stays None when the display names a screen the server lacks. ok() checks the connection and
// root together.
struct Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_NONE;
    Connection() {
        int screenNumber = 0;
        c = xcb_connect(nullptr, &screenNumber);
        // On error, c is kept anyway, so the destructor still disconnects it.
        if (xcb_connection_has_error(c))
            return;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (screens.rem)
            root = screens.data->root;
    }
    ~Connection() {
        if (c)
            xcb_disconnect(c);
    }
    bool ok() const { return c && !xcb_connection_has_error(c) && root != XCB_NONE; }

    // Blocks for one round trip. Returns None when no reply comes back.
    xcb_atom_t atom(const char* name) const {
        XcbReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : XCB_NONE;
    }
};

constexpr uint32_t allDesktops = 0xFFFFFFFF;
constexpr uint32_t stateAdd = 1;
constexpr uint32_t sourceApplication = 1;

// Builds a format-32 client message about `window` with five data longs and sends it to the root.
void sendToRoot(const Connection& x, xcb_window_t window, xcb_atom_t type, const uint32_t (&data)[5]) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::memcpy(event.data.data32, data, sizeof data);
    // Propagation is off. The substructure masks reach the window manager, which selects
    // SubstructureRedirect on the root.
    xcb_send_event(x.c, 0, x.root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

} // namespace

bool keepOnDesktop(quint32 windowId) {
    const Connection x;
    if (!x.ok() || windowId == 0)
        return false;
    const xcb_window_t window = windowId;
    XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(x.c, xcb_get_window_attributes(x.c, window), nullptr));
    // A window that does not exist gives no attributes reply, so the function returns false.
    if (!attributes)
        return false;

    const xcb_atom_t netWmState = x.atom("_NET_WM_STATE");
    const xcb_atom_t netWmDesktop = x.atom("_NET_WM_DESKTOP");
    const xcb_atom_t states[] = {x.atom("_NET_WM_STATE_BELOW"), x.atom("_NET_WM_STATE_STICKY"),
                                 x.atom("_NET_WM_STATE_SKIP_TASKBAR"), x.atom("_NET_WM_STATE_SKIP_PAGER")};

    if (attributes->map_state == XCB_MAP_STATE_UNMAPPED) {
        // Read by the window manager when the window maps; the toolkit keeps states it finds here.
        xcb_change_property(x.c, XCB_PROP_MODE_APPEND, window, netWmState, XCB_ATOM_ATOM, 32, 4, states);
        xcb_change_property(x.c, XCB_PROP_MODE_REPLACE, window, netWmDesktop, XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    } else {
        // A managed window's properties belong to the window manager: ask it instead.
        sendToRoot(x, window, netWmState, {stateAdd, states[0], states[1], sourceApplication, 0});
        sendToRoot(x, window, netWmState, {stateAdd, states[2], states[3], sourceApplication, 0});
        sendToRoot(x, window, netWmDesktop, {allDesktops, sourceApplication, 0, 0, 0});
    }
    // A round trip, so the server has it all before the toolkit maps the window on its own connection.
    XcbReply<xcb_get_input_focus_reply_t> sync(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr));
    // False when the connection failed before the round trip completed.
    return sync != nullptr;
}

QList<QByteArray> stateNames(quint32 windowId) {
    QList<QByteArray> names;
    const Connection x;
    if (!x.ok())
        return names;
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x.c, xcb_get_property(x.c, 0, windowId, x.atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return names;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        // One round trip per atom. A name whose reply fails is skipped, so the list can be shorter
        // than the property.
        XcbReply<xcb_get_atom_name_reply_t> name(
            xcb_get_atom_name_reply(x.c, xcb_get_atom_name(x.c, atoms[i]), nullptr));
        if (name)
            names.append(QByteArray(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get())));
    }
    return names;
}

std::optional<quint32> desktop(quint32 windowId) {
    const Connection x;
    if (!x.ok())
        return std::nullopt;
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x.c, xcb_get_property(x.c, 0, windowId, x.atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 4)
        return std::nullopt;
    // Only a value of exactly one 32-bit CARDINAL reaches this line. 0xFFFFFFFF means every
    // workspace.
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

} // namespace Nerlo::X11DesktopWindow
