/*
 * Paints today's hydration progress in two parts. The first is the total, goal and unit on one
 * line, shrunk to fit. Below it come the percentage and a verdict that wraps onto further lines.
 * `setValues` stores the figures, animates the drawn total and asks for a new layout.
 * `statusLines` breaks the verdict, and both `heightForWidth` and `paintEvent` rely on it, so the
 * reserved height and the painted lines always agree. A language change re-runs `retranslate`,
 * which renames the widget and lays it out again.
 */
#include "HeroProgressDisplay.h"

#include "app/interface/widgets/Motion.h"
#include "app/interface/widgets/PopoverAccessibility.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "app/today/model/HeroProgressTexts.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

namespace Nerlo {

namespace {

using PopoverStyle::Color;
using PopoverStyle::Font;

// Inset on both sides. The text area and every width measurement subtract this twice.
constexpr int horizontalPadding = 16;
// Also serves as the gap after each piece of the first line and between the two lines.
constexpr int lineSpacing = 4;
constexpr int secondLinePadding = 4;

// The secondary tone, like any value not listed, falls back to the secondary text colour.
QColor toneColor(HeroTone tone) {
    switch (tone) {
    case HeroTone::accent:
        return PopoverStyle::color(Color::accent);
    case HeroTone::success:
        return PopoverStyle::color(Color::success);
    case HeroTone::secondary:
        break;
    }
    return PopoverStyle::color(Color::textSecondary);
}

} // namespace

HeroProgressDisplay::HeroProgressDisplay(QWidget* parent) : QWidget(parent) {
    installPopoverAccessibility();
    setObjectName(QStringLiteral("popover.hero"));
    // Its height follows the width it is given: a fixed one would be the size hint's, at the popover's width,
    // and where the hero is narrower the verdict's last line would be drawn below it, unseen.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_totalAnimation.setDuration(400);
    m_totalAnimation.setEasingCurve(Motion::easeOut());
    // Each animation step replaces only the drawn total and repaints. The percentage and verdict
    // read `m_totalMl` and change at once.
    connect(&m_totalAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shownTotalMl = value.toDouble();
        update();
    });
    // Sets the accessible name from the current language before the widget is first shown.
    retranslate();
}

void HeroProgressDisplay::setValues(double totalMl, double goalMl, UnitSystem unit, bool isDayOne) {
    // An exact comparison. Repeating the same total leaves a running animation alone.
    const bool totalMoved = totalMl != m_totalMl;
    m_totalMl = totalMl;
    m_goalMl = goalMl;
    m_unit = unit;
    m_isDayOne = isDayOne;
    if (totalMoved) {
        m_totalAnimation.stop();
        // The roll starts from what is drawn now. A change during a roll therefore continues from
        // the visible number instead of jumping back.
        m_totalAnimation.setStartValue(m_shownTotalMl);
        m_totalAnimation.setEndValue(totalMl);
        // A hidden widget takes the new total directly, so it does not roll from a stale value
        // once shown.
        if (isVisible()) {
            Motion::start(m_totalAnimation);
        } else {
            m_shownTotalMl = totalMl;
        }
    }
    // The verdict may now take another number of lines.
    updateGeometry();
    update();
}

void HeroProgressDisplay::setCompact(bool compact) {
    m_compact = compact;
    updateGeometry();
    update();
}

QString HeroProgressDisplay::accessibleValue() const {
    return HeroProgressTexts::accessibilityValueText(m_totalMl, m_goalMl, m_unit);
}

QString HeroProgressDisplay::statusText() const {
    return localizedString(HeroProgressTexts::statusKey(m_totalMl, m_goalMl, m_isDayOne));
}

QList<HeroProgressDisplay::StatusLine> HeroProgressDisplay::statusLines(qreal areaWidth) const {
    // This is measured with the same font and text the paint uses for the percentage, so the first
    // verdict line leaves exactly its room.
    const qreal percentWidth = QFontMetricsF(PopoverStyle::font(Font::bodyStrong))
                                   .horizontalAdvance(HeroProgressTexts::percentText(m_totalMl, m_goalMl));
    const QString text = statusText();
    QTextLayout layout(text, PopoverStyle::font(Font::body));
    QTextOption option;
    // Breaks at spaces where it can. A single word wider than the line is broken anywhere rather
    // than overflowing.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<StatusLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The first line gets the area minus the percentage and its 8 px gap; for example, 288 −
        // 40 − 8 = 240. Later lines get the full 288. The floor of 1 keeps the width positive when
        // the widget is tiny.
        line.setLineWidth(std::max<qreal>(1, lines.isEmpty() ? areaWidth - percentWidth - 8 : areaWidth));
        // Trimming drops the space left at a break. The natural width is what the paint centres
        // on.
        lines.append({text.mid(line.textStart(), line.textLength()).trimmed(), line.naturalTextWidth()});
    }
    layout.endLayout();
    // An empty verdict still yields one empty line. The height then counts one line, and
    // `paintEvent` can read `lines.first()`.
    if (lines.isEmpty())
        lines.append(StatusLine{});
    return lines;
}

int HeroProgressDisplay::statusLineCount() const {
    // Measured against the widget's current width minus the padding, the same area the paint uses.
    return int(statusLines(width() - 2 * horizontalPadding).size());
}

int HeroProgressDisplay::heightForWidth(int width) const {
    const QFontMetrics figure(PopoverStyle::font(m_compact ? Font::heroCompact : Font::hero));
    const QFontMetrics body(PopoverStyle::font(Font::body));
    const int lines = int(statusLines(width - 2 * horizontalPadding).size());
    // For example, a 40 px figure and 17 px body lines with two verdict lines give 40 + 4 + 4 + 2
    // × 17 = 82.
    return figure.height() + lineSpacing + secondLinePadding + lines * body.height();
}

QSize HeroProgressDisplay::sizeHint() const {
    // 320 matches the width assumed for the popover. The height follows the verdict's wrapping at
    // that width.
    return {320, heightForWidth(320)};
}

void HeroProgressDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area = QRectF(rect()).adjusted(horizontalPadding, 0, -horizontalPadding, 0);

    // Line 1: the figure and the unit, sharing one baseline, shrunk (to half at most) to fit one line.
    QFont figureFont = PopoverStyle::font(m_compact ? Font::heroCompact : Font::hero);
    const QFont unitFont = PopoverStyle::font(Font::micro);
    const QString total = HeroProgressTexts::amountNumberText(m_shownTotalMl, m_unit);
    // A goal of zero or less is drawn as 0.
    const QString goal = HeroProgressTexts::amountNumberText(m_goalMl > 0 ? m_goalMl : 0, m_unit);
    const QString slash = QStringLiteral("/");
    const QString unit = (m_unit == UnitSystem::oz ? QStringLiteral("oz") : QStringLiteral("ml")).toUpper();
    // The sum of the four pieces plus three gaps. `draw` adds a gap after each piece, so only the
    // gap after the unit is not counted.
    const auto lineWidth = [&](const QFont& font) {
        const QFontMetricsF m(font);
        return m.horizontalAdvance(total) + m.horizontalAdvance(slash) + m.horizontalAdvance(goal) + 3 * lineSpacing +
               QFontMetricsF(unitFont).horizontalAdvance(unit);
    };
    // Taken before any shrinking. The second line's top stays put, and the shrunk figure is
    // centred inside the full line height.
    const qreal fullHeight = QFontMetricsF(figureFont).height();
    const qreal fullWidth = lineWidth(figureFont);
    if (fullWidth > area.width()) {
        // An area of 288 against a full width of 360 gives 0.8. Any ratio below 0.5 is held at
        // 0.5.
        const qreal scale = std::max(0.5, area.width() / fullWidth);
        // Fonts set in pixels report a positive pixel size and shrink by pixels, kept to at least
        // 1. Fonts set in points report -1 here and shrink by points.
        if (figureFont.pixelSize() > 0)
            figureFont.setPixelSize(std::max(1, int(figureFont.pixelSize() * scale)));
        else
            figureFont.setPointSizeF(figureFont.pointSizeF() * scale);
    }
    const QFontMetricsF figure(figureFont);
    // Centres the shrunk font's ascent-to-descent box within the unshrunk height, so all four
    // pieces share this baseline.
    const qreal baseline = (fullHeight + figure.ascent() - figure.descent()) / 2;
    // Recomputed with the possibly shrunk font, so the line stays centred.
    qreal x = area.center().x() - lineWidth(figureFont) / 2;
    const auto draw = [&](const QString& text, const QFont& font, const QColor& color) {
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QPointF(x, baseline), text);
        x += QFontMetricsF(font).horizontalAdvance(text) + lineSpacing;
    };
    draw(total, figureFont, PopoverStyle::color(Color::textPrimary));
    draw(slash, figureFont, PopoverStyle::color(Color::textTertiary));
    draw(goal, figureFont, PopoverStyle::color(Color::textSecondary));
    draw(unit, unitFont, PopoverStyle::color(Color::textTertiary));

    // Line 2: the percentage and the verdict, centred together; what of the verdict does not fit beside the
    // percentage goes on centred lines below.
    const QFont percentFont = PopoverStyle::font(Font::bodyStrong);
    const QFont statusFont = PopoverStyle::font(Font::body);
    const QString percent = HeroProgressTexts::percentText(m_totalMl, m_goalMl);
    const qreal percentWidth = QFontMetricsF(percentFont).horizontalAdvance(percent);
    const QList<StatusLine> lines = statusLines(area.width());
    const qreal lineHeight = QFontMetricsF(statusFont).height();
    // The second line starts below the full figure height plus both spacings, as `heightForWidth`
    // counts it.
    qreal top = fullHeight + lineSpacing + secondLinePadding;
    // The first row centres the percentage, its 8 px gap and the first verdict line as one block.
    x = area.center().x() - (percentWidth + 8 + lines.first().width) / 2;
    painter.setFont(percentFont);
    painter.setPen(PopoverStyle::color(Color::textSecondary));
    painter.drawText(QRectF(x, top, percentWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, percent);
    x += percentWidth + 8;
    painter.setFont(statusFont);
    painter.setPen(toneColor(HeroProgressTexts::statusTone(m_totalMl, m_goalMl)));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Lines after the first are centred on their own across the area.
        if (i > 0)
            x = area.center().x() - lines.at(i).width / 2;
        // The box is one pixel wider than the measured text, so it is never narrower than the line
        // it holds.
        painter.drawText(QRectF(x, top, lines.at(i).width + 1, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         lines.at(i).text);
        top += lineHeight;
    }
}

void HeroProgressDisplay::changeEvent(QEvent* event) {
    // A new language can change the verdict's length. `retranslate` therefore lays the widget out
    // again as well as renaming it.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void HeroProgressDisplay::retranslate() {
    setAccessibleName(localizedString(QStringLiteral("stats.label.hydration_progress")));
    updateGeometry();
    update();
}

} // namespace Nerlo

#include "moc_HeroProgressDisplay.cpp"
