#include "StatisticsControls.h"

#include "StatisticsColors.h"
#include "app/interface/widgets/ElidedTextTip.h"
#include "app/interface/widgets/Icons.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/statistics/model/StatisticsRules.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>

namespace Nerlo {

namespace {

constexpr qreal cardRadius = 10;
const QString flame = QStringLiteral("\U0001F525");

// How far a value may shrink before it is cut: far enough that an amount fits whole in a third of the
// narrowest popover, in either unit.
constexpr qreal valueMinimumScale = 0.55;

QFont valueFont() {
    QFont font = NerloFont{20, QFont::DemiBold}.font();
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// A 24 × 24 chevron: TextSecondary, or TextTertiary at 0.4 while disabled.
class ChevronButton final : public QAbstractButton {
public:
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
        painter.setOpacity(isDown() ? 0.6 : 1.0);
        Icons::paint(painter, m_symbol, QRectF(6, 6, 12, 12), colour);
        painter.setOpacity(1);
        if (Painting::showsFocusRing(this))
            Painting::paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 6);
    }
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

namespace {

// The font scaled by `scale`, never below a pixel.
QFont scaled(QFont font, qreal scale) {
    font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * scale))));
    return font;
}

// The font a line of text is drawn in within `width`: shrunk as far as it takes, down to `minimumScale`.
QFont shrunkFont(const QString& text, const QFont& font, qreal width, qreal minimumScale) {
    const qreal full = QFontMetricsF(font).horizontalAdvance(text);
    if (full <= width || full <= 0)
        return font;
    return scaled(font, std::max(minimumScale, width / full));
}

// Up to `maxLines` lines of `width` in `font`, the last one elided when the text needs more.
WrappedText wrapLines(const QString& text, const QFont& font, qreal width, int maxLines) {
    WrappedText wrapped{font, {}, false};
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (wrapped.lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart()).trimmed();
            const QString shown = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            wrapped.cut = shown != rest;
            wrapped.lines.append(shown);
            break;
        }
        wrapped.lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return wrapped;
}

} // namespace

void drawShrinkingText(QPainter& painter, const QRectF& rect, const QString& text, QFont font, qreal minimumScale,
                       Qt::Alignment alignment) {
    font = shrunkFont(text, font, rect.width(), minimumScale);
    painter.setFont(font);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, alignment | Qt::TextSingleLine, shown);
}

bool shrinkingTextIsCut(const QString& text, const QFont& font, qreal width, qreal minimumScale) {
    return ElidedTextTip::isCut(text, shrunkFont(text, font, width, minimumScale), width);
}

WrappedText wrapShrinkingText(const QString& text, const QFont& font, qreal width, int maxLines, qreal minimumScale) {
    if (maxLines <= 1) {
        // One line shrinks smoothly, as far as it needs to.
        const QFont shrunk = shrunkFont(text, font, width, minimumScale);
        const QString shown = QFontMetricsF(shrunk).elidedText(text, Qt::ElideRight, width);
        return {shrunk, {shown}, shown != text};
    }
    const WrappedText full = wrapLines(text, font, width, maxLines);
    if (!full.cut)
        return full;
    return wrapLines(text, scaled(font, minimumScale), width, maxLines);
}

ShrinkingLabel::ShrinkingLabel(NerloFont font, ColorToken colour, qreal minimumScale, QWidget* parent)
    : QWidget(parent), m_font(font), m_colour(colour), m_minimumScale(minimumScale) {
    StatisticsAccessibility::install();
    ElidedTextTip::install(this, [this](const QPoint&) -> std::optional<QString> {
        if (!shrinkingTextIsCut(m_text, m_font.font(), width(), m_minimumScale))
            return std::nullopt;
        return m_text;
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&Theme::shared(), &Theme::themeChanged, this, qOverload<>(&QWidget::update));
}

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

QSize ShrinkingLabel::sizeHint() const {
    const QFontMetrics metrics(m_font.font());
    return {metrics.horizontalAdvance(m_text) + 1, metrics.height()};
}

QSize ShrinkingLabel::minimumSizeHint() const {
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
    ElidedTextTip::install(this, [this](const QPoint& position) { return cutTextAt(position); });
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

void StatCard::setCaptionLines(int lines) {
    m_captionLines = std::max(1, lines);
    updateGeometry();
    update();
}

StatCard::Areas StatCard::areas() const {
    const qreal width = this->width() - 24;
    return {QRectF(12, 8, width, 16), QRectF(12, 8 + 16 + 4, width, 26),
            QRectF(12, 8 + 16 + 4 + 26 + 4, width, 14 * m_captionLines)};
}

std::optional<QString> StatCard::cutTextAt(const QPoint& position) const {
    const Areas at = areas();
    const auto cut = [&](const QString& text, const QFont& font, qreal scale) -> std::optional<QString> {
        if (!shrinkingTextIsCut(text, font, at.title.width(), scale))
            return std::nullopt;
        return text;
    };
    if (position.y() < at.value.top())
        return cut(m_title, NerloFont::caption.font(), 0.75);
    if (position.y() < at.caption.top() || !m_caption)
        return cut(m_value, valueFont(), valueMinimumScale);
    if (!wrapShrinkingText(*m_caption, NerloFont::micro.font(), at.caption.width(), m_captionLines, 0.8).cut)
        return std::nullopt;
    return *m_caption;
}

void StatCard::updateAccessibleName() {
    QStringList parts{m_title};
    if (!m_value.isEmpty())
        parts.append(m_value);
    if (m_caption)
        parts.append(*m_caption);
    setAccessibleName(parts.join(QStringLiteral(", ")));
}

void StatCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        m_title = localizedString(m_titleKey);
        updateAccessibleName();
        update();
    }
    QWidget::changeEvent(event);
}

QSize StatCard::sizeHint() const {
    const int height = 8 + 16 + 4 + 26 + (m_caption ? 4 + 14 * m_captionLines : 0) + 8;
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
    const Areas at = areas();
    painter.setPen(Theme::color(ColorToken::TextSecondary));
    drawShrinkingText(painter, at.title, m_title, NerloFont::caption.font(), 0.75, Qt::AlignLeft | Qt::AlignVCenter);
    painter.setPen(Theme::color(m_accent.value_or(ColorToken::TextPrimary)));
    drawShrinkingText(painter, at.value, m_value, valueFont(), valueMinimumScale, Qt::AlignLeft | Qt::AlignVCenter);
    if (m_caption) {
        painter.setPen(Theme::color(ColorToken::TextTertiary));
        const WrappedText caption =
            wrapShrinkingText(*m_caption, NerloFont::micro.font(), at.caption.width(), m_captionLines, 0.8);
        painter.setFont(caption.font);
        for (qsizetype line = 0; line < caption.lines.size(); ++line)
            painter.drawText(QRectF(at.caption.left(), at.caption.top() + 14 * line, at.caption.width(), 14),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption.lines.at(line));
    }
}

StreakBadge::StreakBadge(bool pillStyle, QWidget* parent) : QWidget(parent), m_pill(pillStyle) {
    StatisticsAccessibility::install();
    if (m_pill)
        setObjectName(QStringLiteral("statistics.streak.badge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setDays(0);
}

void StreakBadge::setDays(int days) {
    m_days = days;
    setVisible(days >= 1);
    setAccessibleName(days >= 1 ? StatisticsRules::streakText(days) : QString());
    updateGeometry();
    update();
}

QString StreakBadge::shownText() const {
    return m_pill ? StatisticsRules::streakText(m_days) : QString::number(m_days);
}

QSize StreakBadge::sizeHint() const {
    const QFont textFont = m_pill ? NerloFont::body.font() : NerloFont{20, QFont::DemiBold}.font();
    const int textWidth = QFontMetrics(textFont).horizontalAdvance(shownText());
    const int flameWidth = QFontMetrics(NerloFont{14, QFont::Normal}.font()).horizontalAdvance(flame);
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

void PeriodPager::setCanGoBack(bool can) {
    m_back->setEnabled(can);
}

void PeriodPager::setCanGoForward(bool can) {
    m_forward->setEnabled(can);
}

} // namespace Nerlo
