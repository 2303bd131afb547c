/*
 * Builds the popover's 32-high header row: the logo and name on the left, a stretch, then the
 * statistics and settings buttons, a vertical rule and the quit button. The two tap callbacks go
 * to the first two buttons, while quit runs through the replaceable m_quit action. Accessible
 * names, and the quit tooltip, come from localized strings, set at construction and again on each
 * language change.
 */
#include "PopoverTopBar.h"

#include "app/interface/widgets/BrandLogo.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "platform/core/LocalizedBundle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace Nerlo {

namespace {

using PopoverStyle::Color;
using PopoverStyle::Font;

// The painter is called at each paint and reads "hoverDanger" then, so the property can be set
// after the button is made. The danger tint shows only while the pointer is over a button carrying
// that property.
PlainButton* iconButton(const QString& symbol, const QString& identifier, QWidget* parent) {
    auto* button = new PlainButton(parent);
    button->setObjectName(identifier);
    button->setFixedHint(QSize(28, 28));
    button->setPainter([symbol](QPainter& painter, const QRectF& box, const PlainButton& self) {
        const bool danger = self.property("hoverDanger").toBool() && self.isHovering();
        // Insetting by 6 on each side gives a 16-square symbol area inside a 28-square box.
        PopoverStyle::paintSymbol(painter, symbol, box.adjusted(6, 6, -6, -6),
                                  PopoverStyle::color(danger ? Color::danger : Color::textSecondary));
    });
    return button;
}

} // namespace

// m_quit is declared first, so the default exit-with-code-0 action exists before any button is
// built.
PopoverTopBar::PopoverTopBar(std::function<void()> onTapStatistics, std::function<void()> onTapSettings,
                             QWidget* parent)
    : QWidget(parent), m_quit([] { QCoreApplication::exit(0); }),
      m_statistics(
          iconButton(QStringLiteral("chart.bar.xaxis"), QStringLiteral("popover.topbar.statistics_button"), this)),
      m_settings(iconButton(QStringLiteral("gearshape"), QStringLiteral("popover.topbar.settings_button"), this)),
      m_quitButton(iconButton(QStringLiteral("power"), QStringLiteral("popover.topbar.quit_button"), this)) {
    setFixedHeight(32);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    auto* brand = new QHBoxLayout;
    brand->setSpacing(4);
    brand->addWidget(new BrandLogo(26, this));
    auto* name = new QLabel(QStringLiteral("Nerlo"), this);
    PopoverStyle::styleLabel(name, Font::sectionTitle, Color::textPrimary);
    brand->addWidget(name);
    row->addLayout(brand);
    row->addStretch(1);
    row->addWidget(m_statistics);
    row->addWidget(m_settings);
    row->addWidget(PopoverStyle::makeRule(Qt::Vertical, 16));
    row->addWidget(m_quitButton);
    m_quitButton->setProperty("hoverDanger", true);

    // Empty callbacks are checked for, so passing none leaves the button clickable with no effect.
    connect(m_statistics, &QAbstractButton::clicked, this, [onTapStatistics] {
        if (onTapStatistics)
            onTapStatistics();
    });
    connect(m_settings, &QAbstractButton::clicked, this, [onTapSettings] {
        if (onTapSettings)
            onTapSettings();
    });
    // m_quit is read at click time through `this`, so a later setQuitAction replaces what the
    // existing connection calls.
    connect(m_quitButton, &QAbstractButton::clicked, this, [this] { m_quit(); });
    // Must run after the buttons exist, since it sets their names.
    retranslate();
}

void PopoverTopBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PopoverTopBar::retranslate() {
    m_statistics->setAccessibleName(localizedString(QStringLiteral("menu.statistics")));
    m_settings->setAccessibleName(localizedString(QStringLiteral("menu.settings")));
    // Only the quit button also gets a tooltip.
    const QString quit = localizedString(QStringLiteral("menubar.menu.quit"));
    m_quitButton->setAccessibleName(quit);
    m_quitButton->setToolTip(quit);
}

} // namespace Nerlo

#include "moc_PopoverTopBar.cpp"
