#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <xcb/xproto.h>

struct xcb_connection_t;

namespace Nerlo {

// The XEmbed tray of the default X screen, on Qt's own X connection: whether a tray owns the manager
// selection now, and word when one takes it. A tray that starts announces itself with a MANAGER client
// message on the root window, so nothing needs to ask the X server again and again while none runs.
// Without an X connection (another platform) no tray ever exists.
class XEmbedTrayManager final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit XEmbedTrayManager(QObject* parent = nullptr);
    ~XEmbedTrayManager() override;

    // One round trip to the X server.
    bool exists() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

Q_SIGNALS:
    // A tray took the selection; sent from the event loop, not from inside Qt's event dispatch.
    void appeared();

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_atom_t m_manager = XCB_NONE;
    xcb_atom_t m_selection = XCB_NONE;
};

} // namespace Nerlo
