#pragma once

#include "StatusItem.h"

#include <memory>

class QDBusServiceWatcher;
class QTimer;

namespace Nerlo {

// The status item in whichever tray the desktop runs, made once a tray host exists: our own
// StatusNotifierItem where a StatusNotifierWatcher reports a registered host (it shows the text beside the
// picture), else Qt's XEmbed tray icon where an owner of the XEmbed manager selection exists. The first
// found stays: Qt decides once per process which kind of tray its icon talks to.
class TrayStatusItem : public StatusItem {
    Q_OBJECT

public:
    explicit TrayStatusItem(QObject* parent = nullptr);
    ~TrayStatusItem() override;

    bool hasButton() const override { return m_button != nullptr; }
    bool showsText() const override { return m_button && m_button->showsText(); }
    void setImages(const QList<QImage>& images) override;
    void setToolTip(const QString& text) override;
    void setText(const QString& text, const QString& widest) override;
    QRect geometry() const override;

private:
    void askWatcher();
    void checkXEmbedManager();
    void adopt(std::unique_ptr<StatusItem> button);
    void warnNoHostOnce();

    std::unique_ptr<StatusItem> m_button;
    QDBusServiceWatcher* m_watcher = nullptr;
    QTimer* m_xembedPoll = nullptr;
    // Whether the StatusNotifierWatcher has answered that it has no host (or there is none): only then
    // may an XEmbed tray, which a panel often offers beside a watcher, take the icon.
    bool m_watcherHasNoHost = false;
    QList<QImage> m_images;
    QString m_toolTip;
    QString m_text;
    QString m_widest;
    bool m_warnedNoHost = false;
};

} // namespace Nerlo
