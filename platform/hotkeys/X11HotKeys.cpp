#include "X11HotKeys.h"

#include "platform/core/Logging.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace Nerlo {

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

constexpr quint32 numLockKeysym = 0xff7f; // XK_Num_Lock
constexpr quint16 capsLockMask = XCB_MOD_MASK_LOCK;
// The XKB events Qt's connection receives instead of the core MappingNotify.
constexpr quint8 xkbNewKeyboardNotify = 0;
constexpr quint8 xkbMapNotify = 1;

} // namespace

X11HotKeys::X11HotKeys(QObject* parent) : QObject(parent) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    m_connection = x11->connection();
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    // Qt opens the default screen; its root window is where combinations are grabbed.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    m_root = screens.data->root;
    m_symbols = xcb_key_symbols_alloc(m_connection);

    Reply<xcb_query_extension_reply_t> xkb(
        xcb_query_extension_reply(m_connection, xcb_query_extension(m_connection, 9, "XKEYBOARD"), nullptr));
    if (xkb && xkb->present)
        m_xkbFirstEvent = xkb->first_event;
    refreshMapping();
    qGuiApp->installNativeEventFilter(this);
}

X11HotKeys::~X11HotKeys() {
    if (!m_connection)
        return;
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
    for (Grab& grab : m_grabs)
        ungrabKeycodes(grab);
    xcb_flush(m_connection);
    xcb_key_symbols_free(m_symbols);
}

quint16 X11HotKeys::lockMask(int variant) const {
    return quint16((variant & 1 ? m_numLockMask : 0) | (variant & 2 ? capsLockMask : 0));
}

int X11HotKeys::grab(quint32 keysym, quint16 modifiers, QString* error) {
    if (!m_connection) {
        if (error)
            *error = QStringLiteral("no X11 connection");
        return -1;
    }
    Grab grab;
    grab.keysym = keysym;
    grab.modifiers = modifiers;
    if (!grabKeycodes(grab, error))
        return -1;
    grab.id = m_nextId++;
    m_grabs.append(grab);
    return grab.id;
}

bool X11HotKeys::grabKeycodes(Grab& grab, QString* error) {
    std::unique_ptr<xcb_keycode_t, FreeDeleter> codes(xcb_key_symbols_get_keycode(m_symbols, grab.keysym));
    QList<quint8> keycodes;
    for (xcb_keycode_t* code = codes.get(); code && *code != XCB_NO_SYMBOL; ++code)
        if (!keycodes.contains(*code))
            keycodes.append(*code);
    if (keycodes.isEmpty()) {
        if (error)
            *error = QStringLiteral("the key is not on the keyboard");
        return false;
    }
    // Each reply checked at once: a combination another client holds fails with BadAccess here, not later.
    QList<xcb_void_cookie_t> cookies;
    QList<QPair<quint8, quint16>> requested;
    for (quint8 keycode : keycodes) {
        for (int variant = 0; variant < 4; ++variant) {
            const quint16 mask = grab.modifiers | lockMask(variant);
            if (variant == 1 && !m_numLockMask)
                continue;
            if (variant == 3 && !m_numLockMask)
                continue;
            cookies.append(
                xcb_grab_key_checked(m_connection, 0, m_root, mask, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            requested.append({keycode, mask});
        }
    }
    bool failed = false;
    for (int i = 0; i < cookies.size(); ++i) {
        Reply<xcb_generic_error_t> failure(xcb_request_check(m_connection, cookies[i]));
        if (failure) {
            failed = true;
            if (error)
                *error = failure->error_code == XCB_ACCESS ? QStringLiteral("another program holds it")
                                                           : QStringLiteral("X error %1").arg(failure->error_code);
        }
    }
    if (failed) {
        // Only what this call grabbed is released; ungrabbing what failed touches nothing of the other client.
        for (int i = 0; i < requested.size(); ++i)
            xcb_ungrab_key(m_connection, requested[i].first, m_root, requested[i].second);
        xcb_flush(m_connection);
        return false;
    }
    grab.keycodes = keycodes;
    return true;
}

void X11HotKeys::ungrabKeycodes(Grab& grab) {
    for (quint8 keycode : std::as_const(grab.keycodes))
        for (int variant = 0; variant < 4; ++variant)
            xcb_ungrab_key(m_connection, keycode, m_root, grab.modifiers | lockMask(variant));
    grab.keycodes.clear();
    grab.held = false;
}

void X11HotKeys::refreshMapping() {
    m_numLockMask = 0;
    std::unique_ptr<xcb_keycode_t, FreeDeleter> numLock(xcb_key_symbols_get_keycode(m_symbols, numLockKeysym));
    Reply<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    if (!numLock || !mapping)
        return;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int i = 0; i < perModifier; ++i)
            for (xcb_keycode_t* code = numLock.get(); *code != XCB_NO_SYMBOL; ++code)
                if (keycodes[modifier * perModifier + i] == *code)
                    m_numLockMask = quint16(1 << modifier);
}

bool X11HotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || m_grabs.isEmpty())
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const quint8 type = event->response_type & 0x7f;

    const bool mappingChanged =
        type == XCB_MAPPING_NOTIFY || (m_xkbFirstEvent && type == m_xkbFirstEvent &&
                                       (event->pad0 == xkbNewKeyboardNotify || event->pad0 == xkbMapNotify));
    if (mappingChanged) {
        // The letters may sit on other keys now: grab them again where they are.
        if (type == XCB_MAPPING_NOTIFY)
            xcb_refresh_keyboard_mapping(m_symbols, reinterpret_cast<xcb_mapping_notify_event_t*>(event));
        else {
            xcb_key_symbols_free(m_symbols);
            m_symbols = xcb_key_symbols_alloc(m_connection);
        }
        for (Grab& grab : m_grabs)
            ungrabKeycodes(grab);
        refreshMapping();
        for (Grab& grab : m_grabs) {
            QString error;
            if (!grabKeycodes(grab, &error))
                qCWarning(Logger::lifecycle, "A hot key could not be grabbed again after a keyboard change: %s",
                          qPrintable(error));
        }
        return false;
    }

    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    if (key->root != m_root)
        return false;
    const quint16 state = key->state & ~(m_numLockMask | capsLockMask) & 0xff;
    for (Grab& grab : m_grabs) {
        if (!grab.keycodes.contains(key->detail))
            continue;
        if (type == XCB_KEY_RELEASE) {
            // Without detectable auto-repeat the server sends a release before every repeated press, with
            // the same time stamp; the press that follows tells the two apart.
            grab.held = false;
            grab.released = true;
            grab.releasedAt = key->time;
            return false;
        }
        if (state != grab.modifiers)
            continue;
        const bool repeat = grab.held || (grab.released && grab.releasedAt == key->time);
        grab.held = true;
        grab.released = false;
        if (!repeat)
            Q_EMIT activated(grab.id);
        return true;
    }
    return false;
}

} // namespace Nerlo
