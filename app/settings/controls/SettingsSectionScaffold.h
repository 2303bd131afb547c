#pragma once

#include "app/interface/widgets/PageScrollArea.h"

#include <optional>

class QVBoxLayout;
class QHBoxLayout;

namespace Nerlo {

class SettingsSectionHeader;

// The frame of every settings page: a vertical scroll area whose page starts at the top-left, padded 24 px,
// with the header (and an optional accessory beside it, bottom-aligned) above the content. The scroll bar lies
// in the padding, so every page's content is as wide, whether it scrolls or not.
class SettingsSectionScaffold : public PageScrollArea {
    Q_OBJECT

public:
    SettingsSectionScaffold(const QString& titleKey, const std::optional<QString>& captionKey,
                            const std::optional<QString>& accessibilityID, int spacing, QWidget* parent = nullptr);

    // Appends below what the page holds so far.
    void addContent(QWidget* content);
    void setAccessory(QWidget* accessory);

    SettingsSectionHeader* header() const { return m_header; }
    QWidget* page() const { return m_page; }

private:
    QWidget* m_page;
    QVBoxLayout* m_column;
    QHBoxLayout* m_headerLine;
    SettingsSectionHeader* m_header;
};

} // namespace Nerlo
