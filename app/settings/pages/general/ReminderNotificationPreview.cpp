/*
 * Shows a mock reminder notification: a rounded card with the application icon, name, time label,
 * title, body and two chips, with a caption under it on a muted panel. fitBanner sizes the card
 * for the current width and stacks the chips when they do not fit side by side. It runs after each
 * text change, resize and show. Assistive technology sees the whole preview as one graphic named
 * by spokenText, and setOpacity fades it through a graphics effect.
 */
#include "ReminderNotificationPreview.h"

#include "app/interface/widgets/Icons.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/TokenLabel.h"
#include "platform/core/LocalizedBundle.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QVBoxLayout>

namespace Nerlo {

namespace {

constexpr int iconSide = 34;
// As wide as the desktop's notifications at most, and no narrower than the page's narrowest.
constexpr int minimumBannerWidth = 360;
constexpr int maximumBannerWidth = 480;
constexpr int bannerPaddingX = 14;
constexpr int bannerSpacing = 12;
// Serves both as the outer column's side margins and in fitBanner's width sum, so the card's width
// matches the space inside them.
constexpr int previewPaddingX = 16;

// A chip of the banner: its text on a `SurfaceMuted` rounded rectangle. Not a button, as in the banner
// it stands for.
class ChipLabel : public TokenLabel {
public:
    explicit ChipLabel(QWidget* parent) : TokenLabel(NerloFont{12, QFont::Medium}, ColorToken::TextPrimary, parent) {
        setContentsMargins(10, 4, 10, 4);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(Painting::roundedRect(QRectF(rect()), 7), Theme::color(ColorToken::SurfaceMuted));
        }
        TokenLabel::paintEvent(event);
    }
};

// The banner's card: `Surface` with 16 px corners, its shadow drawn by the effect set on it.
class BannerCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(Painting::roundedRect(QRectF(rect()), 16), Theme::color(ColorToken::Surface));
    }
};

// The application's icon: the "AppIcon" artwork when Nerlo ships one, else the icon the application
// shows for its windows, else the one the desktop's icon theme holds under Nerlo's identifier.
QPixmap appIcon(qreal ratio) {
    const QString artwork = QStringLiteral("AppIcon");
    if (Icons::exists(artwork))
        return Icons::artwork(artwork, iconSide, ratio);
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("studio.quendrel.Nerlo"));
    if (!icon.isNull())
        return icon.pixmap(QSize(iconSide, iconSide), ratio);
    // The bundled brand glyph is the last resort when neither the artwork nor any window or theme
    // icon is found.
    return Icons::artwork(QStringLiteral("BrandGlyph"), iconSide, ratio);
}

class IconLabel : public QWidget {
public:
    explicit IconLabel(QWidget* parent) : QWidget(parent) { setFixedSize(iconSide, iconSide); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The icon is fetched at the widget's device ratio, then drawn in logical units: its pixel
        // size divided by its own ratio, scaled to fit 34 px with the aspect kept, and centred. A
        // pixmap 34 by 17 logical pixels is drawn with 8.5 px above and below.
        const QPixmap icon = appIcon(devicePixelRatioF());
        if (icon.isNull())
            return;
        const QSizeF logical = QSizeF(icon.size()) / icon.devicePixelRatio();
        const QSizeF fitted = logical.scaled(QSizeF(iconSide, iconSide), Qt::KeepAspectRatio);
        painter.drawPixmap(QRectF(QPointF((iconSide - fitted.width()) / 2, (iconSide - fitted.height()) / 2), fitted),
                           icon, QRectF(icon.rect()));
    }
};

class PreviewAccessible : public QAccessibleWidget {
public:
    explicit PreviewAccessible(ReminderNotificationPreview* preview)
        : QAccessibleWidget(preview, QAccessible::Graphic) {}
    // Reporting no children keeps screen readers from walking each label, so the preview is read
    // once, by the Name that spokenText gives.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<ReminderNotificationPreview*>(widget())->spokenText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* previewAccessibleFactory(const QString&, QObject* object) {
    if (auto* preview = qobject_cast<ReminderNotificationPreview*>(object))
        return new PreviewAccessible(preview);
    return nullptr;
}

} // namespace

ReminderNotificationPreview::ReminderNotificationPreview(QWidget* parent)
    : QWidget(parent), m_banner(new BannerCard(this)),
      m_appName(new TokenLabel(NerloFont::caption, ColorToken::TextSecondary, m_banner)),
      m_now(new TokenLabel(NerloFont::caption, ColorToken::TextSecondary, m_banner)),
      m_title(new TokenLabel(NerloFont{13, QFont::DemiBold}, ColorToken::TextPrimary, m_banner)),
      m_body(new TokenLabel(NerloFont{13, QFont::Normal}, ColorToken::TextPrimary, m_banner)),
      m_logChip(new ChipLabel(m_banner)), m_snoozeChip(new ChipLabel(m_banner)),
      m_caption(new TokenLabel(NerloFont::caption, ColorToken::TextSecondary, this)), m_chips(new QHBoxLayout) {
    static const bool installed = [] {
        QAccessible::installFactory(&previewAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("settings.reminders.preview"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    // The name of the application, the same in every language.
    m_appName->setText(QStringLiteral("Nerlo"));
    m_title->setWordWrap(true);
    m_body->setWordWrap(true);
    m_caption->setWordWrap(true);
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(m_appName);
    header->addStretch();
    header->addWidget(m_now);
    // m_chips has no parent until addLayout adopts it into the text column below. fitBanner keeps
    // the pointer to flip its direction.
    m_chips->setContentsMargins(0, 8, 0, 0);
    m_chips->setSpacing(6);
    m_chips->addWidget(m_logChip);
    m_chips->addWidget(m_snoozeChip);
    m_chips->addStretch();
    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(2);
    text->addLayout(header);
    text->addWidget(m_title);
    text->addWidget(m_body);
    text->addLayout(m_chips);

    auto* bannerRow = new QHBoxLayout(m_banner);
    bannerRow->setContentsMargins(bannerPaddingX, 12, bannerPaddingX, 12);
    bannerRow->setSpacing(bannerSpacing);
    bannerRow->addWidget(new IconLabel(m_banner), 0, Qt::AlignTop);
    bannerRow->addLayout(text, 1);
    // The shadow sits on the card, not the preview, so setOpacity's effect on the preview itself
    // does not replace it.
    auto* shadow = new QGraphicsDropShadowEffect(m_banner);
    shadow->setColor(QColor(0, 0, 0, 31));
    shadow->setBlurRadius(14);
    shadow->setOffset(0, 4);
    m_banner->setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(previewPaddingX, 18, previewPaddingX, 14);
    column->setSpacing(12);
    column->addWidget(m_banner, 0, Qt::AlignHCenter);
    column->addWidget(m_caption);

    // The log chip starts with the default localized title. retranslate never touches it, so a
    // title given through setLogTitle survives language changes.
    setLogTitle(localizedString(QStringLiteral("notification.action.log_glass")));
    retranslate();
}

void ReminderNotificationPreview::setLogTitle(const QString& title) {
    m_logChip->setText(title);
    fitBanner();
}

void ReminderNotificationPreview::fitBanner() {
    // The card takes the width inside the preview's padding, clamped to 360–480, and its text
    // column loses the padding, icon and spacing. At 400 px wide the card is 368 and the text 294,
    // so the chips sit side by side if their widths plus 6 px come to 294 or less. At 300 px wide
    // the card is held at 360.
    const int bannerWidth = std::clamp(width() - 2 * previewPaddingX, minimumBannerWidth, maximumBannerWidth);
    const int textWidth = bannerWidth - 2 * bannerPaddingX - iconSide - bannerSpacing;
    const bool sideBySide =
        m_logChip->sizeHint().width() + m_chips->spacing() + m_snoozeChip->sizeHint().width() <= textWidth;
    m_chips->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // A hidden widget's new text does not reach its layouts' cached sizes by itself.
    for (QLayout* layout : m_banner->findChildren<QLayout*>())
        layout->invalidate();
    m_banner->layout()->invalidate();
    // Laid out centred, the banner would get the height of its unwrapped texts: its size is set here.
    const int height = m_banner->layout()->totalHeightForWidth(bannerWidth);
    // Until the page is first shown its texts count as hidden, and the layout has no height for any width;
    // the banner is fitted once they show.
    if (height < 0)
        return;
    m_banner->setFixedSize(bannerWidth, height);
}

void ReminderNotificationPreview::resizeEvent(QResizeEvent* event) {
    // The clamped width and the chip direction both follow the preview's width, so each resize
    // refits the card.
    QWidget::resizeEvent(event);
    fitBanner();
}

void ReminderNotificationPreview::showEvent(QShowEvent* event) {
    // Showing is when the texts first get a height for a width, so a fit skipped before then is
    // done here.
    QWidget::showEvent(event);
    fitBanner();
}

void ReminderNotificationPreview::setOpacity(qreal opacity) {
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    // Full opacity removes the effect so the preview draws directly. A lower value gets a fresh
    // QGraphicsOpacityEffect, and setGraphicsEffect deletes the one it replaces.
    if (opacity >= 1) {
        setGraphicsEffect(nullptr);
        return;
    }
    auto* fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(opacity);
    setGraphicsEffect(fade);
}

QString ReminderNotificationPreview::logTitle() const {
    return m_logChip->text();
}

QString ReminderNotificationPreview::spokenText() const {
    // The time label is left out. The rest is read in visual order, joined by ". " so a screen
    // reader pauses between parts.
    return QStringList{m_appName->text(), m_title->text(),      m_body->text(),
                       m_logChip->text(), m_snoozeChip->text(), m_caption->text()}
        .join(QStringLiteral(". "));
}

void ReminderNotificationPreview::retranslate() {
    // All texts but the application name and the log chip are looked up again. The card is then
    // refitted, because wrapped heights and chip widths change with the language.
    m_now->setText(localizedString(QStringLiteral("settings.reminders.preview_now")));
    m_title->setText(localizedString(QStringLiteral("notification.title.reminder")));
    m_body->setText(localizedString(QStringLiteral("notification.messages.behind.1")));
    m_snoozeChip->setText(localizedString(QStringLiteral("notification.action.snooze_30")));
    m_caption->setText(localizedString(QStringLiteral("settings.reminders.preview_caption")));
    fitBanner();
}

void ReminderNotificationPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Painting::roundedRect(QRectF(rect()), 12), Theme::color(ColorToken::SurfaceMuted));
}

void ReminderNotificationPreview::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace Nerlo

#include "moc_ReminderNotificationPreview.cpp"
