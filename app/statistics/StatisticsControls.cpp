/*
 * Small painted controls for the statistics page: a back button, a label that shrinks before it
 * elides, a titled stat card, a streak badge and a period pager with chevron buttons.
 * drawShrinkingText is the shared text routine. ShrinkingLabel and StatCard draw every text line
 * through it, so a long localized string first scales its font down to a floor and only then gets
 * an ellipsis. Each widget sets its accessible name from what it shows and repaints on theme
 * changes or, for the card, on language changes.
 */
#include "StatisticsControls.h"

#include "StatisticsColors.h"
#include "StatisticsRules.h"
#include "app/interface/Icons.h"
#include "app/interface/Painting.h"
#include "app/shell/popover/PlainButton.h"
#include "platform/LocalizedBundle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace Nerlo {

namespace {

constexpr qreal cardRadius = 10;
const QString flame = QStringLiteral("\U0001F525");

// Value font for stat cards: 20-pixel demi-bold, with a sans-serif style hint as a fallback.
QFont valueFont() {
    QFont font = NerloFont{20, QFont::DemiBold}.font();
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// A 24 × 24 chevron: TextSecondary, or TextTertiary at 0.4 while disabled.
class ChevronButton final : public QAbstractButton {
public:
    // The key serves as both the object name and the localization key of the accessible name.
    // Tab-only focus keeps a mouse click from moving focus onto the chevron.
    ChevronButton(const QString& symbol, const QString& key, QWidget* parent)
        : QAbstractButton(parent), m_symbol(symbol) {
        setObjectName(key);
        setAccessibleName(localizedString(key));
        setFocusPolicy(Qt::TabFocus);
        Painting::usePointingHand(this);
    }
    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour =
            isEnabled() ? Theme::color(ColorToken::TextSecondary) : Theme::color(ColorToken::TextTertiary, 0.4);
        // A pressed chevron is drawn at 0.6 opacity. The 12-pixel icon is centred in the 24-pixel
        // box.
        painter.setOpacity(isDown() ? 0.6 : 1.0);
        Icons::paint(painter, m_symbol, QRectF(6, 6, 12, 12), colour);
        painter.setOpacity(1);
        if (Painting::showsFocusRing(this))
            Painting::paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 6);
    }
    // Return and Enter click the button, in addition to whatever QAbstractButton handles itself,
    // such as Space.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

private:
    QString m_symbol;
};

} // namespace

// The tooltip repeats the localized accessible name. The chevron is inset 7 pixels on each side,
// giving a 14-pixel icon in the fixed 28 × 28 box.
PlainButton* makeStatisticsBackButton(const QString& objectName, QWidget* parent) {
    auto* back = new PlainButton(parent);
    back->setObjectName(objectName);
    back->setAccessibleName(localizedString(QStringLiteral("statistics.back")));
    back->setToolTip(back->accessibleName());
    back->setFixedHint(QSize(28, 28));
    back->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    back->setPainter([](QPainter& painter, const QRectF& box, const PlainButton& button) {
        painter.setOpacity(button.isDown() ? 0.6 : 1.0);
        Icons::paint(painter, QStringLiteral("chevron.left"), box.adjusted(7, 7, -7, -7),
                     Theme::color(ColorToken::TextSecondary));
    });
    return back;
}

// The text is scaled to fit the width, but never below minimumScale. The pixel size is floored and
// kept at 1 or more. For example, 150 pixels of text in 120 with a floor of 0.75 gives a scale of
// 0.8, so 20 pixels becomes 16. At 200 pixels the scale stops at 0.75, which gives 15 pixels, and
// the remainder is elided.
void drawShrinkingText(QPainter& painter, const QRectF& rect, const QString& text, QFont font, qreal minimumScale,
                       Qt::Alignment alignment) {
    const qreal full = QFontMetricsF(font).horizontalAdvance(text);
    if (full > rect.width() && full > 0) {
        const qreal scale = std::max(minimumScale, rect.width() / full);
        font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * scale))));
    }
    painter.setFont(font);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, alignment | Qt::TextSingleLine, shown);
}

ShrinkingLabel::ShrinkingLabel(NerloFont font, ColorToken colour, qreal minimumScale, QWidget* parent)
    : QWidget(parent), m_font(font), m_colour(colour), m_minimumScale(minimumScale) {
    // Accessibility is installed here so the label is exposed as a single element.
    StatisticsAccessibility::install();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&Theme::shared(), &Theme::themeChanged, this, qOverload<>(&QWidget::update));
}

// Setting the same text again skips the geometry and repaint work. The accessible name is always
// the shown text.
void ShrinkingLabel::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ShrinkingLabel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

// The extra pixel keeps a label at exactly its hinted width from being elided by rounding.
QSize ShrinkingLabel::sizeHint() const {
    const QFontMetrics metrics(m_font.font());
    return {metrics.horizontalAdvance(m_text) + 1, metrics.height()};
}

QSize ShrinkingLabel::minimumSizeHint() const {
    // A zero minimum width lets a layout squeeze the label, and drawShrinkingText then shrinks or
    // elides the text to fit.
    return {0, sizeHint().height()};
}

void ShrinkingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Theme::color(m_colour));
    drawShrinkingText(painter, QRectF(rect()), m_text, m_font.font(), m_minimumScale, m_alignment);
}

StatCard::StatCard(const QString& titleKey, QWidget* parent)
    : QWidget(parent), m_titleKey(titleKey), m_title(localizedString(titleKey)) {
    StatisticsAccessibility::install();
    // Cards side by side take the height of the tallest, so a row lines up with or without captions.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    updateAccessibleName();
    connect(&Theme::shared(), &Theme::themeChanged, this, qOverload<>(&QWidget::update));
}

void StatCard::setValue(const QString& value) {
    m_value = value;
    updateAccessibleName();
    update();
}

void StatCard::setCaption(const std::optional<QString>& caption) {
    m_caption = caption;
    updateAccessibleName();
    updateGeometry();
    update();
}

void StatCard::setAccent(const std::optional<ColorToken>& accent) {
    m_accent = accent;
    update();
}

// The name reads "title, value, caption" and leaves out an empty value or a missing caption.
void StatCard::updateAccessibleName() {
    QStringList parts{m_title};
    if (!m_value.isEmpty())
        parts.append(m_value);
    if (m_caption)
        parts.append(*m_caption);
    setAccessibleName(parts.join(QStringLiteral(", ")));
}

// On a language change the title is re-read from its key, because the title was localized once in
// the constructor.
void StatCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        m_title = localizedString(m_titleKey);
        updateAccessibleName();
        update();
    }
    QWidget::changeEvent(event);
}

QSize StatCard::sizeHint() const {
    // These are the same rows paintEvent uses: 8 top padding, 16 title, 4 gap, 26 value, an
    // optional 4 gap and 14 caption, then 8 bottom padding. That makes 62 without a caption and 80
    // with one.
    const int height = 8 + 16 + 4 + 26 + (m_caption ? 4 + 14 : 0) + 8;
    return {120, height};
}

QSize StatCard::minimumSizeHint() const {
    return {60, sizeHint().height()};
}

void StatCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Painting::fillAndStrokeInside(painter, QRectF(rect()), cardRadius, Theme::color(ColorToken::Surface),
                                  Theme::color(ColorToken::OutlineVariant), 1);
    // Both sides get 12 pixels of padding, so the text width is the card width minus 24.
    const qreal width = this->width() - 24;
    qreal y = 8;
    painter.setPen(Theme::color(ColorToken::TextSecondary));
    drawShrinkingText(painter, QRectF(12, y, width, 16), m_title, NerloFont::caption.font(), 0.75,
                      Qt::AlignLeft | Qt::AlignVCenter);
    y += 16 + 4;
    // The accent, when set, recolours only the value and not the title or caption.
    painter.setPen(Theme::color(m_accent.value_or(ColorToken::TextPrimary)));
    drawShrinkingText(painter, QRectF(12, y, width, 26), m_value, valueFont(), 0.7, Qt::AlignLeft | Qt::AlignVCenter);
    y += 26 + 4;
    if (m_caption) {
        painter.setPen(Theme::color(ColorToken::TextTertiary));
        drawShrinkingText(painter, QRectF(12, y, width, 14), *m_caption, NerloFont::micro.font(), 0.8,
                          Qt::AlignLeft | Qt::AlignVCenter);
    }
}

StreakBadge::StreakBadge(bool pillStyle, QWidget* parent) : QWidget(parent), m_pill(pillStyle) {
    StatisticsAccessibility::install();
    if (m_pill)
        setObjectName(QStringLiteral("statistics.streak.badge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Starting at zero hides the badge until a streak of at least one day is set.
    setDays(0);
}

// A badge is visible only for a streak of one day or more, and a hidden badge has an empty
// accessible name.
void StreakBadge::setDays(int days) {
    m_days = days;
    setVisible(days >= 1);
    setAccessibleName(days >= 1 ? StatisticsRules::streakText(days) : QString());
    updateGeometry();
    update();
}

// The pill shows the full localized streak text. The plain style shows only the number beside the
// flame.
QString StreakBadge::shownText() const {
    return m_pill ? StatisticsRules::streakText(m_days) : QString::number(m_days);
}

QSize StreakBadge::sizeHint() const {
    const QFont textFont = m_pill ? NerloFont::body.font() : NerloFont{20, QFont::DemiBold}.font();
    const int textWidth = QFontMetrics(textFont).horizontalAdvance(shownText());
    const int flameWidth = QFontMetrics(NerloFont{14, QFont::Normal}.font()).horizontalAdvance(flame);
    // The flame and text are separated by 4 pixels. The pill adds 24 pixels, matching the 12
    // pixels cut from each side in paintEvent.
    const int width = flameWidth + 4 + textWidth + (m_pill ? 24 : 0);
    return {width, m_pill ? 28 : 28};
}

void StreakBadge::paintEvent(QPaintEvent*) {
    if (m_days < 1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF area(rect());
    if (m_pill) {
        // A radius of half the height rounds the pill's ends fully.
        const qreal radius = area.height() / 2;
        Painting::fillAndStrokeInside(painter, area, radius, Theme::color(ColorToken::Success, 0.18),
                                      Theme::color(ColorToken::Success, 0.32), 1);
        area.adjust(12, 0, -12, 0);
    }
    const QFont flameFont = NerloFont{14, QFont::Normal}.font();
    painter.setFont(flameFont);
    const qreal flameWidth = QFontMetricsF(flameFont).horizontalAdvance(flame);
    painter.drawText(QRectF(area.left(), area.top(), flameWidth, area.height()), Qt::AlignCenter, flame);
    painter.setPen(Theme::color(ColorToken::TextPrimary));
    painter.setFont(m_pill ? NerloFont::body.font() : NerloFont{20, QFont::DemiBold}.font());
    painter.drawText(area.adjusted(flameWidth + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

// The title label has a stretch of 1 between the two fixed chevrons and a minimum width of 0, so a
// narrow pager squeezes the title and not the buttons. Each chevron click is forwarded as the
// pager's back or forward signal.
PeriodPager::PeriodPager(QWidget* parent)
    : QWidget(parent),
      m_back(new ChevronButton(QStringLiteral("chevron.left"), QStringLiteral("statistics.period.previous"), this)),
      m_forward(new ChevronButton(QStringLiteral("chevron.right"), QStringLiteral("statistics.period.next"), this)),
      m_title(new QLabel(this)) {
    m_title->setObjectName(QStringLiteral("statistics.period.title"));
    m_title->setFont(NerloFont::body.font());
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setMinimumWidth(0);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_back);
    row->addWidget(m_title, 1);
    row->addWidget(m_forward);
    connect(m_back, &QAbstractButton::clicked, this, &PeriodPager::back);
    connect(m_forward, &QAbstractButton::clicked, this, &PeriodPager::forward);
}

void PeriodPager::setTitle(const QString& title) {
    m_title->setText(title);
}

QString PeriodPager::title() const {
    return m_title->text();
}

// Disabling a chevron greys it out in paintEvent and stops its clicks.
void PeriodPager::setCanGoBack(bool can) {
    m_back->setEnabled(can);
}

void PeriodPager::setCanGoForward(bool can) {
    m_forward->setEnabled(can);
}

} // namespace Nerlo
