/*
 * Builds and paints the desktop widget's views. NerloWidgetView owns one today panel, one week
 * panel and one message view for its whole life, plus a set of quick-add chips that rebuild()
 * throws away and recreates on each change of entry, size family or colour scheme. rebuild() picks
 * the state, configures the panels from the entry's reading and then calls relayout(), which
 * positions the children by which of them are visible. Each panel only stores what configure()
 * hands it and draws everything in its paintEvent. The root view's mouse handlers tell a click,
 * which asks to open the application, from a drag, which reports offsets measured from the press.
 */
#include "WidgetViews.h"

#include "app/interface/formatting/PhraseBreaks.h"
#include "app/interface/formatting/SymbolName.h"
#include "app/interface/widgets/IconView.h"
#include "widget/core/WidgetTexts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace Nerlo {

using namespace WidgetStyle;

namespace {

// Layout sizes in pixels: the padding, spacing and chip height are used by relayout(), the header
// and capsule heights by the panels' painting.
constexpr double outerPadding = 12;
constexpr double stackSpacing = 8;
constexpr double chipHeight = 32;
constexpr double headerHeight = 14;
constexpr double capsuleHeight = 8;

// Draws a full pill track, then the fill from the left, then an optional thin pace tick that
// sticks out 2.5 px above and below the track.
void paintCapsule(QPainter& painter, const QRectF& rect, double fillRatio, std::optional<double> paceFraction,
                  bool goalHit, ColorScheme scheme) {
    const double radius = rect.height() / 2;
    painter.setPen(QPen(color(Role::hairline, scheme), 0.5));
    painter.setBrush(color(Role::track, scheme));
    painter.drawRoundedRect(rect, radius, radius);

    // The ratio is clamped only for the width: above 1 fills the whole track, and 0 or less skips
    // the fill. The fill colour still gets the unclamped ratio.
    const double fillWidth = rect.width() * std::clamp(fillRatio, 0.0, 1.0);
    if (fillWidth > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(capsuleFillColor(fillRatio, goalHit, scheme));
        // The fill's corner radius shrinks with a short fill so it stays a pill. For an 8-px track
        // with a 3-px fill, the radius is min(4, 1.5) = 1.5.
        const double r = std::min(radius, fillWidth / 2);
        painter.drawRoundedRect(QRectF(rect.left(), rect.top(), fillWidth, rect.height()), r, r);
    }
    if (showsPaceMarker(paceFraction)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color(Role::tertiaryText, scheme));
        // The 1.5-px tick is centred on the pace position by the −0.75 offset, and it is 5 px
        // taller than the track.
        const QRectF marker(rect.left() + rect.width() * *paceFraction - 0.75, rect.top() - 2.5, 1.5,
                            rect.height() + 5);
        painter.drawRoundedRect(marker, 0.75, 0.75);
    }
}

} // namespace

// Fixed logical sizes, which the window applies with setFixedSize, so the layout arithmetic below
// can count on them.
QSize widgetSize(WidgetFamily family) {
    return family == WidgetFamily::medium ? QSize(360, 170) : QSize(170, 170);
}

// --- Today's panel

TodayPanel::TodayPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("widget.today"));
    // Clicks pass through to the parent view, which handles opening and dragging.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Stores the values and only schedules a repaint. Drawing reads these fields, so every change must
// come through here.
void TodayPanel::configure(const WidgetReading& reading, ColorScheme scheme, double heroSize, bool showsPercent) {
    m_reading = reading;
    m_scheme = scheme;
    m_heroSize = heroSize;
    m_showsPercent = showsPercent;
    setAccessibleName(widgetAccessibilityLabel(reading));
    update();
}

void TodayPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double w = width();
    const double h = height();
    const bool reached = m_reading.goalReached();

    // Header.
    paintSymbol(painter, QStringLiteral("drop.fill"), QRectF(0, 2, 10, 10), color(Role::ink, m_scheme));
    // The title's right edge. When the percent is shown, the title stops 4 px before it: with w =
    // 146 and a 30-px percent, the percent takes 116–146 and the title gets 14–112, which is 98
    // px.
    double titleRight = w;
    if (m_showsPercent) {
        painter.setPen(reached ? color(Role::success, m_scheme) : color(Role::secondaryText, m_scheme));
        const QFont percentFont = textFont(11, QFont::DemiBold);
        const QString percent = m_reading.percentText();
        const double percentWidth = QFontMetricsF(percentFont).horizontalAdvance(percent);
        painter.setFont(percentFont);
        painter.drawText(QRectF(w - percentWidth, 0, percentWidth, headerHeight), Qt::AlignRight | Qt::AlignVCenter,
                         percent);
        titleRight = w - percentWidth - 4;
    }
    painter.setPen(color(Role::secondaryText, m_scheme));
    drawFittedText(painter, QRectF(14, 0, std::max(0.0, titleRight - 14), headerHeight),
                   widgetText("widget.today.title"), textFont(11, QFont::Medium), 1.0,
                   Qt::AlignLeft | Qt::AlignVCenter);

    // From the bottom up: what remains, the capsule, the figure row.
    const QRectF below(0, h - headerHeight, w, headerHeight);
    // With no remaining amount, the line says the goal is hit instead.
    if (const auto remaining = m_reading.remainingMl()) {
        painter.setPen(color(Role::secondaryText, m_scheme));
        drawFittedText(painter, below,
                       widgetText("widget.today.remaining %@", {format(m_reading.unitSystem, *remaining)}),
                       textFont(11), 0.7, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        painter.setPen(color(Role::success, m_scheme));
        drawFittedText(painter, below, widgetText("widget.today.goal_hit"), textFont(11, QFont::DemiBold), 1.0,
                       Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The capsule sits stackSpacing above the bottom line, and the figure row sits stackSpacing
    // above the capsule.
    const QRectF capsule(0, below.top() - stackSpacing - capsuleHeight, w, capsuleHeight);
    paintCapsule(painter, capsule, m_reading.fillRatio(), m_reading.paceFraction, reached, m_scheme);

    // The figure row shrinks as one line down to half its size, then the goal text is cut.
    const QString hero = m_reading.heroNumber();
    const QString goal = QStringLiteral("/ ") + format(m_reading.unitSystem, m_reading.goalMl);
    double scale = 1.0;
    QFont heroFont = textFont(m_heroSize, QFont::Bold);
    QFont goalFont = textFont(11);
    // Tries scales 1.0, 0.95 and so on down to 0.5 and stops at the first where hero, 4-px gap and
    // goal fit in w. If none fits, the last scale tried stays. For example, hero 38 at 0.8 gives
    // 30 px, and the goal 11 × 0.8 rounds to 9 px.
    for (; scale >= 0.5; scale -= 0.05) {
        heroFont.setPixelSize(std::max(1, int(std::round(m_heroSize * scale))));
        goalFont.setPixelSize(std::max(1, int(std::round(11 * scale))));
        if (QFontMetricsF(heroFont).horizontalAdvance(hero) + 4 + QFontMetricsF(goalFont).horizontalAdvance(goal) <= w)
            break;
    }
    const QFontMetricsF heroMetrics(heroFont);
    // The descent is taken off so that descenders end stackSpacing above the capsule.
    const double baseline = capsule.top() - stackSpacing - heroMetrics.descent();
    // Capped at w so the goal text starts inside the panel. It may then get 0 width and draw
    // nothing.
    const double heroWidth = std::min(heroMetrics.horizontalAdvance(hero), w);
    painter.setFont(heroFont);
    painter.setPen(color(Role::primaryText, m_scheme));
    painter.drawText(QPointF(0, baseline), heroMetrics.elidedText(hero, Qt::ElideRight, w));
    const QFontMetricsF goalMetrics(goalFont);
    painter.setFont(goalFont);
    painter.setPen(color(Role::secondaryText, m_scheme));
    painter.drawText(QPointF(heroWidth + 4, baseline),
                     goalMetrics.elidedText(goal, Qt::ElideRight, std::max(0.0, w - heroWidth - 4)));
}

// --- Week panel

WeekPanel::WeekPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("widget.week"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WeekPanel::configure(const WidgetReading& reading, ColorScheme scheme) {
    m_reading = reading;
    m_scheme = scheme;
    // The accessible name joins the title with the goal-hit count, since the bars themselves say
    // nothing to a screen reader.
    const auto count = reading.goalHitCount();
    setAccessibleName(widgetText("widget.week.title") + QLatin1String(", ") + goalHitsText(count.hits, count.days));
    update();
}

// The vertical block is the 52-px bars, a 4-px gap and 11-px labels. Space left under the header
// and above the 12-px streak row is split evenly above and below it. In a 106-px panel with a
// streak, free = 106 − 14 − 4 − 12 − 67 = 9, so the bars start at 22.5.
QRectF WeekPanel::barsArea() const {
    const double streakHeight = m_reading.streakDays >= 1 ? 12 : 0;
    const double block = weekBarsHeight + 4 + 11;
    const double free = std::max(0.0, height() - headerHeight - 4 - streakHeight - block);
    return QRectF(0, headerHeight + 4 + free / 2, width(), weekBarsHeight);
}

// Equal columns with 4-px gaps, with bars bottom-aligned at their computed heights. An empty week
// gives no rects. For 150 px and 7 days, each column is (150 − 24) / 7 = 18 px, and bar i starts
// at 22·i.
QList<QRectF> WeekPanel::barRects() const {
    QList<QRectF> rects;
    const qsizetype days = m_reading.week.size();
    if (days == 0)
        return rects;
    const QRectF area = barsArea();
    const double column = (area.width() - 4.0 * double(days - 1)) / double(days);
    for (qsizetype i = 0; i < days; ++i) {
        const double barH = barHeight(m_reading.week[i]);
        rects.append(QRectF(area.left() + double(i) * (column + 4), area.bottom() - barH, column, barH));
    }
    return rects;
}

void WeekPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const auto count = m_reading.goalHitCount();

    const QFont hitsFont = textFont(11, QFont::DemiBold);
    const QString hits = goalHitsText(count.hits, count.days);
    // The count gets at most 60 % of the width, so the title always keeps the rest less 4 px and
    // shrinks to 70 % or is elided.
    const double hitsWidth = std::min(QFontMetricsF(hitsFont).horizontalAdvance(hits), w * 0.6);
    painter.setPen(color(Role::secondaryText, m_scheme));
    drawFittedText(painter, QRectF(w - hitsWidth, 0, hitsWidth, headerHeight), hits, hitsFont, 0.7,
                   Qt::AlignRight | Qt::AlignVCenter);
    drawFittedText(painter, QRectF(0, 0, std::max(0.0, w - hitsWidth - 4), headerHeight),
                   widgetText("widget.week.title"), textFont(11, QFont::Medium), 0.7, Qt::AlignLeft | Qt::AlignVCenter);

    const QRectF area = barsArea();
    const QList<QRectF> bars = barRects();
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const WidgetDay& day = m_reading.week[i];
        // Today's outline spans the whole bars area in the bar's column, not just the bar's own
        // height.
        const QRectF column(bars[i].left(), area.top(), bars[i].width(), area.height());
        if (day.isToday) {
            painter.setPen(QPen(color(Role::todayOutline, m_scheme, 0.35), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(column.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(barColor(day, m_scheme));
        painter.drawRoundedRect(bars[i], std::min(3.0, bars[i].height() / 2), 3);

        // Each label is 2 px wider than its column on each side and 11 px tall, the height
        // barsArea() reserves for it.
        const QRectF label(column.left() - 2, area.bottom() + 4, column.width() + 4, 11);
        painter.setPen(day.isToday ? color(Role::secondaryText, m_scheme) : color(Role::tertiaryText, m_scheme));
        painter.setFont(textFont(9, day.isToday ? QFont::Bold : QFont::Normal));
        painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, weekdayLabel(day));
    }
    // The goal line sits where a bar of ratio 1 ends.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color(Role::hairline, m_scheme));
    // 52 / 1.35 puts the line about 38.5 px above the bars' bottom.
    painter.drawRect(QRectF(0, area.bottom() - weekBarsHeight / weekRatioCap, w, 1));

    // Drawn only when barsArea() reserved the 12-px streak row at the bottom.
    if (m_reading.streakDays >= 1) {
        painter.setPen(color(Role::tertiaryText, m_scheme));
        const QString streak = QString::fromUcs4(U"\U0001F525 ") + streakText(m_reading.streakDays);
        drawFittedText(painter, QRectF(0, height() - 12, w, 12), streak, textFont(10), 0.7,
                       Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// --- Chips

QuickAddChip::QuickAddChip(const WidgetPreset& preset, UnitSystem unit, ColorScheme scheme, QWidget* parent)
    : QAbstractButton(parent), m_preset(preset), m_unit(unit), m_scheme(scheme) {
    // The object name carries the preset id, so each chip can be found by its preset.
    setObjectName(QStringLiteral("widget.chip.") + presetIdText());
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab and pressed with Space, but a click leaves no focus ring behind.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(widgetText("widget.quickadd.accessibility %@", {preset.name}));
    setToolTip(accessibleName());
}

QString QuickAddChip::presetIdText() const {
    // Removes the braces and upper-cases the hex digits.
    return m_preset.id.toString(QUuid::WithoutBraces).toUpper();
}

void QuickAddChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset lays the 1-px border on whole pixels.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // For a 32-px chip the radius is 16, which makes a full pill. Shorter chips use half their
    // height.
    const double radius = std::min(16.0, frame.height() / 2);
    painter.setPen(QPen(color(Role::ink, m_scheme, 0.18), 1));
    // Pressing deepens the tint from 12 % to 20 % ink.
    painter.setBrush(color(Role::ink, m_scheme, isDown() ? 0.2 : 0.12));
    painter.drawRoundedRect(frame, radius, radius);
    // A 2-px focus ring drawn 1 px inside the border. The focus handlers repaint so that it
    // appears and disappears.
    if (hasFocus()) {
        painter.setPen(QPen(color(Role::ink, m_scheme), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }

    const QString volume = format(m_unit, m_preset.volumeMl);
    QFont volumeFont = textFont(11, QFont::Medium);
    // Icon (13 px), gap (4 px) and text are centred together, with 8 px kept on each side. For a
    // 100-px chip and 40-px text: available = 67, total = 57, left = 21.5.
    const double available = std::max(0.0, width() - 16.0 - 13 - 4);
    const double textWidth = std::min(QFontMetricsF(volumeFont).horizontalAdvance(volume), available);
    const double total = 13 + 4 + textWidth;
    const double left = (width() - total) / 2;
    const QRectF iconRect(left, (height() - 13) / 2.0, 13, 13);
    // A symbol name is drawn as a monochrome ink symbol, and anything else goes through the emoji
    // path.
    if (isSymbolName(m_preset.icon)) {
        paintSymbol(painter, m_preset.icon, iconRect, color(Role::ink, m_scheme));
    } else {
        // In colour from the emoji face, as in the application, and edged: a light emoji (the default glass)
        // stays visible on the chip's light tint.
        IconView::paintEdged(painter, m_preset.icon, 13, iconRect.adjusted(-4, -4, 4, 4),
                             color(Role::primaryText, m_scheme), color(Role::primaryText, m_scheme, 0.3));
    }
    painter.setPen(color(Role::primaryText, m_scheme));
    drawFittedText(painter, QRectF(left + 17, 0, available, height()), volume, volumeFont, 0.7,
                   Qt::AlignLeft | Qt::AlignVCenter);
}

// --- Message

WidgetMessageView::WidgetMessageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("widget.message"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WidgetMessageView::configure(const QString& message, ColorScheme scheme) {
    // The drawn text and the accessible name are derived separately from the same message.
    m_message = keepPhrasesTogether(message);
    m_scheme = scheme;
    setAccessibleName(withoutPhraseMarks(message));
    update();
}

void WidgetMessageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF inner = QRectF(rect()).adjusted(16, 16, -16, -16);
    // At most three lines: the font shrinks down to 80 % first, then the text is cut.
    QFont messageFont = textFont(11);
    QRectF textBounds;
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    // Tries 11, 10 and 9 px, since ceil(8.8) = 9. It stops at the first size whose wrapped text
    // fits three lines, with 0.5 px of tolerance. Otherwise 9 px stays.
    for (int size = 11; size >= int(std::ceil(11 * 0.8)); --size) {
        messageFont.setPixelSize(size);
        const QFontMetricsF metrics(messageFont);
        textBounds = metrics.boundingRect(QRectF(0, 0, inner.width(), 1e6), flags, m_message);
        if (textBounds.height() <= metrics.lineSpacing() * 3 + 0.5)
            break;
    }
    const QFontMetricsF metrics(messageFont);
    // The text block is capped at three lines, and the drop (20 px), the gap (8 px) and the text
    // are centred together vertically.
    const double textHeight = std::min(textBounds.height(), metrics.lineSpacing() * 3);
    const double total = 20 + 8 + textHeight;
    const double top = inner.top() + (inner.height() - total) / 2;
    paintSymbol(painter, QStringLiteral("drop"), QRectF(inner.center().x() - 10, top, 20, 20),
                color(Role::ink, m_scheme, 0.55));
    painter.setFont(messageFont);
    painter.setPen(color(Role::secondaryText, m_scheme));
    // The clip holds the text to three lines. The drawing rectangle is one line taller, so
    // anything past the third line is cut by the clip.
    painter.setClipRect(QRectF(inner.left(), top + 28, inner.width(), textHeight));
    painter.drawText(QRectF(inner.left(), top + 28, inner.width(), textHeight + metrics.lineSpacing()), flags,
                     m_message);
}

// --- The entry view

NerloWidgetView::NerloWidgetView(QWidget* parent)
    : QWidget(parent), m_today(new TodayPanel(this)), m_week(new WeekPanel(this)),
      m_message(new WidgetMessageView(this)) {
    setObjectName(QStringLiteral("widget.view"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Run once at construction, so the default entry shows the message state before any entry
    // arrives.
    rebuild();
}

void NerloWidgetView::setEntry(const NerloWidgetEntry& entry) {
    m_entry = entry;
    rebuild();
}

void NerloWidgetView::setFamily(WidgetFamily family) {
    // Family and scheme changes are skipped when unchanged. setEntry always rebuilds.
    if (family == m_family)
        return;
    m_family = family;
    rebuild();
}

void NerloWidgetView::setColorScheme(ColorScheme scheme) {
    if (scheme == m_scheme)
        return;
    m_scheme = scheme;
    rebuild();
}

void NerloWidgetView::rebuild() {
    // A chip's own click leads here (the quick add reloads at once), so it must outlive its signal.
    for (QuickAddChip* chip : std::as_const(m_chips)) {
        chip->hide();
        // The chip is hidden at once so it neither paints nor takes clicks. Its deletion waits for
        // the event loop.
        chip->deleteLater();
    }
    m_chips.clear();
    // Ready needs both the ready kind and a reading. Any other state shows the message view alone.
    const bool ready = m_entry.state.kind == NerloWidgetState::Kind::ready && m_entry.state.reading;
    m_message->setVisible(!ready);
    m_today->setVisible(ready);
    if (!ready) {
        m_week->hide();
        // Only the day-ended kind gets its own message. Every other non-ready state shows the
        // empty title.
        m_message->configure(m_entry.state.kind == NerloWidgetState::Kind::dayEnded
                                 ? widgetText("widget.day_ended.title")
                                 : widgetText("widget.empty.title"),
                             m_scheme);
        setAccessibleName(m_message->accessibleName());
    } else {
        const WidgetReading& reading = *m_entry.state.reading;
        const bool medium = m_family == WidgetFamily::medium;
        // Medium uses a smaller figure (32 instead of 38) and drops the header percent.
        m_today->configure(reading, m_scheme, medium ? 32 : 38, !medium);
        // The week panel shows only in medium and with days to show, but it is configured either
        // way.
        m_week->setVisible(medium && !reading.week.isEmpty());
        m_week->configure(reading, m_scheme);
        // Up to three chips in medium and one in small, or fewer if fewer presets exist.
        const qsizetype shown = std::min<qsizetype>(reading.presets.size(), medium ? 3 : 1);
        for (qsizetype i = 0; i < shown; ++i) {
            auto* chip = new QuickAddChip(reading.presets[i], reading.unitSystem, m_scheme, this);
            connect(chip, &QAbstractButton::clicked, this,
                    [this, chip] { Q_EMIT quickAddRequested(chip->presetIdText()); });
            chip->show();
            m_chips.append(chip);
        }
        setAccessibleName(widgetText("widget.display_name"));
    }
    // Must come after the visibility changes above, since relayout() splits the space by whether
    // the week panel is visible.
    relayout();
    update();
}

// The message view covers the whole view. The chips form an equal-width row along the bottom of
// the 12-px-inset content. In small (170 px), the one chip spans 12–158 horizontally and 126–158
// vertically, and the panels get 12–118.
void NerloWidgetView::relayout() {
    m_message->setGeometry(rect());
    const QRectF content = QRectF(rect()).adjusted(outerPadding, outerPadding, -outerPadding, -outerPadding);
    QRectF top = content;
    if (!m_chips.isEmpty()) {
        top.setBottom(content.bottom() - chipHeight - stackSpacing);
        const double count = double(m_chips.size());
        // For medium's 336-px content and three chips: (336 − 16) / 3 ≈ 106.7 px each.
        const double chipWidth = (content.width() - stackSpacing * (count - 1)) / count;
        for (qsizetype i = 0; i < m_chips.size(); ++i) {
            m_chips[i]->setGeometry(QRectF(content.left() + double(i) * (chipWidth + stackSpacing),
                                           content.bottom() - chipHeight, chipWidth, chipHeight)
                                        .toRect());
        }
    }
    // isVisibleTo, not isVisible, so the split is also right before the window is shown.
    if (m_week->isVisibleTo(this)) {
        // The two panels share the width less a 25-px gap: 12 px, a 1-px divider, and 12 px. For
        // 336 px each panel gets 155.5.
        const double half = (top.width() - 2 * 12 - 1) / 2;
        m_today->setGeometry(QRectF(top.left(), top.top(), half, top.height()).toRect());
        m_week->setGeometry(
            QRectF(top.left() + half + 25, top.top(), top.right() - (top.left() + half + 25), top.height()).toRect());
    } else {
        m_today->setGeometry(top.toRect());
    }
}

void NerloWidgetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The widget paints its own opaque background in its own scheme.
    painter.fillRect(rect(), color(Role::background, m_scheme));
    // The dark widget would melt into a dark desktop; the light one stands out by itself.
    if (m_scheme == ColorScheme::dark) {
        painter.setPen(QPen(color(Role::edge, m_scheme), 1));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (hasFocus()) {
        painter.setPen(QPen(color(Role::ink, m_scheme), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    if (m_week->isVisibleTo(this)) {
        const QRect today = m_today->geometry();
        // The divider goes in the middle of the 25-px gap relayout() leaves after the today panel.
        painter.fillRect(QRectF(today.right() + 13, today.top(), 1, today.height()), color(Role::divider, m_scheme));
    }
}

void NerloWidgetView::resizeEvent(QResizeEvent*) {
    relayout();
}

// Return, Enter and Space open the application. Other keys go to QWidget.
void NerloWidgetView::keyPressEvent(QKeyEvent* event) {
    // From the keyboard the widget itself is what a click outside the chips is: it opens the application.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT openRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Other buttons are ignored so the event can go on to the parent.
void NerloWidgetView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Global coordinates are used because the window itself moves under the pointer while
    // dragging.
    m_pressAt = event->globalPosition().toPoint();
    m_dragging = false;
}

// Without a press it does nothing. A drag begins once the pointer has moved the drag distance, and
// from then on each move reports the full offset from the press, not the last step.
void NerloWidgetView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressAt)
        return;
    const QPoint offset = event->globalPosition().toPoint() - *m_pressAt;
    if (!m_dragging && offset.manhattanLength() >= QApplication::startDragDistance())
        m_dragging = true;
    if (m_dragging)
        Q_EMIT dragged(offset);
}

// A release with no drag opens the application only if it lands inside the view. After a drag, it
// ends the drag instead.
void NerloWidgetView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressAt) {
        event->ignore();
        return;
    }
    m_pressAt.reset();
    if (m_dragging) {
        m_dragging = false;
        Q_EMIT dragFinished();
    } else if (rect().contains(event->position().toPoint())) {
        Q_EMIT openRequested();
    }
}

} // namespace Nerlo

#include "moc_WidgetViews.cpp"
