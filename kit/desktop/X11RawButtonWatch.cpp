/*
 * Watches mouse button presses and releases through a second XCB connection to the display, used
 * only when the server has XInput 2.1 or later. When watching is on, raw press and release events
 * are selected on the root window. The connection's socket feeds a QSocketNotifier that calls
 * readEvents, and readPending runs the same read. readEvents drains every buffered event, queues
 * the non-wheel presses and releases, then emits pressed or released for each one in order, but
 * only while watching. setWatching reselects only when the value changes.
 */
#include "X11RawButtonWatch.h"

#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace QuendrelKit {

// Owns the XCB connection. Its destructor also disconnects the errored connection left behind when
// connect returns null early.
struct X11RawButtonWatch::Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_NONE;
    uint8_t xinputOpcode = 0;

    ~Connection() {
        if (c)
            xcb_disconnect(c);
    }

    void select(bool on) {
        // The XI event mask is a header followed by mask_len 32-bit words. One word holds both raw
        // button bits, and selecting 0 turns them off again.
        struct {
            xcb_input_event_mask_t head;
            uint32_t mask;
        } mask{};
        mask.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
        mask.head.mask_len = 1;
        mask.mask = on ? XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE : 0;
        xcb_input_xi_select_events(c, root, 1, &mask.head);
        xcb_flush(c);
    }
};

std::unique_ptr<X11RawButtonWatch> X11RawButtonWatch::connect(const QByteArray& displayName) {
    auto connection = std::make_unique<Connection>();
    int screenNumber = 0;
    // An empty name passes null, so xcb picks the default display; screenNumber receives that
    // display's default screen.
    connection->c = xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber);
    if (xcb_connection_has_error(connection->c))
        return nullptr;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection->c));
    // Steps the roots iterator to the default screen; for example, screenNumber 1 skips one root.
    // If rem runs out first, there is no root to watch.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return nullptr;
    connection->root = screens.data->root;

    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection->c, &xcb_input_id);
    if (!extension || !extension->present)
        return nullptr;
    // The extension's major opcode is how readEvents recognises XInput's generic events among
    // those of other extensions.
    connection->xinputOpcode = extension->major_opcode;
    // Raw events reach clients other than a grabbing one from XInput 2.1 on.
    auto* version =
        xcb_input_xi_query_version_reply(connection->c, xcb_input_xi_query_version(connection->c, 2, 2), nullptr);
    // The server answers with the version it supports up to the one asked for. A null reply counts
    // as too old.
    const bool recent =
        version && (version->major_version > 2 || (version->major_version == 2 && version->minor_version >= 1));
    std::free(version);
    if (!recent)
        return nullptr;
    return std::unique_ptr<X11RawButtonWatch>(new X11RawButtonWatch(std::move(connection)));
}

X11RawButtonWatch::X11RawButtonWatch(std::unique_ptr<Connection> connection) : m_connection(std::move(connection)) {
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection->c), QSocketNotifier::Read, this);
    QObject::connect(m_notifier, &QSocketNotifier::activated, this, &X11RawButtonWatch::readEvents);
}

X11RawButtonWatch::~X11RawButtonWatch() = default;

void X11RawButtonWatch::setWatching(bool watching) {
    if (watching == m_watching)
        return;
    m_watching = watching;
    m_connection->select(watching);
}

void X11RawButtonWatch::readEvents() {
    // xcb_poll_for_event never blocks. Events xcb has already read into its buffer would not wake
    // the notifier again, so all of them are taken now.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection->c)) {
        // Masking the top bit, which marks events sent by another client, lets those events match
        // too.
        if ((event->response_type & 0x7f) == XCB_GE_GENERIC) {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            const bool press = generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS;
            if (generic->extension == m_connection->xinputOpcode &&
                (press || generic->event_type == XCB_INPUT_RAW_BUTTON_RELEASE)) {
                // Press and release share one layout. Buttons 4 to 7 are the wheel's steps.
                const auto* raw = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event);
                if (raw->detail < 4 || raw->detail > 7)
                    m_unreported.push_back(press);
            }
        }
        std::free(event);
    }
    // A broken connection leaves its socket readable forever; disabling the notifier stops
    // readEvents from being called again and again.
    if (xcb_connection_has_error(m_connection->c))
        m_notifier->setEnabled(false);
    // Each press is told on its own, as the owner counts them. A receiver that asks for the pending ones
    // while one is being told gets them after it, in order.
    if (m_reporting)
        return;
    const QScopedValueRollback reporting(m_reporting, true);
    // Each entry is popped before its signal goes out. A slot that calls readPending only appends
    // to the queue, and this loop then tells those entries after the current one.
    while (!m_unreported.empty()) {
        const bool press = m_unreported.front();
        m_unreported.pop_front();
        // What comes in after watching stopped is nothing the popover cares about.
        if (!m_watching)
            continue;
        if (press)
            Q_EMIT pressed();
        else
            Q_EMIT released();
    }
}

} // namespace QuendrelKit

#include "moc_X11RawButtonWatch.cpp"
