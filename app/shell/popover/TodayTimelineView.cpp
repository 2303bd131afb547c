/*
 * Builds the popover's list of today's log entries under a title, with an optional caffeine chip
 * at the header's end. setContent compares the new logs, unit and caffeine with the stored ones
 * and only on a change calls rebuild, which replaces the chip and then either an empty-state view
 * or a scroll area of TodayTimelineRow widgets. Each row paints itself through PlainButton's
 * painter hook and is clickable only when the view holds a tap handler, which then receives that
 * row's log. The scroll area's minimum and maximum heights come from the rows' size hints, so the
 * list is what shrinks when room runs short.
 */
#include "TodayTimelineView.h"

#include "IconView.h"
#include "PopoverStyle.h"
#include "app/interface/EmptyStateView.h"
#include "app/interface/Formatting.h"
#include "app/interface/Painting.h"
#include "platform/Clock.h"
#include "platform/LocalizedBundle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace Nerlo {

namespace {

using PopoverStyle::Color;
using PopoverStyle::Font;

// Inset of a row's content from its box: 8 on each side across, 4 above and below.
constexpr qreal rowPaddingX = 8;
constexpr qreal rowPaddingY = 4;

} // namespace

// The texts object made from the total and the limit supplies the tooltip, accessible name, label
// and over-limit state; a fixed size policy keeps the chip at its hint.
CaffeineChip::CaffeineChip(double totalMg, int limitMg, QWidget* parent) : QWidget(parent), m_texts{totalMg, limitMg} {
    setObjectName(QStringLiteral("popover.caffeine"));
    setToolTip(m_texts.help());
    setAccessibleName(m_texts.accessibilityLabel());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CaffeineChip::sizeHint() const {
    const QFontMetricsF metrics(PopoverStyle::font(Font::caption));
    // Text advance plus 8 on each side, font line plus 4; e.g. a 50.3 px text gives ceil(66.3) =
    // 67 px wide.
    return {int(std::ceil(metrics.horizontalAdvance(m_texts.text()) + 16)), int(std::ceil(metrics.height() + 4))};
}

void CaffeineChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool over = m_texts.isOver();
    painter.setPen(Qt::NoPen);
    // Over the limit, a faint warning fill at 0.14 opacity with warning text; otherwise the
    // surface colour with secondary text.
    painter.setBrush(over ? PopoverStyle::color(Color::warning, 0.14) : PopoverStyle::color(Color::surface));
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    painter.setFont(PopoverStyle::font(Font::caption));
    painter.setPen(PopoverStyle::color(over ? Color::warning : Color::textSecondary));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, m_texts.text());
}

TodayTimelineRow::TodayTimelineRow(const HydrationLog& log, UnitSystem unit, std::function<void()> onTap,
                                   QWidget* parent)
    : PlainButton(parent), m_log(log), m_unit(unit), m_tappable(bool(onTap)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(TimelineTexts::accessibilityText(m_log, m_unit, timeText()));
    setPainter([this](QPainter& painter, const QRectF& box, const PlainButton&) { paintRow(painter, box); });
    if (m_tappable) {
        setAccessibleDescription(localizedString(QStringLiteral("timeline.entry.edit_hint")));
        // The handler is moved into the connection, which owns it from then on.
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    } else {
        // Not a button then: no focus, no hand, no highlight.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        // Presses pass through to what lies below, so clicked never fires on such a row.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QString TodayTimelineRow::timeText() const {
    return formatTimelineTime(m_log.timestamp);
}

QSize TodayTimelineRow::sizeHint() const {
    // The amount column is one bold line plus, with a counted hint, one micro line; the row takes
    // the tallest of that, the body line and the 20 px icon, plus 4 above and below. E.g. 17 + 12
    // = 29 gives a 37 px row.
    qreal amountColumn = QFontMetricsF(PopoverStyle::font(Font::bodyStrong)).height();
    if (TimelineTexts::countedHint(m_log, m_unit))
        amountColumn += QFontMetricsF(PopoverStyle::font(Font::micro)).height();
    const qreal content = std::max({amountColumn, QFontMetricsF(PopoverStyle::font(Font::body)).height(), 20.0});
    return {288, int(std::ceil(content + 2 * rowPaddingY))};
}

void TodayTimelineRow::paintRow(QPainter& painter, const QRectF& box) const {
    // Only a tappable row under the pointer gets the highlight and the pencil.
    const bool highlighted = m_tappable && isHovering();
    if (highlighted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(PopoverStyle::color(Color::surface));
        painter.drawRoundedRect(box, 6, 6);
    }
    const QRectF content = box.adjusted(rowPaddingX, rowPaddingY, -rowPaddingX, -rowPaddingY);
    qreal x = content.left();

    painter.setFont(PopoverStyle::font(Font::caption));
    painter.setPen(PopoverStyle::color(Color::textSecondary));
    // Fixed columns from the left: 44 for the time, 8 gap, 20 for the icon, 8 gap; the name starts
    // 80 past the content's left edge.
    painter.drawText(QRectF(x, content.top(), 44, content.height()), Qt::AlignLeft | Qt::AlignVCenter, timeText());
    x += 44 + 8;
    IconView::paint(painter, TimelineTexts::icon(m_log), 16, QRectF(x, content.top(), 20, content.height()),
                    PopoverStyle::color(Color::textPrimary));
    x += 20 + 8;

    // From the trailing edge: the pencil's kept space, then the amount column, which never gives way.
    qreal right = content.right();
    // The pencil's 16 plus an 8 gap is kept whenever the row is tappable, drawn or not, so the
    // amount doesn't shift as the pointer enters.
    if (m_tappable) {
        const QRectF pencil(right - 16, content.top(), 16, content.height());
        if (highlighted)
            PopoverStyle::paintSymbol(painter, QStringLiteral("pencil"), pencil.adjusted(2, 0, -2, 0),
                                      PopoverStyle::color(Color::textTertiary));
        right -= 16 + 8;
    }
    const QFont amountFont = PopoverStyle::font(Font::bodyStrong);
    const QFont hintFont = PopoverStyle::font(Font::micro);
    const QString amount = TimelineTexts::amountText(m_log, m_unit);
    const auto hint = TimelineTexts::countedHint(m_log, m_unit);
    // The column is as wide as the wider of amount and hint; both are right-aligned to the same
    // edge.
    qreal columnWidth = QFontMetricsF(amountFont).horizontalAdvance(amount);
    if (hint)
        columnWidth = std::max(columnWidth, QFontMetricsF(hintFont).horizontalAdvance(*hint));
    const qreal amountHeight = QFontMetricsF(amountFont).height();
    const qreal hintHeight = hint ? QFontMetricsF(hintFont).height() : 0;
    // Amount and hint are centred together as one block in the content's height.
    const qreal columnTop = content.center().y() - (amountHeight + hintHeight) / 2;
    painter.setFont(amountFont);
    painter.setPen(PopoverStyle::color(Color::textPrimary));
    painter.drawText(QRectF(right - columnWidth, columnTop, columnWidth, amountHeight),
                     Qt::AlignRight | Qt::AlignVCenter, amount);
    if (hint) {
        painter.setFont(hintFont);
        painter.setPen(PopoverStyle::color(Color::textTertiary));
        painter.drawText(QRectF(right - columnWidth, columnTop + amountHeight, columnWidth, hintHeight),
                         Qt::AlignRight | Qt::AlignVCenter, *hint);
    }
    right -= columnWidth + 8;

    const QFont nameFont = PopoverStyle::font(Font::body);
    painter.setFont(nameFont);
    painter.setPen(PopoverStyle::color(Color::textPrimary));
    // The name gets what is left between x and the amount column, never less than 0, and is elided
    // to fit. E.g. a 288 box: x = 88, tappable right = 280 − 24 = 256, a 40 px amount leaves 256 −
    // 48 − 88 = 120 px.
    const qreal nameWidth = std::max<qreal>(0, right - x);
    painter.drawText(QRectF(x, content.top(), nameWidth, content.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(nameFont).elidedText(TimelineTexts::displayName(m_log), Qt::ElideRight, nameWidth));
}

TodayTimelineView::TodayTimelineView(QWidget* parent)
    : QWidget(parent), m_title(new QLabel(this)), m_header(new QWidget(this)), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    header->addWidget(m_title);
    header->addStretch(1);
    PopoverStyle::styleLabel(m_title, Font::bodyStrong, Color::textPrimary);
    m_layout->addWidget(m_header);
    retranslate();
}

void TodayTimelineView::setContent(const QList<HydrationLog>& logs, UnitSystem unit, std::optional<Caffeine> caffeine) {
    // Both absent counts as equal; m_caffeine is dereferenced only when both are present.
    const bool sameCaffeine =
        caffeine.has_value() == m_caffeine.has_value() &&
        (!caffeine || (caffeine->totalMg == m_caffeine->totalMg && caffeine->limitMg == m_caffeine->limitMg));
    // m_built makes the first call build even when it brings the same empty list the view starts
    // with.
    if (m_built && logs == m_logs && unit == m_unit && sameCaffeine)
        return;
    m_logs = logs;
    m_unit = unit;
    m_caffeine = caffeine;
    rebuild();
}

void TodayTimelineView::rebuild() {
    m_built = true;
    // The chip is remade each rebuild and added after the header's stretch, so it sits at the
    // right end.
    delete m_chip;
    m_chip = nullptr;
    if (m_caffeine) {
        m_chip = new CaffeineChip(m_caffeine->totalMg, m_caffeine->limitMg, m_header);
        m_header->layout()->addWidget(m_chip);
    }
    delete m_empty;
    m_empty = nullptr;
    delete m_scroll;
    m_scroll = nullptr;
    // The row pointers belonged to the deleted scroll area's list.
    m_rows.clear();

    if (m_logs.isEmpty()) {
        m_empty = new EmptyStateView(EmptyStateView::Content{.iconName = QStringLiteral("drop"),
                                                             .titleKey = QStringLiteral("popover.timeline.empty"),
                                                             .subtitleKey = QStringLiteral("empty.today.no_logs"),
                                                             .compact = true},
                                     this);
        m_empty->setObjectName(QStringLiteral("popover.timeline.empty"));
        m_layout->addWidget(m_empty);
        return;
    }

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("popover.timeline.list"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The theme's thin bar shows that more entries follow below the list's end.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The list has no parent until setWidget takes it into the scroll area.
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(4);
    // Starts with the column's 2 + 2 margins, adds each row and a 4 spacing, then drops the last
    // spacing: three 28 px rows give 4 + 3 × 32 − 4 = 96.
    int height = 4;
    for (const HydrationLog& log : m_logs) {
        std::function<void()> tap;
        if (m_onTap)
            tap = [this, log] { m_onTap(log); };
        auto* row = new TodayTimelineRow(log, m_unit, std::move(tap), list);
        column->addWidget(row);
        m_rows.append(row);
        height += row->sizeHint().height() + 4;
    }
    height -= 4;
    m_scroll->setWidget(list);
    // The rows lie on the popover's own background.
    Painting::makeClear(m_scroll);
    // At most 120 high, and the one part of the popover that gives way when the undo card needs room: down
    // to the newest entry, the rest scrolls. A scroll area's own minimum counts a whole scroll bar's
    // length, and the popover would squeeze the hero and the tiles instead.
    m_scroll->setMaximumHeight(std::min(height, maxListHeight));
    // E.g. rows of 28 with a total of 96 give a minimum of min(96, 4 + 28) = 32, the first row and
    // the margins.
    m_scroll->setMinimumHeight(std::min(height, 4 + m_rows.first()->sizeHint().height()));
    m_scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_layout->addWidget(m_scroll);
}

void TodayTimelineView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void TodayTimelineView::retranslate() {
    m_title->setText(localizedString(QStringLiteral("popover.timeline.title")));
}

} // namespace Nerlo
