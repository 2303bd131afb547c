#pragma once

#include "StatusItem.h"

#include <memory>

class QDBusServiceWatcher;

namespace Nerlo {

class XEmbedTrayManager;

// The status item in whichever tray the desktop runs, made once a tray host exists: our own
// StatusNotifierItem where a StatusNotifierWatcher reports a registered host (it shows the text beside the
// picture), else Qt's XEmbed tray icon where an owner of the XEmbed manager selection exists. A host that
// registers later, with a watcher that had none (a panel still starting), takes the item from the XEmbed
// tray: our own item does not depend on the kind of tray Qt settled on for its icon.
class TrayStatusItem : public StatusItem {
    Q_OBJECT

public:
    explicit TrayStatusItem(QObject* parent = nullptr);
    ~TrayStatusItem() override;

    bool hasButton() const override { return m_button != nullptr; }
    bool showsText() const override { return m_button && m_button->showsText(); }
    void setPicture(const TrayPicture& picture) override;
    void setToolTip(const QString& text) override;
    void setText(const QString& text, const QString& widest) override;
    QRect geometry() const override;

private Q_SLOTS:
    // A watcher appeared, or a host registered with it: asks whether a host shows items now. A slot, as
    // QDBusConnection::connect calls it by name.
    void askWatcher();

private:
    void checkXEmbedManager();
    void adopt(std::unique_ptr<StatusItem> button, bool statusNotifier);
    void warnNoHostOnce();

    std::unique_ptr<StatusItem> m_button;
    // Whether m_button is our own StatusNotifierItem, which stays once made.
    bool m_statusNotifier = false;
    QDBusServiceWatcher* m_watcher = nullptr;
    XEmbedTrayManager* m_xembedTray;
    // Whether the StatusNotifierWatcher has answered that it has no host (or there is none): only then
    // may an XEmbed tray, which a panel often offers beside a watcher, take the icon.
    bool m_watcherHasNoHost = false;
    TrayPicture m_picture;
    QString m_toolTip;
    QString m_text;
    QString m_widest;
    bool m_warnedNoHost = false;
};

} // namespace Nerlo
