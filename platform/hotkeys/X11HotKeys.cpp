#include "X11HotKeys.h"

#include "platform/core/Logging.h"
#include "platform/core/XcbReply.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace Nerlo {

namespace {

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

    XcbReply<xcb_query_extension_reply_t> xkb(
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
    for (const Grab& grab : std::as_const(m_grabs))
        ungrabKeys(grab.grabbed);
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
    grab.keycodes = keycodesOf(keysym);
    if (grab.keycodes.isEmpty()) {
        if (error)
            *error = QStringLiteral("the key is not on the keyboard");
        return -1;
    }
    grab.grabbed = keyGrabsOf(grab.keycodes, modifiers);
    if (!grabKeys(grab.grabbed, error))
        return -1;
    grab.id = m_nextId++;
    m_grabs.append(grab);
    return grab.id;
}

QList<quint8> X11HotKeys::keycodesOf(quint32 keysym) const {
    XcbReply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(m_symbols, keysym));
    QList<quint8> keycodes;
    for (xcb_keycode_t* code = codes.get(); code && *code != XCB_NO_SYMBOL; ++code)
        if (!keycodes.contains(*code))
            keycodes.append(*code);
    return keycodes;
}

QList<X11HotKeys::KeyGrab> X11HotKeys::keyGrabsOf(const QList<quint8>& keycodes, quint16 modifiers) const {
    QList<KeyGrab> keys;
    for (quint8 keycode : keycodes)
        for (int variant = 0; variant < 4; ++variant) {
            // Without a NumLock modifier its variants would be the others again.
            if ((variant & 1) && !m_numLockMask)
                continue;
            keys.append({keycode, quint16(modifiers | lockMask(variant))});
        }
    return keys;
}

bool X11HotKeys::grabKeys(const QList<KeyGrab>& keys, QString* error) {
    // Each reply checked at once: a combination another client holds fails with BadAccess here, not later.
    QList<xcb_void_cookie_t> cookies;
    for (const KeyGrab& key : keys)
        cookies.append(xcb_grab_key_checked(m_connection, 0, m_root, key.second, key.first, XCB_GRAB_MODE_ASYNC,
                                            XCB_GRAB_MODE_ASYNC));
    bool failed = false;
    for (const xcb_void_cookie_t& cookie : std::as_const(cookies)) {
        XcbReply<xcb_generic_error_t> failure(xcb_request_check(m_connection, cookie));
        if (failure) {
            failed = true;
            if (error)
                *error = failure->error_code == XCB_ACCESS ? QStringLiteral("another program holds it")
                                                           : QStringLiteral("X error %1").arg(failure->error_code);
        }
    }
    if (failed) {
        // Only what this call grabbed is released; ungrabbing what failed touches nothing of the other client.
        ungrabKeys(keys);
        xcb_flush(m_connection);
        return false;
    }
    return true;
}

void X11HotKeys::ungrabKeys(const QList<KeyGrab>& keys) {
    for (const KeyGrab& key : keys)
        xcb_ungrab_key(m_connection, key.first, m_root, key.second);
}

// The server tells of every switch between two keyboards (another device typing, xdotool's first key) as a
// change of the keyboard, and a press it takes while a combination is not grabbed goes to the focused window
// instead. So the combination is grabbed where it is now before it is released where it was, and a change
// that moves nothing leaves the grabs alone.
void X11HotKeys::keyboardChanged() {
    refreshMapping();
    for (Grab& grab : m_grabs) {
        const QList<quint8> keycodes = keycodesOf(grab.keysym);
        const QList<KeyGrab> wanted = keyGrabsOf(keycodes, grab.modifiers);
        if (wanted == grab.grabbed)
            continue;
        QList<KeyGrab> added;
        QList<KeyGrab> kept;
        QList<KeyGrab> stale;
        for (const KeyGrab& key : wanted)
            (grab.grabbed.contains(key) ? kept : added).append(key);
        for (const KeyGrab& key : std::as_const(grab.grabbed))
            if (!wanted.contains(key))
                stale.append(key);
        QString error;
        const bool grabbed = !keycodes.isEmpty() && grabKeys(added, &error);
        if (keycodes.isEmpty())
            error = QStringLiteral("the key is not on the keyboard");
        ungrabKeys(stale);
        grab.grabbed = grabbed ? wanted : kept;
        grab.keycodes.clear();
        for (const KeyGrab& key : std::as_const(grab.grabbed))
            if (!grab.keycodes.contains(key.first))
                grab.keycodes.append(key.first);
        // The release of a key that moved away would never come.
        grab.held = false;
        if (!grabbed)
            qCWarning(Logger::lifecycle, "A hot key could not be grabbed again after a keyboard change: %s",
                      qPrintable(error));
    }
    xcb_flush(m_connection);
}

void X11HotKeys::refreshMapping() {
    m_numLockMask = 0;
    XcbReply<xcb_keycode_t> numLock(xcb_key_symbols_get_keycode(m_symbols, numLockKeysym));
    XcbReply<xcb_get_modifier_mapping_reply_t> mapping(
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
        if (type == XCB_MAPPING_NOTIFY)
            xcb_refresh_keyboard_mapping(m_symbols, reinterpret_cast<xcb_mapping_notify_event_t*>(event));
        else {
            xcb_key_symbols_free(m_symbols);
            m_symbols = xcb_key_symbols_alloc(m_connection);
        }
        keyboardChanged();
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

#include "moc_X11HotKeys.cpp"
