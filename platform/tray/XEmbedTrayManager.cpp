#include "XEmbedTrayManager.h"

#include "platform/core/XcbAtom.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

namespace Nerlo {

XEmbedTrayManager::XEmbedTrayManager(QObject* parent) : QObject(parent) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    m_connection = x11->connection();
    // Qt's screens map to the X screens in order; the primary is the default one.
    m_selection = internXcbAtom(m_connection, "_NET_SYSTEM_TRAY_S0");
    m_manager = internXcbAtom(m_connection, "MANAGER");
    if (m_selection == XCB_NONE || m_manager == XCB_NONE) {
        m_connection = nullptr;
        return;
    }
    // The announcement goes to the clients that watch the root window's structure. Qt's connection does
    // (its own tray icon listens for the same message); the mask is widened only should it not.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, root), nullptr);
    if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_STRUCTURE_NOTIFY)) {
        const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    std::free(attributes);
    qGuiApp->installNativeEventFilter(this);
}

XEmbedTrayManager::~XEmbedTrayManager() {
    if (m_connection && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

bool XEmbedTrayManager::exists() const {
    if (!m_connection)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_selection), nullptr);
    const bool exists = owner && owner->owner != XCB_NONE;
    std::free(owner);
    return exists;
}

bool XEmbedTrayManager::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    auto* clientMessage = reinterpret_cast<xcb_client_message_event_t*>(event);
    // MANAGER: time, the selection taken, its new owner.
    if (clientMessage->type == m_manager && clientMessage->format == 32 && clientMessage->data.data32[1] == m_selection)
        // Whoever follows may make windows: not inside Qt's dispatch of this event. Qt sees it too.
        QMetaObject::invokeMethod(this, &XEmbedTrayManager::appeared, Qt::QueuedConnection);
    return false;
}

} // namespace Nerlo

#include "moc_XEmbedTrayManager.cpp"
