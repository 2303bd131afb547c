#include "PermissionNoticeBar.h"

#include "app/interface/widgets/ElidedTextTip.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "kit/core/SystemSettingsPanes.h"
#include "kit/core/Workspace.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace Nerlo {

namespace {

using PopoverStyle::Color;
using PopoverStyle::Font;

PermissionNoticeBar::Action& launcher() {
    // The desktop's notifications pane, started without a shell; nothing where the desktop has none.
    static PermissionNoticeBar::Action action = [] {
        QuendrelKit::SystemSettingsPanes::openNotifications(QuendrelKit::Workspace::shared());
    };
    return action;
}

// The bell at the leading edge, the arrow at the trailing one, the title between them.
QRectF bellRect(const QRectF& box) {
    return {box.left(), box.top(), 16, box.height()};
}

QRectF arrowRect(const QRectF& box) {
    return {box.right() - 14, box.top(), 14, box.height()};
}

QRectF titleRect(const QRectF& box) {
    const qreal left = bellRect(box).right() + 8;
    return {left, box.top(), std::max<qreal>(0, arrowRect(box).left() - 8 - left), box.height()};
}

void paintOpenLabel(QPainter& painter, const QRectF& box, const QString& title) {
    PopoverStyle::paintSymbol(painter, QStringLiteral("bell.slash.fill"), bellRect(box).adjusted(1, 0, -1, 0),
                              PopoverStyle::color(Color::warning));
    PopoverStyle::paintSymbol(painter, QStringLiteral("arrow.up.right"), arrowRect(box).adjusted(1, 0, -1, 0),
                              PopoverStyle::color(Color::accent));
    const QRectF text = titleRect(box);
    const QFont font = PopoverStyle::font(Font::caption);
    painter.setFont(font);
    painter.setPen(PopoverStyle::color(Color::textPrimary));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(title, Qt::ElideRight, text.width()));
}

} // namespace

PermissionNoticeBar::PermissionNoticeBar(PermissionBannerKind, Action onDismiss, Action onOpenSettings, QWidget* parent)
    : QWidget(parent), m_onDismiss(std::move(onDismiss)), m_onOpenSettings(std::move(onOpenSettings)),
      m_open(new PlainButton(this)), m_dismiss(new PlainButton(this)) {
    setObjectName(QStringLiteral("popover.permission.banner"));
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(8);

    m_open->setObjectName(QStringLiteral("popover.permission.banner.openSettings"));
    m_open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_open->setFocusRadius(4);
    m_open->setPainter([](QPainter& painter, const QRectF& box, const PlainButton& button) {
        paintOpenLabel(painter, box, button.text());
    });
    ElidedTextTip::install(m_open, [this](const QPoint&) {
        return ElidedTextTip::ifCut(m_open->text(), PopoverStyle::font(Font::caption),
                                    titleRect(QRectF(m_open->rect())).width());
    });
    connect(m_open, &QAbstractButton::clicked, this, &PermissionNoticeBar::openSettings);
    row->addWidget(m_open, 1);

    m_dismiss->setObjectName(QStringLiteral("popover.permission.banner.dismiss"));
    m_dismiss->setFixedHint(QSize(18, 18));
    m_dismiss->setFocusRadius(4);
    m_dismiss->setPainter([](QPainter& painter, const QRectF& box, const PlainButton&) {
        PopoverStyle::paintSymbol(painter, QStringLiteral("xmark"), box.adjusted(3, 3, -3, -3),
                                  PopoverStyle::color(Color::textTertiary));
    });
    connect(m_dismiss, &QAbstractButton::clicked, this, [this] {
        if (m_onDismiss)
            m_onDismiss();
    });
    row->addWidget(m_dismiss);
    retranslate();
}

void PermissionNoticeBar::setNotificationSettingsLauncher(Action action) {
    launcher() = std::move(action);
}

void PermissionNoticeBar::openSettings() {
    if (m_onOpenSettings) {
        m_onOpenSettings();
        return;
    }
    if (launcher())
        launcher()();
}

void PermissionNoticeBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(PopoverStyle::color(Color::warning, 0.4), 1));
    painter.setBrush(PopoverStyle::color(Color::warning, 0.08));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

void PermissionNoticeBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PermissionNoticeBar::retranslate() {
    const QString title = localizedString(QStringLiteral("permission.notification.title"));
    m_open->setText(title);
    m_open->setAccessibleName(title);
    m_open->setAccessibleDescription(localizedString(QStringLiteral("permission.open_settings")));
    m_dismiss->setAccessibleName(localizedString(QStringLiteral("permission.banner.dismiss")));
    m_dismiss->setToolTip(m_dismiss->accessibleName());
}

} // namespace Nerlo
