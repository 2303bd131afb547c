/*
 * Keeps a private xcb connection to the X server and answers questions about the desktop from the
 * window manager's EWMH properties and from RandR. connect opens the connection, interns every
 * atom, chooses RandR 1.2 or 1.3 and selects property and structure events on the root; the
 * constructor then hands the socket to a QSocketNotifier that calls readEvents. The queries send
 * their requests in a batch and then wait for the replies. While waiting, xcb may read events off
 * the socket where the notifier never sees them, so each query that waited on a reply calls
 * scheduleQueuedEvents before returning. readEvents turns one batch of events into at most one
 * signal of each kind.
 */
#include "X11Desktop.h"

#include "Logging.h"
#include "XcbReply.h"

#include <QMetaObject>
#include <QSocketNotifier>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace Nerlo {

namespace {

// Upper bounds on what another client's property may make us read, in 32-bit units.
constexpr uint32_t maxTextLongs = 1024;
// 65536 longs is up to 65536 window ids in a client list, or 256 KiB. A longer value arrives cut
// off at this length.
constexpr uint32_t maxListLongs = 65536;

// absent means there was no reply or the property is not set (type None); mistyped means it is
// set, but with another type or format. Callers use a default for absent and treat mistyped as
// unreadable.
enum class Read { value, absent, mistyped };

// One property reply checked against the type and format the window-manager conventions give it.
struct Property {
    Read state = Read::absent;
    // Owns the reply. data(), length(), longs() and bytes() read through it, so call them only
    // when state is value; for absent the reply may be null.
    XcbReply<xcb_get_property_reply_t> reply;

    const void* data() const { return xcb_get_property_value(reply.get()); }
    int length() const { return xcb_get_property_value_length(reply.get()); }
    // Only whole 32-bit items are kept: a 10-byte value gives 2 entries. The values are meaningful
    // only for format 32, which takeProperty checks.
    std::vector<uint32_t> longs() const {
        auto* p = static_cast<const uint32_t*>(data());
        return std::vector<uint32_t>(p, p + length() / 4);
    }
    QByteArray bytes() const { return QByteArray(static_cast<const char*>(data()), length()); }
};

// Waits for the reply and classifies it. For example, _NET_WM_PID stored as STRING/8 and checked
// against CARDINAL/32 comes back mistyped, not absent, because askProperty asked with type ANY.
Property takeProperty(xcb_connection_t* c, xcb_get_property_cookie_t cookie, xcb_atom_t type, uint8_t format) {
    Property property;
    property.reply.reset(xcb_get_property_reply(c, cookie, nullptr));
    if (!property.reply || property.reply->type == XCB_NONE)
        property.state = Read::absent;
    else if (property.reply->type != type || property.reply->format != format)
        property.state = Read::mistyped;
    else
        property.state = Read::value;
    return property;
}

// Reads from offset 0 without deleting the property. Because the type is ANY, a property of
// another type still comes back with its real type. `longs` caps the length in 32-bit units.
xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom, uint32_t longs) {
    return xcb_get_property(c, 0, window, atom, XCB_ATOM_ANY, 0, longs);
}

} // namespace

// Either variable is enough: XDG_SESSION_TYPE=x11 with WAYLAND_DISPLAY set still counts as
// Wayland.
bool isWaylandSession() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Compares every pair once. Two outputs both at QRect(0,0,1920,1080) give true; an empty list or a
// single output gives false.
bool hasMirroredOutputs(const std::vector<X11Output>& outputs) {
    for (size_t i = 0; i < outputs.size(); ++i)
        for (size_t j = i + 1; j < outputs.size(); ++j)
            if (outputs[i].geometry == outputs[j].geometry)
                return true;
    return false;
}

// Holds all state shared by connect, the queries and readEvents. It outlives none of them, because
// X11Desktop owns it.
struct X11Desktop::Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_NONE;
    QRect rootRect;
    bool randr = false;
    bool randrCurrent = false; // RandR 1.3: the resources can be read without probing the outputs
    // The base code this server gave RandR events: they arrive as this value plus
    // XCB_RANDR_SCREEN_CHANGE_NOTIFY or plus XCB_RANDR_NOTIFY.
    uint8_t randrFirstEvent = 0;
    // Keeps the lost-connection warning to one, even if readEvents runs again after the loss.
    bool lostLogged = false;
    // Events xcb read while it waited for a reply; the socket will not wake us for them.
    std::vector<XcbReply<xcb_generic_event_t>> queued;
    // Other clients' windows whose changes we follow, until each is destroyed.
    std::set<xcb_window_t> watched;

    // connect fills in every atom, or it returns no desktop at all.
    xcb_atom_t activeWindow = XCB_NONE;
    xcb_atom_t clientListStacking = XCB_NONE;
    xcb_atom_t wmPid = XCB_NONE;
    xcb_atom_t wmName = XCB_NONE;
    xcb_atom_t utf8String = XCB_NONE;
    xcb_atom_t wmState = XCB_NONE;
    xcb_atom_t stateFullscreen = XCB_NONE;
    xcb_atom_t stateAbove = XCB_NONE;
    xcb_atom_t stateHidden = XCB_NONE;
    xcb_atom_t windowType = XCB_NONE;
    xcb_atom_t typeNormal = XCB_NONE;
    xcb_atom_t frameExtents = XCB_NONE;

    // Also runs on each early return in connect, because the Connection is owned by a unique_ptr
    // there. A connection that failed to open is disconnected too.
    ~Connection() {
        if (c)
            xcb_disconnect(c);
    }
};

std::unique_ptr<X11Desktop> X11Desktop::connect(const QByteArray& displayName) {
    auto connection = std::make_unique<Connection>();
    int screenNumber = 0;
    // xcb_connect sets screenNumber from the display name, e.g. 1 for ":0.1". It returns a
    // connection object even on failure, so the error is tested separately.
    connection->c = xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber);
    xcb_connection_t* c = connection->c;
    if (xcb_connection_has_error(c)) {
        qCWarning(Logger::lifecycle, "No X server answers; the desktop's windows and outputs are unknown");
        return nullptr;
    }
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    // Walks the setup's screen list to the requested screen. If the list runs out first, rem
    // reaches 0.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        qCWarning(Logger::lifecycle, "The X server has no screen %d", screenNumber);
        return nullptr;
    }
    connection->root = screens.data->root;
    connection->rootRect = QRect(0, 0, screens.data->width_in_pixels, screens.data->height_in_pixels);

    // All atoms in one round trip.
    const std::pair<xcb_atom_t Connection::*, const char*> names[] = {
        {&Connection::activeWindow, "_NET_ACTIVE_WINDOW"},
        {&Connection::clientListStacking, "_NET_CLIENT_LIST_STACKING"},
        {&Connection::wmPid, "_NET_WM_PID"},
        {&Connection::wmName, "_NET_WM_NAME"},
        {&Connection::utf8String, "UTF8_STRING"},
        {&Connection::wmState, "_NET_WM_STATE"},
        {&Connection::stateFullscreen, "_NET_WM_STATE_FULLSCREEN"},
        {&Connection::stateAbove, "_NET_WM_STATE_ABOVE"},
        {&Connection::stateHidden, "_NET_WM_STATE_HIDDEN"},
        {&Connection::windowType, "_NET_WM_WINDOW_TYPE"},
        {&Connection::typeNormal, "_NET_WM_WINDOW_TYPE_NORMAL"},
        {&Connection::frameExtents, "_NET_FRAME_EXTENTS"},
    };
    std::vector<xcb_intern_atom_cookie_t> cookies;
    // Sends every intern request before it waits for the first reply. cookies[i] belongs to
    // names[i].
    for (const auto& [field, name] : names)
        cookies.push_back(xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name));
    for (size_t i = 0; i < cookies.size(); ++i) {
        XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
        if (!reply) {
            qCWarning(Logger::lifecycle, "The X server did not name the atom %s", names[i].second);
            return nullptr;
        }
        (*connection).*(names[i].first) = reply->atom;
    }

    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (randr && randr->present) {
        XcbReply<xcb_randr_query_version_reply_t> version(
            xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 3), nullptr));
        if (version && (version->major_version > 1 || version->minor_version >= 2)) {
            connection->randr = true;
            connection->randrCurrent = version->major_version > 1 || version->minor_version >= 3;
            connection->randrFirstEvent = randr->first_event;
            xcb_randr_select_input(c, connection->root,
                                   XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                                       XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
        }
    }
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Property changes report _NET_ACTIVE_WINDOW. Structure events bring the root's
    // ConfigureNotify, which carries the new screen size.
    xcb_change_window_attributes(c, connection->root, XCB_CW_EVENT_MASK, &mask);
    // Without the flush, these requests would stay in xcb's buffer until some later request or
    // flush.
    xcb_flush(c);
    return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(connection)));
}

X11Desktop::X11Desktop(std::unique_ptr<Connection> connection) : m_connection(std::move(connection)) {
    // The notifier fires only when new bytes are on the socket. Events that xcb has already read
    // are handled by scheduleQueuedEvents.
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection->c), QSocketNotifier::Read, this);
    QObject::connect(m_notifier, &QSocketNotifier::activated, this, &X11Desktop::readEvents);
}

X11Desktop::~X11Desktop() = default;

bool X11Desktop::isConnected() const {
    // Once the server has closed the connection, xcb keeps the error set, so this stays false from
    // then on.
    return !xcb_connection_has_error(m_connection->c);
}

void X11Desktop::watchWindows(const std::vector<quint32>& windows) {
    xcb_connection_t* c = m_connection->c;
    // Structure events tell of destruction, unmapping and size; property events of state and title. The
    // request is unchecked: a window that is gone already answers with an error event, which is ignored.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    bool asked = false;
    for (const quint32 window : windows) {
        // insert's second is false for a window already watched, so repeated ids send nothing. The
        // root and None are skipped; connect selects the root's events itself.
        if (window == XCB_NONE || window == m_connection->root || !m_connection->watched.insert(window).second)
            continue;
        xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
        asked = true;
    }
    // Flushes only when at least one request was made.
    if (asked)
        xcb_flush(c);
}

// Use after any reply wait. xcb_poll_for_queued_event takes only what xcb has already read and
// never reads the socket. m_drainScheduled keeps a burst of queries down to one posted readEvents.
void X11Desktop::scheduleQueuedEvents() {
    xcb_connection_t* c = m_connection->c;
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(c))
        m_connection->queued.emplace_back(event);
    if (!m_connection->queued.empty() && !m_drainScheduled) {
        m_drainScheduled = true;
        QMetaObject::invokeMethod(this, &X11Desktop::readEvents, Qt::QueuedConnection);
    }
}

void X11Desktop::readEvents() {
    // Cleared first, so a slot that runs a query during the emits below can post another drain.
    m_drainScheduled = false;
    xcb_connection_t* c = m_connection->c;
    // Queued events arrived before anything still on the socket, so they go first to keep the
    // order.
    std::vector<XcbReply<xcb_generic_event_t>> events = std::move(m_connection->queued);
    // A moved-from vector has an unspecified state, so clearing it gives the next batch an empty
    // start.
    m_connection->queued.clear();
    while (xcb_generic_event_t* event = xcb_poll_for_event(c))
        events.emplace_back(event);
    if (xcb_connection_has_error(c)) {
        // A closed socket keeps reporting readable, which would call this slot again and again.
        m_notifier->setEnabled(false);
        if (!m_connection->lostLogged) {
            m_connection->lostLogged = true;
            qCWarning(Logger::lifecycle, "The X server closed the connection; desktop changes are no longer seen");
        }
    }

    bool activeChanged = false;
    bool screenChanged = false;
    bool watchedChanged = false;
    std::set<xcb_window_t>& watched = m_connection->watched;
    for (const auto& event : events) {
        // The high bit marks events sent with SendEvent. Masking it lets those events count as
        // their plain type.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_PROPERTY_NOTIFY) {
            auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            // The root is checked first, so an active-window change never counts as a watched
            // change.
            if (property->window == m_connection->root && property->atom == m_connection->activeWindow)
                activeChanged = true;
            // Clients rewrite other properties all the time (user time on every key press): not news.
            else if (watched.count(property->window) &&
                     (property->atom == m_connection->wmState || property->atom == m_connection->wmName))
                watchedChanged = true;
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event.get());
            if (configure->window == m_connection->root) {
                // rootRect is kept current here because activeOutputs reports it when RandR is
                // unavailable.
                m_connection->rootRect = QRect(0, 0, configure->width, configure->height);
                screenChanged = true;
            } else if (watched.count(configure->window)) {
                watchedChanged = true;
            }
        } else if (type == XCB_UNMAP_NOTIFY) {
            auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(event.get());
            // Unmapping does not end the watch. Only destruction removes a window, on the next
            // line.
            watchedChanged |= watched.count(unmap->window) > 0;
        } else if (type == XCB_DESTROY_NOTIFY) {
            auto* destroy = reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get());
            // erase returns 1 only for a watched window, so a destroyed window that was never
            // watched changes nothing.
            watchedChanged |= watched.erase(destroy->window) > 0;
        } else if (m_connection->randr && (type == m_connection->randrFirstEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
                                           type == m_connection->randrFirstEvent + XCB_RANDR_NOTIFY)) {
            // CRTC and output changes arrive as XCB_RANDR_NOTIFY events, and screen size changes
            // as SCREEN_CHANGE_NOTIFY.
            screenChanged = true;
        }
    }
    // One signal of each kind per batch: a mode switch sends several RandR events at once.
    if (activeChanged)
        Q_EMIT activeWindowChanged();
    if (screenChanged)
        Q_EMIT screensChanged();
    if (watchedChanged)
        Q_EMIT watchedWindowChanged();
}

// Makes one round trip for _NET_ACTIVE_WINDOW, then sends four requests about that window before
// waiting on any of their replies.
std::optional<X11ActiveApplication> X11Desktop::activeApplication() {
    Connection& x = *m_connection;
    xcb_connection_t* c = x.c;
    Property active = takeProperty(c, askProperty(c, x.root, x.activeWindow, 1), XCB_ATOM_WINDOW, 32);
    // A value shorter than 4 bytes holds no window id.
    if (active.state != Read::value || active.length() < 4) {
        scheduleQueuedEvents();
        return std::nullopt;
    }
    const xcb_window_t window = active.longs().front();
    if (window == XCB_NONE) {
        scheduleQueuedEvents();
        return std::nullopt;
    }
    auto attributesCookie = xcb_get_window_attributes(c, window);
    auto classCookie = askProperty(c, window, XCB_ATOM_WM_CLASS, maxTextLongs);
    auto pidCookie = askProperty(c, window, x.wmPid, 1);
    auto nameCookie = askProperty(c, window, x.wmName, maxTextLongs);
    XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, attributesCookie, nullptr));
    Property wmClass = takeProperty(c, classCookie, XCB_ATOM_STRING, 8);
    Property pid = takeProperty(c, pidCookie, XCB_ATOM_CARDINAL, 32);
    Property name = takeProperty(c, nameCookie, x.utf8String, 8);
    // Every reply wait is over at this point, so events read meanwhile are handed on before any
    // return.
    scheduleQueuedEvents();
    // A window manager may leave a window named there after it closed or hid without another taking the
    // focus: one that is gone, or no longer shown, is active no more.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;

    X11ActiveApplication application;
    application.window = window;
    if (wmClass.state == Read::value) {
        // Two NUL-terminated Latin-1 strings: instance, then class.
        const QList<QByteArray> parts = wmClass.bytes().split('\0');
        if (parts.size() >= 1)
            application.instanceName = QString::fromLatin1(parts[0]);
        if (parts.size() >= 2)
            application.className = QString::fromLatin1(parts[1]);
    }
    // The pid is taken only from a value holding at least one whole 32-bit number.
    if (pid.state == Read::value && pid.length() >= 4)
        application.pid = pid.longs().front();
    if (name.state == Read::value)
        application.title = QString::fromUtf8(name.bytes());
    return application;
}

// Reads the stacking list in one round trip. It then sends all pid requests, filters the windows
// by pid, and sends six requests per remaining window before it reads their replies in the same
// order.
std::vector<X11ClientWindow> X11Desktop::windowsOfProcess(quint32 pid) {
    Connection& x = *m_connection;
    xcb_connection_t* c = x.c;
    std::vector<X11ClientWindow> result;
    Property stacking =
        takeProperty(c, askProperty(c, x.root, x.clientListStacking, maxListLongs), XCB_ATOM_WINDOW, 32);
    if (stacking.state != Read::value) {
        scheduleQueuedEvents();
        return result;
    }
    // Bottom to top in the property; the caller wants the topmost first.
    std::vector<uint32_t> windows = stacking.longs();
    // A stacking value [A, B, C] becomes [C, B, A]. owned keeps that order.
    std::reverse(windows.begin(), windows.end());

    std::vector<xcb_get_property_cookie_t> pidCookies;
    pidCookies.reserve(windows.size());
    // Sends all pid requests before reading any reply. Reply i belongs to windows[i].
    for (uint32_t window : windows)
        pidCookies.push_back(askProperty(c, window, x.wmPid, 1));
    std::vector<uint32_t> owned;
    for (size_t i = 0; i < windows.size(); ++i) {
        Property windowPid = takeProperty(c, pidCookies[i], XCB_ATOM_CARDINAL, 32);
        if (windowPid.state == Read::value && windowPid.length() >= 4 && windowPid.longs().front() == pid)
            owned.push_back(windows[i]);
    }

    struct Cookies {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t position;
        xcb_get_property_cookie_t state, type, extents;
    };
    std::vector<Cookies> cookies;
    for (uint32_t window : owned)
        cookies.push_back(
            {xcb_get_window_attributes(c, window), xcb_get_geometry(c, window),
             xcb_translate_coordinates(c, window, x.root, 0, 0), askProperty(c, window, x.wmState, maxTextLongs),
             askProperty(c, window, x.windowType, maxTextLongs), askProperty(c, window, x.frameExtents, 4)});
    for (size_t i = 0; i < owned.size(); ++i) {
        XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, cookies[i].attributes, nullptr));
        XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, cookies[i].geometry, nullptr));
        XcbReply<xcb_translate_coordinates_reply_t> position(
            xcb_translate_coordinates_reply(c, cookies[i].position, nullptr));
        Property state = takeProperty(c, cookies[i].state, XCB_ATOM_ATOM, 32);
        Property type = takeProperty(c, cookies[i].type, XCB_ATOM_ATOM, 32);
        Property extents = takeProperty(c, cookies[i].extents, XCB_ATOM_CARDINAL, 32);
        // All six replies are taken before any skip, so no reply is left waiting in xcb.
        if (!attributes || !geometry || !position || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        // Absent state, type or extents have their defaults; a value of the wrong type is another client's
        // fault and makes the window unreadable.
        if (state.state == Read::mistyped || type.state == Read::mistyped || extents.state == Read::mistyped)
            continue;

        X11ClientWindow entry;
        entry.window = owned[i];
        if (state.state == Read::value) {
            for (uint32_t atom : state.longs()) {
                entry.fullscreen |= atom == x.stateFullscreen;
                entry.above |= atom == x.stateAbove;
            }
            // A hidden window is dropped even though fullscreen and above were already set,
            // because the entry is thrown away.
            const std::vector<uint32_t> states = state.longs();
            if (std::find(states.begin(), states.end(), x.stateHidden) != states.end())
                continue;
        }
        // The first type the window lists is the one it prefers.
        if (type.state == Read::value && type.length() >= 4)
            entry.normalType = type.longs().front() == x.typeNormal;
        int left = 0, right = 0, top = 0, bottom = 0;
        if (extents.state == Read::value) {
            // Fewer than four numbers cannot give all four sides, so the window is left out.
            if (extents.length() < 16)
                continue;
            const std::vector<uint32_t> e = extents.longs();
            left = int(e[0]);
            right = int(e[1]);
            top = int(e[2]);
            bottom = int(e[3]);
        }
        // Example: position (100, 50), size 800x600 and extents left 2, right 2, top 30, bottom 2
        // give QRect(98, 20, 804, 632).
        entry.frame = QRect(position->dst_x - left, position->dst_y - top, geometry->width + left + right,
                            geometry->height + top + bottom);
        result.push_back(entry);
    }
    scheduleQueuedEvents();
    return result;
}

// First lists the CRTCs, then asks for all CRTC infos, then for the info of every output on each
// lit CRTC. Each stage is sent in a batch before its replies are read.
std::vector<X11Output> X11Desktop::activeOutputs() {
    Connection& x = *m_connection;
    xcb_connection_t* c = x.c;
    if (!x.randr)
        return {X11Output{QStringLiteral("screen"), x.rootRect}};

    std::vector<X11Output> result;
    std::vector<xcb_randr_crtc_t> crtcs;
    xcb_timestamp_t timestamp = 0;
    // RandR 1.3 can return the current configuration without probing the outputs. 1.2 has only the
    // probing request.
    if (x.randrCurrent) {
        XcbReply<xcb_randr_get_screen_resources_current_reply_t> resources(xcb_randr_get_screen_resources_current_reply(
            c, xcb_randr_get_screen_resources_current(c, x.root), nullptr));
        if (resources) {
            auto* p = xcb_randr_get_screen_resources_current_crtcs(resources.get());
            crtcs.assign(p, p + xcb_randr_get_screen_resources_current_crtcs_length(resources.get()));
            timestamp = resources->config_timestamp;
        }
    } else {
        XcbReply<xcb_randr_get_screen_resources_reply_t> resources(
            xcb_randr_get_screen_resources_reply(c, xcb_randr_get_screen_resources(c, x.root), nullptr));
        if (resources) {
            auto* p = xcb_randr_get_screen_resources_crtcs(resources.get());
            crtcs.assign(p, p + xcb_randr_get_screen_resources_crtcs_length(resources.get()));
            timestamp = resources->config_timestamp;
        }
    }

    std::vector<xcb_randr_get_crtc_info_cookie_t> crtcCookies;
    for (xcb_randr_crtc_t crtc : crtcs)
        crtcCookies.push_back(xcb_randr_get_crtc_info(c, crtc, timestamp));
    std::vector<std::pair<xcb_randr_get_output_info_cookie_t, QRect>> outputCookies;
    for (auto cookie : crtcCookies) {
        XcbReply<xcb_randr_get_crtc_info_reply_t> info(xcb_randr_get_crtc_info_reply(c, cookie, nullptr));
        // A CRTC with no mode or a zero size is not lit and adds no outputs.
        if (!info || info->mode == XCB_NONE || info->width == 0 || info->height == 0)
            continue;
        const QRect rect(info->x, info->y, info->width, info->height);
        // One CRTC driving two outputs is a mirror too: each output counts on its own.
        const xcb_randr_output_t* outputs = xcb_randr_get_crtc_info_outputs(info.get());
        // Each output of a CRTC gets the CRTC's rectangle. A CRTC that drives two outputs
        // therefore yields two equal geometries, which hasMirroredOutputs reports.
        for (int i = 0; i < xcb_randr_get_crtc_info_outputs_length(info.get()); ++i)
            outputCookies.emplace_back(xcb_randr_get_output_info(c, outputs[i], timestamp), rect);
    }
    for (const auto& [cookie, rect] : outputCookies) {
        XcbReply<xcb_randr_get_output_info_reply_t> info(xcb_randr_get_output_info_reply(c, cookie, nullptr));
        QString name;
        // An output whose info did not come back is still listed, with an empty name.
        if (info)
            name = QString::fromUtf8(reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
                                     xcb_randr_get_output_info_name_length(info.get()));
        result.push_back(X11Output{name, rect});
    }
    scheduleQueuedEvents();
    return result;
}

} // namespace Nerlo

#include "moc_X11Desktop.cpp"
