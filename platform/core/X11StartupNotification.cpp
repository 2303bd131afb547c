#include "X11StartupNotification.h"

#include "Logging.h"
#include "XcbAtom.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace Nerlo::X11StartupNotification {

namespace {

// A message goes out as client messages of 20 bytes each, the first of one type, the rest of another.
constexpr std::size_t chunkSize = 20;

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

} // namespace

QByteArray removeMessage(const QString& startupId) {
    if (startupId.isEmpty())
        return {};
    QByteArray message = "remove: ID=";
    for (const char c : startupId.toUtf8()) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return {};
        if (c == ' ' || c == '"' || c == '\\')
            message += '\\';
        message += c;
    }
    return message;
}

bool complete(const QString& startupId, const QByteArray& displayName) {
    const QByteArray message = removeMessage(startupId);
    if (message.isEmpty()) {
        qCWarning(Logger::lifecycle, "A start's id cannot be sent back to its launcher");
        return false;
    }
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(
        xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c)) {
        qCWarning(Logger::lifecycle, "No X server answers; a launcher's feedback is left to time out");
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return false;
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t begin = internXcbAtom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = internXcbAtom(c, "_NET_STARTUP_INFO");
    if (begin == XCB_NONE || more == XCB_NONE)
        return false;

    // The messages name a window of the sender's: an input-only one, off screen and never managed, made for
    // them and gone with them.
    const xcb_window_t sender = xcb_generate_id(c);
    const uint32_t overrideRedirect = 1;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, sender, root, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    // The terminating NUL is part of the message: it tells the receiver the message is complete.
    const std::size_t length = std::size_t(message.size()) + 1;
    for (std::size_t at = 0; at < length; at += chunkSize) {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = sender;
        event.type = at == 0 ? begin : more;
        std::memcpy(event.data.data8, message.constData() + at, std::min(chunkSize, length - at));
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
    }
    xcb_destroy_window(c, sender);
    // A round trip, so the messages have reached the server before the connection goes.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    qCDebug(Logger::lifecycle, "Ended the launch feedback of start %s", qUtf8Printable(Logger::escaped(startupId)));
    return !xcb_connection_has_error(c);
}

} // namespace Nerlo::X11StartupNotification
