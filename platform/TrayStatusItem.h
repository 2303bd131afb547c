#pragma once

#include "StatusItem.h"

#include <QAbstractNativeEventFilter>
#include <memory>

class QSystemTrayIcon;
class QDBusServiceWatcher;
class QTimer;

namespace Nerlo {

// The status item as a QSystemTrayIcon, made only once a tray host exists: a StatusNotifierWatcher on the
// session bus that reports a registered host, or an owner of the XEmbed manager selection. Qt decides once
// per process which kind of tray it talks to, so an icon made before the panel starts would never show.
class TrayStatusItem : public StatusItem {
    Q_OBJECT

public:
    explicit TrayStatusItem(QObject* parent = nullptr);
    ~TrayStatusItem() override;

    bool hasButton() const override { return m_icon != nullptr; }
    void setIcon(const QIcon& icon) override;
    void setToolTip(const QString& text) override;
    QRect geometry() const override;

private:
    void askWatcher();
    void checkXEmbedManager();
    void createButton();
    void warnNoHostOnce();

    std::unique_ptr<QSystemTrayIcon> m_icon;
    QDBusServiceWatcher* m_watcher = nullptr;
    QTimer* m_xembedPoll = nullptr;
    QIcon m_pendingIcon;
    QString m_pendingToolTip;
    bool m_warnedNoHost = false;
};

} // namespace Nerlo
