/*
 * Drives the test's X server from a connection of its own: Connection wraps the xcb handle and
 * root window with helpers for interning atoms, reading properties, sending client messages to the
 * root and waiting on a condition, and each X11TestWindows method builds on them. The constructor
 * comes first: it selects property changes on the root, waits for _NET_CLIENT_LIST, then for a
 * probe window to be framed, and sets m_ready from that. Requests that change state are flushed at
 * once; the waits drain events and re-read properties until their condition holds or the time runs
 * out. The RandR methods work on the first CRTC or output.
 */
#include "X11TestWindows.h"

#include "Patience.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <vector>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace Nerlo::Testing {

// Connection holds the state shared by every method: the handle, the root of the DISPLAY screen,
// and one saved CRTC setup.
struct X11TestWindows::Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_NONE;
    // The first CRTC as setFirstOutputEnabled(false) found it, replayed when it is enabled again;
    // until such a disable records it, the mode is XCB_NONE and there are no outputs.
    struct {
        xcb_randr_crtc_t crtc = XCB_NONE;
        int16_t x = 0, y = 0;
        xcb_randr_mode_t mode = XCB_NONE;
        uint16_t rotation = XCB_RANDR_ROTATION_ROTATE_0;
        std::vector<uint32_t> outputs;
    } savedCrtc;

    ~Connection() {
        if (c)
            xcb_disconnect(c);
    }

    // only_if_exists is 0, so the atom is created when missing; XCB_NONE comes only when there is
    // no reply.
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return result;
    }

    // Asks for up to 1024 units of 4 bytes of any type; a missing property, or one not of format
    // 32, gives an empty vector.
    std::vector<uint32_t> longs(xcb_window_t window, const char* name) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom(name), XCB_ATOM_ANY, 0, 1024), nullptr);
        std::vector<uint32_t> result;
        if (reply && reply->format == 32) {
            auto* p = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            // The value length is in bytes, hence the division by 4.
            result.assign(p, p + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return result;
    }

    // A length of 0 fetches only the type, which is XCB_NONE when the property is not set.
    bool has(xcb_window_t window, const char* name) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom(name), XCB_ATOM_ANY, 0, 0), nullptr);
        const bool result = reply && reply->type != XCB_NONE;
        std::free(reply);
        return result;
    }

    // Sent to the root with the substructure masks, as EWMH has clients ask the window manager;
    // data fills data32 from the front and the rest stays 0.
    void clientMessage(xcb_window_t window, const char* type, std::initializer_list<uint32_t> data) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom(type);
        int i = 0;
        for (uint32_t value : data)
            event.data.data32[i++] = value;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(c);
    }

    // Reads events until `done` holds or the time runs out; the window manager answers through property changes.
    template <typename Done> bool waitFor(Done done, int timeoutMs = Testing::patience) {
        // Returns true as soon as done holds, false only once the deadline has passed with done
        // still false.
        QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            // Events are only drained, never read: done re-reads the properties itself.
            while (xcb_generic_event_t* event = xcb_poll_for_event(c))
                std::free(event);
            if (done())
                return true;
            // The poll sleeps at most 100 ms, so done is checked again even if no event comes.
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            ::poll(&fd, 1, int(std::clamp<qint64>(deadline.remainingTime(), 0, 100)));
        }
        return true;
    }
};

X11TestWindows::X11TestWindows() : m_x(std::make_unique<Connection>()) {
    int screenNumber = 0;
    m_x->c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_x->c))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_x->c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    // m_x->root is the window every wait and client message goes through.
    m_x->root = screens.data->root;
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Property changes on the root wake waitFor when the window manager writes _NET_CLIENT_LIST
    // and the other root properties.
    xcb_change_window_attributes(m_x->c, m_x->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_x->c);
    // openbox announces itself early in its start; _NET_CLIENT_LIST comes once it manages windows.
    m_ready = m_x->waitFor([this] { return m_x->has(m_x->root, "_NET_CLIENT_LIST"); });
    // openbox drops map requests that reach it while it is still starting, and says nothing when it is
    // done: a probe window, mapped again until openbox frames it, shows that it now manages windows.
    if (m_ready) {
        // A plain window with pid 1 and the default geometry from Spec.
        const quint32 probe = open({"probe", "NerloProbe", 1, QStringLiteral("probe")});
        m_ready = false;
        const QDeadlineTimer deadline(Testing::patience);
        while (!m_ready && !deadline.hasExpired()) {
            // Each try waits 500 ms for the four frame extents; without them the window is mapped
            // again, until the patience deadline ends the loop.
            m_ready = m_x->waitFor([&] { return m_x->longs(probe, "_NET_FRAME_EXTENTS").size() == 4; }, 500);
            if (!m_ready) {
                xcb_map_window(m_x->c, probe);
                xcb_flush(m_x->c);
            }
        }
        // The probe goes whether or not it was framed; m_ready keeps the result.
        close(probe);
    }
}

X11TestWindows::~X11TestWindows() = default;

quint32 X11TestWindows::open(const Spec& spec) {
    xcb_connection_t* c = m_x->c;
    const xcb_window_t window = xcb_generate_id(c);
    // The window's own property and structure events wake waits that read its properties.
    const uint32_t values[] = {XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, m_x->root, int16_t(spec.geometry.x()),
                      int16_t(spec.geometry.y()), uint16_t(spec.geometry.width()), uint16_t(spec.geometry.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, values);
    // WM_CLASS is the instance, then the class, each ending in NUL: "probe" and "NerloProbe" give
    // 17 bytes.
    QByteArray wmClass = spec.instanceName + '\0' + spec.className + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        uint32_t(wmClass.size()), wmClass.constData());
    // A pid of 1234 is then written as the text "1234", format 8.
    if (spec.mistypedPid) {
        const QByteArray text = QByteArray::number(spec.pid);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, m_x->atom("_NET_WM_PID"), XCB_ATOM_STRING, 8,
                            uint32_t(text.size()), text.constData());
    } else {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, m_x->atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
                            &spec.pid);
    }
    const QByteArray title = spec.title.toUtf8();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, m_x->atom("_NET_WM_NAME"), m_x->atom("UTF8_STRING"), 8,
                        uint32_t(title.size()), title.constData());
    // Type and strut are set before mapping, so the window manager finds the dock with its strut
    // when it takes the window on.
    if (spec.strut) {
        const xcb_atom_t dock = m_x->atom("_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, m_x->atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                            &dock);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, m_x->atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32,
                            12, spec.strut->data());
    }
    // Set before mapping, so it is the window's initial state rather than a request.
    if (spec.fullscreen) {
        const xcb_atom_t fullscreen = m_x->atom("_NET_WM_STATE_FULLSCREEN");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, m_x->atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1,
                            &fullscreen);
    }
    xcb_map_window(c, window);
    xcb_flush(c);
    // The id comes back at once; the window is not yet managed, which waitUntilManaged waits for.
    return window;
}

void X11TestWindows::close(quint32 window) {
    xcb_destroy_window(m_x->c, window);
    xcb_flush(m_x->c);
}

void X11TestWindows::withdraw(quint32 window) {
    xcb_unmap_window(m_x->c, window);
    // The synthetic UnmapNotify tells a window manager that may have reparented it.
    xcb_unmap_notify_event_t event{};
    // The event's window is the root, so the window manager, which listens on the root's
    // substructure, receives it.
    event.response_type = XCB_UNMAP_NOTIFY;
    event.event = m_x->root;
    event.window = window;
    xcb_send_event(m_x->c, 0, m_x->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(m_x->c);
}

// The data are the source, the time (CurrentTime) and 0 for the requester's own active window.
void X11TestWindows::activate(quint32 window) {
    // Source 2: a pager, which window managers obey without focus-stealing checks.
    m_x->clientMessage(window, "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME, 0});
}

// Writes the property directly, without asking the window manager; 0 stands for None.
void X11TestWindows::writeActiveWindow(quint32 window) {
    const uint32_t value = window;
    xcb_change_property(m_x->c, XCB_PROP_MODE_REPLACE, m_x->root, m_x->atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32,
                        1, &value);
    xcb_flush(m_x->c);
}

void X11TestWindows::setState(quint32 window, const char* stateAtom, bool on) {
    // Action 1 adds and 0 removes; no second atom; source 2, as a pager.
    m_x->clientMessage(window, "_NET_WM_STATE", {on ? 1u : 0u, m_x->atom(stateAtom), 0, 2});
}

void X11TestWindows::iconify(quint32 window) {
    // The ICCCM request for iconifying; 3 is its IconicState.
    m_x->clientMessage(window, "WM_CHANGE_STATE", {3 /* IconicState */});
}

bool X11TestWindows::waitUntilManaged(quint32 window) {
    // Managed means both listed in the stacking order and carrying all four frame extents.
    return m_x->waitFor([&] {
        const auto stacking = m_x->longs(m_x->root, "_NET_CLIENT_LIST_STACKING");
        return std::find(stacking.begin(), stacking.end(), window) != stacking.end() &&
               m_x->longs(window, "_NET_FRAME_EXTENTS").size() == 4;
    });
}

bool X11TestWindows::waitForState(quint32 window, const char* stateAtom, bool on) {
    const xcb_atom_t atom = m_x->atom(stateAtom);
    // Holds when the atom's presence matches `on`, so waiting for removal returns at once if the
    // atom is absent.
    return m_x->waitFor([&] {
        const auto states = m_x->longs(window, "_NET_WM_STATE");
        return (std::find(states.begin(), states.end(), atom) != states.end()) == on;
    });
}

quint32 X11TestWindows::activeWindow() {
    const auto active = m_x->longs(m_x->root, "_NET_ACTIVE_WINDOW");
    // 0 when the root has no such property.
    return active.empty() ? 0 : active.front();
}

bool X11TestWindows::setFirstOutputEnabled(bool enabled) {
    xcb_connection_t* c = m_x->c;
    // Announces RandR 1.3 before the CRTC requests; the reply is not used.
    std::free(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 3), nullptr));
    xcb_randr_get_screen_resources_current_reply_t* resources =
        xcb_randr_get_screen_resources_current_reply(c, xcb_randr_get_screen_resources_current(c, m_x->root), nullptr);
    if (!resources || xcb_randr_get_screen_resources_current_crtcs_length(resources) < 1) {
        std::free(resources);
        return false;
    }
    // Only the first CRTC of the current resources is touched.
    const xcb_randr_crtc_t crtc = xcb_randr_get_screen_resources_current_crtcs(resources)[0];
    // The configuration timestamp goes with both the info and the set request; the server refuses
    // a set made against an older configuration.
    const xcb_timestamp_t configTimestamp = resources->config_timestamp;
    std::free(resources);
    xcb_randr_get_crtc_info_reply_t* info =
        xcb_randr_get_crtc_info_reply(c, xcb_randr_get_crtc_info(c, crtc, configTimestamp), nullptr);
    if (!info)
        return false;
    // Only a disable of a CRTC that has a mode records it, so disabling twice keeps the first
    // record.
    if (!enabled && info->mode != XCB_NONE) {
        const xcb_randr_output_t* outputs = xcb_randr_get_crtc_info_outputs(info);
        m_x->savedCrtc = {
            crtc,           info->x,
            info->y,        info->mode,
            info->rotation, std::vector<uint32_t>(outputs, outputs + xcb_randr_get_crtc_info_outputs_length(info))};
    }
    std::free(info);
    const auto& saved = m_x->savedCrtc;
    // Enabling replays the record; disabling sets mode None with no outputs at 0,0.
    xcb_randr_set_crtc_config_reply_t* reply = xcb_randr_set_crtc_config_reply(
        c,
        enabled ? xcb_randr_set_crtc_config(c, crtc, XCB_CURRENT_TIME, configTimestamp, saved.x, saved.y, saved.mode,
                                            saved.rotation, uint32_t(saved.outputs.size()), saved.outputs.data())
                : xcb_randr_set_crtc_config(c, crtc, XCB_CURRENT_TIME, configTimestamp, 0, 0, XCB_NONE,
                                            XCB_RANDR_ROTATION_ROTATE_0, 0, nullptr),
        nullptr);
    // Success only when the server reports XCB_RANDR_SET_CONFIG_SUCCESS.
    const bool ok = reply && reply->status == XCB_RANDR_SET_CONFIG_SUCCESS;
    std::free(reply);
    return ok;
}

bool X11TestWindows::splitScreen(const QList<QRect>& monitors) {
    xcb_connection_t* c = m_x->c;
    // RandR 1.5 is needed for monitors.
    std::free(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
    xcb_randr_get_screen_resources_current_reply_t* resources =
        xcb_randr_get_screen_resources_current_reply(c, xcb_randr_get_screen_resources_current(c, m_x->root), nullptr);
    if (!resources || xcb_randr_get_screen_resources_current_outputs_length(resources) < 1) {
        std::free(resources);
        return false;
    }
    // The first output carries the primary monitor.
    const xcb_randr_output_t output = xcb_randr_get_screen_resources_current_outputs(resources)[0];
    const xcb_timestamp_t timestamp = resources->config_timestamp;
    std::free(resources);
    xcb_randr_get_output_info_reply_t* info =
        xcb_randr_get_output_info_reply(c, xcb_randr_get_output_info(c, output, timestamp), nullptr);
    if (!info)
        return false;
    const QByteArray outputName(reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info)),
                                xcb_randr_get_output_info_name_length(info));
    std::free(info);
    xcb_randr_get_monitors_reply_t* old =
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, m_x->root, 0), nullptr);
    if (!old)
        return false;
    // Every monitor there before is deleted.
    for (auto it = xcb_randr_get_monitors_monitors_iterator(old); it.rem; xcb_randr_monitor_info_next(&it))
        xcb_randr_delete_monitor(c, m_x->root, it.data->name);
    std::free(old);
    // The round trip makes the server handle the deletes before xrandr's own connection adds
    // monitors.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // xcb's own SetMonitor request is sent with a length the server refuses: xrandr sends it whole.
    for (qsizetype i = 0; i < monitors.size(); ++i) {
        const QRect& m = monitors.at(i);
        // The millimetre sizes are pixels × 254 / 960 in whole numbers: monitor A of 1280 × 800 at
        // 0,0 gives "--setmonitor *NERLO-A 1280/338x800/211+0+0" and the output's name, while
        // later monitors drop the "*" and name "none".
        const QByteArray command = QStringLiteral("xrandr --setmonitor %1NERLO-%2 %3/%4x%5/%6+%7+%8 %9")
                                       .arg(i == 0 ? QStringLiteral("*") : QString())
                                       .arg(QLatin1Char(char('A' + i)))
                                       .arg(m.width())
                                       .arg(m.width() * 254 / 960)
                                       .arg(m.height())
                                       .arg(m.height() * 254 / 960)
                                       .arg(m.x())
                                       .arg(m.y())
                                       .arg(i == 0 ? QString::fromUtf8(outputName) : QStringLiteral("none"))
                                       .toUtf8() +
                                   " >/dev/null";
        // A failing xrandr ends the split there; the monitors added so far stay and the old ones
        // stay deleted.
        if (std::system(command.constData()) != 0)
            return false;
    }
    return true;
}

// Replaces all 12 values in one write.
void X11TestWindows::setStrut(quint32 window, const std::array<quint32, 12>& strut) {
    xcb_change_property(m_x->c, XCB_PROP_MODE_REPLACE, window, m_x->atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL,
                        32, 12, strut.data());
    xcb_flush(m_x->c);
}

bool X11TestWindows::waitUntilListed(quint32 window, bool listed) {
    // Holds when the window's presence in _NET_CLIENT_LIST matches `listed`.
    return m_x->waitFor([&] {
        const auto clients = m_x->longs(m_x->root, "_NET_CLIENT_LIST");
        return (std::find(clients.begin(), clients.end(), window) != clients.end()) == listed;
    });
}

// Sends whatever requests are still buffered.
void X11TestWindows::flush() {
    xcb_flush(m_x->c);
}

} // namespace Nerlo::Testing
