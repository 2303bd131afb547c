#pragma once

#include "StatusItem.h"
#include "StatusNotifierItemAdaptor.h"

#include <QDBusConnection>
#include <optional>

class QDBusServiceWatcher;

namespace Nerlo {

// The status item as a StatusNotifierItem of our own on the session bus, made once a StatusNotifierWatcher
// reports a host: the object "/StatusNotifierItem" under a bus name of this process, registered with the
// watcher and registered again whenever the watcher comes back (a panel restarted after Nerlo). Unlike an
// XEmbed tray it has a text beside the picture, the Ayatana label that many panels draw. The host gives no
// place for the icon; a click reports where it happened.
class StatusNotifierItem final : public StatusItem {
    Q_OBJECT

public:
    static const QString objectPath;
    // The watcher that items register with and that tells whether a host shows them.
    static const QString watcherService;
    static const QString watcherPath;

    // Registers with the watcher at once; `id` names the item to the host.
    explicit StatusNotifierItem(const QString& id, QDBusConnection bus = QDBusConnection::sessionBus(),
                                QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    bool hasButton() const override { return true; }
    bool showsText() const override { return true; }
    void setPicture(const TrayPicture& picture) override;
    void setToolTip(const QString& text) override;
    void setText(const QString& text, const QString& widest) override;
    QRect geometry() const override { return {}; }

    const QString& serviceName() const { return m_serviceName; }

    // What the adaptor shows on the bus.
    const QString& id() const { return m_id; }
    // The picture at every size, painted when the host first reads it.
    const SniPixmaps& pixmaps() const;
    const QString& toolTipTitle() const { return m_toolTipTitle; }
    const QString& toolTipText() const { return m_toolTipText; }
    const QString& text() const { return m_text; }
    const QString& widest() const { return m_widest; }
    // The host's Activate, SecondaryActivate or ContextMenu at (x, y) in the X server's pixels; (0, 0) when
    // it knows no place. Reported as a click in Qt's device-independent pixels.
    void hostClicked(int x, int y);

private:
    void registerWithWatcher();

    QDBusConnection m_bus;
    QString m_id;
    QString m_serviceName;
    StatusNotifierItemAdaptor* m_adaptor;
    QDBusServiceWatcher* m_watcher;
    TrayPicture m_picture;
    mutable std::optional<SniPixmaps> m_pixmaps;
    QString m_toolTipTitle;
    QString m_toolTipText;
    QString m_text;
    QString m_widest;
};

} // namespace Nerlo
