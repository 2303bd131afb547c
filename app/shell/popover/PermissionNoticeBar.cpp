#include "PermissionNoticeBar.h"

#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "kit/core/SystemSettingsPanes.h"
#include "kit/core/Workspace.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/PhraseBreaks.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>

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

constexpr int verticalPadding = 4;
constexpr int horizontalPadding = 8;
constexpr int spacing = 8;
constexpr int dismissSide = 18;
// The open control reaches the strip's edges, its label padded inside it, so that its focus ring runs around the
// label, along the strip's outline and between the arrow and the cross, and through no text. Its label keeps
// this much of the gap before the cross.
constexpr int openTrailingPadding = spacing / 2;
// The bell, its gap, the gap before the arrow and the arrow.
constexpr int titleInset = 16 + 8 + 8 + 14;

QString titleText() {
    return localizedString(QStringLiteral("permission.notification.title"));
}

// The title's height at `width`, each line as high as the faces its text is drawn from need.
int titleHeight(const QString& title, int width) {
    const QFont font = PopoverStyle::font(Font::caption);
    const int height = QFontMetrics(font)
                           .boundingRect(QRect(0, 0, std::max(1, width), 10000), Qt::AlignLeft | Qt::TextWordWrap,
                                         keepPhrasesTogether(title))
                           .height();
    return std::max(height, Painting::lineHeight(font, title));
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
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, keepPhrasesTogether(title));
}

} // namespace

PermissionNoticeBar::PermissionNoticeBar(PermissionBannerKind, Action onDismiss, Action onOpenSettings, QWidget* parent)
    : QWidget(parent), m_onDismiss(std::move(onDismiss)), m_onOpenSettings(std::move(onOpenSettings)),
      m_open(new PlainButton(this)), m_dismiss(new PlainButton(this)) {
    setObjectName(QStringLiteral("popover.permission.banner"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, horizontalPadding, 0);
    row->setSpacing(spacing - openTrailingPadding);

    m_open->setObjectName(QStringLiteral("popover.permission.banner.openSettings"));
    m_open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Along the strip's rounded outline.
    m_open->setFocusRadius(9);
    m_open->setFocusInset(0);
    m_open->setPainter([](QPainter& painter, const QRectF& box, const PlainButton& button) {
        paintOpenLabel(painter,
                       box.adjusted(horizontalPadding, verticalPadding, -openTrailingPadding, -verticalPadding),
                       button.text());
    });
    connect(m_open, &QAbstractButton::clicked, this, &PermissionNoticeBar::openSettings);
    row->addWidget(m_open, 1);

    m_dismiss->setObjectName(QStringLiteral("popover.permission.banner.dismiss"));
    m_dismiss->setFixedHint(QSize(dismissSide, dismissSide));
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

int PermissionNoticeBar::heightFor(int width) {
    const int titleWidth = width - 2 * horizontalPadding - spacing - dismissSide - titleInset;
    return std::max(dismissSide, titleHeight(titleText(), titleWidth)) + 2 * verticalPadding;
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

void PermissionNoticeBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Narrower than in the popover, the title may need another line.
    const int wanted = heightFor(event->size().width());
    if (wanted != height())
        setFixedHeight(wanted);
}

void PermissionNoticeBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PermissionNoticeBar::retranslate() {
    const QString title = titleText();
    m_open->setText(title);
    m_open->setAccessibleName(withoutPhraseMarks(title));
    m_open->setAccessibleDescription(localizedString(QStringLiteral("permission.open_settings")));
    m_dismiss->setAccessibleName(localizedString(QStringLiteral("permission.banner.dismiss")));
    m_dismiss->setToolTip(m_dismiss->accessibleName());
    setFixedHeight(heightFor(testAttribute(Qt::WA_Resized) ? width() : popoverWidth));
}

} // namespace Nerlo

#include "moc_PermissionNoticeBar.cpp"
