/*
 * Opens a connection of its own to DISPLAY, selects property changes on its screen's root window,
 * and rebuilds the startup-notification client messages that reach it there. A message arrives in
 * pieces of up to 20 bytes: a _NET_STARTUP_INFO_BEGIN piece starts it, _NET_STARTUP_INFO pieces
 * carry it on, and the first piece shorter than 20 bytes ends it. Pieces gather per sending window
 * in Connection::partial, so two senders at once stay apart. next pumps events until a message is
 * whole or its deadline passes.
 */
#include "X11StartupMessages.h"

#include "platform/core/XcbAtom.h"

#include <QDeadlineTimer>
#include <QHash>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <xcb/xcb.h>

namespace Nerlo::Testing {

// The xcb handle and the two message atoms, which stay XCB_NONE until interned, so a failed start
// leaves isListening false.
struct X11StartupMessages::Connection {
    xcb_connection_t* c = nullptr;
    xcb_atom_t begin = XCB_NONE;
    xcb_atom_t more = XCB_NONE;
    // The message each sending window has begun and not yet ended.
    QHash<xcb_window_t, QByteArray> partial;

    ~Connection() {
        if (c)
            xcb_disconnect(c);
    }
};

X11StartupMessages::X11StartupMessages() : m_x(std::make_unique<Connection>()) {
    int screenNumber = 0;
    m_x->c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_x->c))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_x->c));
    // Walks to the screen DISPLAY names, stopping if the iterator runs out first.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return;
    m_x->begin = internXcbAtom(m_x->c, "_NET_STARTUP_INFO_BEGIN");
    m_x->more = internXcbAtom(m_x->c, "_NET_STARTUP_INFO");
    // The messages go to the clients that watch the root window's properties.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_void_cookie_t selected =
        xcb_change_window_attributes_checked(m_x->c, screens.data->root, XCB_CW_EVENT_MASK, &mask);
    // Checking the request makes it reach the server before construction returns; any error is
    // dropped.
    std::free(xcb_request_check(m_x->c, selected));
}

X11StartupMessages::~X11StartupMessages() = default;

bool X11StartupMessages::isListening() const {
    return !xcb_connection_has_error(m_x->c) && m_x->begin != XCB_NONE && m_x->more != XCB_NONE;
}

std::optional<QByteArray> X11StartupMessages::next(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (isListening()) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_x->c)) {
            std::optional<QByteArray> whole;
            // Masking drops the high bit X sets on events sent with SendEvent, as these messages
            // are.
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (message->format == 8 && (message->type == m_x->begin || message->type == m_x->more)) {
                    // operator[] makes an empty entry for a window's first piece.
                    QByteArray& text = m_x->partial[message->window];
                    if (message->type == m_x->begin)
                        text.clear();
                    const char* data = reinterpret_cast<const char*>(message->data.data8);
                    // data8 carries no terminator when full, so strnlen stops at 20: a 45-byte
                    // message comes as 20, 20 and 5 bytes, and the third ends it.
                    const auto length = qsizetype(strnlen(data, 20));
                    text.append(data, length);
                    if (length < 20)
                        whole = m_x->partial.take(message->window);
                }
            }
            std::free(event);
            if (whole)
                return whole;
        }
        if (deadline.hasExpired())
            break;
        pollfd socket{xcb_get_file_descriptor(m_x->c), POLLIN, 0};
        // Sleeps on the socket until more data comes or the deadline passes.
        poll(&socket, 1, int(deadline.remainingTime()));
    }
    return std::nullopt;
}

} // namespace Nerlo::Testing
