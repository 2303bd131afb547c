#pragma once

#include "StatusItem.h"

#include <memory>

class QSystemTrayIcon;

namespace Nerlo {

// The status item as Qt's tray icon in an XEmbed tray: the tray gives the icon its place on the screen, but
// has no room for a text beside it, so the text lives in the tooltip alone.
class XEmbedStatusItem final : public StatusItem {
    Q_OBJECT

public:
    explicit XEmbedStatusItem(QObject* parent = nullptr);
    ~XEmbedStatusItem() override;

    bool hasButton() const override { return true; }
    bool showsText() const override { return false; }
    void setPicture(const TrayPicture& picture) override;
    void setToolTip(const QString& text) override;
    void setText(const QString&, const QString&) override {}
    QRect geometry() const override;

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
};

} // namespace Nerlo
