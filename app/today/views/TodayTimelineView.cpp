#include "TodayTimelineView.h"

#include "WholeRowList.h"
#include "app/interface/formatting/Formatting.h"
#include "app/interface/widgets/ElidedTextTip.h"
#include "app/interface/widgets/EmptyStateView.h"
#include "app/interface/widgets/IconView.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "platform/core/Clock.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace Nerlo {

namespace {

using PopoverStyle::Color;
using PopoverStyle::Font;

constexpr qreal rowPaddingX = 8;
constexpr qreal rowPaddingY = 4;

// The chip's cup is drawn from the emoji face on its own, in colour: the text faces would draw it as a grey
// glyph. What follows it is text.
constexpr qreal chipIconSize = 12;
// An emoji is wider than its size.
constexpr qreal chipIconWidth = 16;
constexpr qreal chipIconGap = 3;

QString chipIcon(const QString& text) {
    return text.section(u' ', 0, 0);
}

QString chipAmount(const QString& text) {
    return text.section(u' ', 1);
}

} // namespace

CaffeineChip::CaffeineChip(double totalMg, int limitMg, QWidget* parent) : QWidget(parent), m_texts{totalMg, limitMg} {
    setObjectName(QStringLiteral("popover.caffeine"));
    setToolTip(m_texts.help());
    setAccessibleName(m_texts.accessibilityLabel());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CaffeineChip::sizeHint() const {
    const QFontMetricsF metrics(PopoverStyle::font(Font::caption));
    const qreal width = chipIconWidth + chipIconGap + metrics.horizontalAdvance(chipAmount(m_texts.text()));
    return {int(std::ceil(width + 16)), int(std::ceil(std::max(metrics.height(), chipIconWidth) + 4))};
}

void CaffeineChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool over = m_texts.isOver();
    painter.setPen(Qt::NoPen);
    painter.setBrush(over ? PopoverStyle::color(Color::warning, 0.14) : PopoverStyle::color(Color::surface));
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    const QRectF content = QRectF(rect()).adjusted(8, 0, -8, 0);
    const QColor ink = PopoverStyle::color(over ? Color::warning : Color::textSecondary);
    IconView::paint(painter, chipIcon(m_texts.text()), chipIconSize,
                    QRectF(content.left(), (height() - chipIconWidth) / 2, chipIconWidth, chipIconWidth), ink);
    painter.setFont(PopoverStyle::font(Font::caption));
    painter.setPen(ink);
    painter.drawText(content.adjusted(chipIconWidth + chipIconGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     chipAmount(m_texts.text()));
}

TodayTimelineRow::TodayTimelineRow(const HydrationLog& log, UnitSystem unit, std::function<void()> onTap,
                                   QWidget* parent)
    : PlainButton(parent), m_log(log), m_unit(unit), m_tappable(bool(onTap)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(TimelineTexts::accessibilityText(m_log, m_unit, timeText()));
    setPainter([this](QPainter& painter, const QRectF& box, const PlainButton&) { paintRow(painter, box); });
    ElidedTextTip::install(this, [this](const QPoint&) {
        return ElidedTextTip::ifCut(TimelineTexts::displayName(m_log), PopoverStyle::font(Font::body),
                                    partsIn(QRectF(rect())).name.width());
    });
    if (m_tappable) {
        setAccessibleDescription(localizedString(QStringLiteral("timeline.entry.edit_hint")));
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    } else {
        // Not a button then: no focus, no hand, no highlight.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QString TodayTimelineRow::timeText() const {
    return formatTimelineTime(m_log.timestamp);
}

QSize TodayTimelineRow::sizeHint() const {
    qreal amountColumn = QFontMetricsF(PopoverStyle::font(Font::bodyStrong)).height();
    if (TimelineTexts::countedHint(m_log, m_unit))
        amountColumn += QFontMetricsF(PopoverStyle::font(Font::micro)).height();
    const qreal content = std::max({amountColumn, QFontMetricsF(PopoverStyle::font(Font::body)).height(), 20.0});
    return {288, int(std::ceil(content + 2 * rowPaddingY))};
}

TodayTimelineRow::Geometry TodayTimelineRow::partsIn(const QRectF& box) const {
    Geometry parts;
    const QRectF content = box.adjusted(rowPaddingX, rowPaddingY, -rowPaddingX, -rowPaddingY);
    parts.time = QRectF(content.left(), content.top(), 44, content.height());
    parts.icon = QRectF(parts.time.right() + 8, content.top(), 20, content.height());

    // The amount column keeps the trailing edge, so nothing shifts under the pointer; the pencil comes in
    // before it, and the name takes every pixel the pencil leaves free.
    const QFontMetricsF amountMetrics(PopoverStyle::font(Font::bodyStrong));
    const QFontMetricsF hintMetrics(PopoverStyle::font(Font::micro));
    const auto hint = TimelineTexts::countedHint(m_log, m_unit);
    qreal columnWidth = amountMetrics.horizontalAdvance(TimelineTexts::amountText(m_log, m_unit));
    if (hint)
        columnWidth = std::max(columnWidth, hintMetrics.horizontalAdvance(*hint));
    const qreal columnHeight = amountMetrics.height() + (hint ? hintMetrics.height() : 0);
    const qreal columnTop = content.center().y() - columnHeight / 2;
    parts.amount = QRectF(content.right() - columnWidth, columnTop, columnWidth, amountMetrics.height());
    if (hint)
        parts.hint = QRectF(parts.amount.left(), parts.amount.bottom(), columnWidth, hintMetrics.height());

    qreal nameRight = parts.amount.left() - 8;
    if (m_tappable && isHovering()) {
        parts.pencil = QRectF(nameRight - 16, content.top(), 16, content.height());
        nameRight = parts.pencil.left() - 8;
    }
    const qreal nameLeft = parts.icon.right() + 8;
    parts.name = QRectF(nameLeft, content.top(), std::max<qreal>(0, nameRight - nameLeft), content.height());
    return parts;
}

void TodayTimelineRow::paintRow(QPainter& painter, const QRectF& box) const {
    const bool highlighted = m_tappable && isHovering();
    if (highlighted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(PopoverStyle::color(Color::surface));
        painter.drawRoundedRect(box, 6, 6);
    }
    const Geometry parts = partsIn(box);

    painter.setFont(PopoverStyle::font(Font::caption));
    painter.setPen(PopoverStyle::color(Color::textSecondary));
    painter.drawText(parts.time, Qt::AlignLeft | Qt::AlignVCenter, timeText());
    IconView::paintEdged(painter, TimelineTexts::icon(m_log), 16, parts.icon, PopoverStyle::color(Color::textPrimary),
                         PopoverStyle::color(Color::textPrimary, 0.3));

    const QFont nameFont = PopoverStyle::font(Font::body);
    painter.setFont(nameFont);
    painter.setPen(PopoverStyle::color(Color::textPrimary));
    painter.drawText(
        parts.name, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(nameFont).elidedText(TimelineTexts::displayName(m_log), Qt::ElideRight, parts.name.width()));
    if (!parts.pencil.isNull())
        PopoverStyle::paintSymbol(painter, QStringLiteral("pencil"), parts.pencil.adjusted(2, 0, -2, 0),
                                  PopoverStyle::color(Color::textTertiary));

    painter.setFont(PopoverStyle::font(Font::bodyStrong));
    painter.setPen(PopoverStyle::color(Color::textPrimary));
    painter.drawText(parts.amount, Qt::AlignRight | Qt::AlignVCenter, TimelineTexts::amountText(m_log, m_unit));
    if (const auto hint = TimelineTexts::countedHint(m_log, m_unit)) {
        painter.setFont(PopoverStyle::font(Font::micro));
        painter.setPen(PopoverStyle::color(Color::textTertiary));
        painter.drawText(parts.hint, Qt::AlignRight | Qt::AlignVCenter, *hint);
    }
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
    PopoverStyle::keepLineHeight(m_title);
    m_layout->addWidget(m_header);
    retranslate();
}

void TodayTimelineView::setContent(const QList<HydrationLog>& logs, UnitSystem unit, std::optional<Caffeine> caffeine) {
    const bool sameCaffeine =
        caffeine.has_value() == m_caffeine.has_value() &&
        (!caffeine || (caffeine->totalMg == m_caffeine->totalMg && caffeine->limitMg == m_caffeine->limitMg));
    if (m_built && logs == m_logs && unit == m_unit && sameCaffeine)
        return;
    m_logs = logs;
    m_unit = unit;
    m_caffeine = caffeine;
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    rebuild();
}

void TodayTimelineView::showEvent(QShowEvent* event) {
    if (m_stale)
        rebuild();
    QWidget::showEvent(event);
}

void TodayTimelineView::rebuild() {
    m_built = true;
    m_stale = false;
    delete m_chip;
    m_chip = nullptr;
    if (m_caffeine) {
        m_chip = new CaffeineChip(m_caffeine->totalMg, m_caffeine->limitMg, m_header);
        m_header->layout()->addWidget(m_chip);
    }
    delete m_empty;
    m_empty = nullptr;
    delete m_list;
    m_list = nullptr;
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

    m_list = new WholeRowList(4, 2, this);
    m_list->setObjectName(QStringLiteral("popover.timeline.list"));
    QList<QWidget*> rows;
    for (const HydrationLog& log : m_logs) {
        std::function<void()> tap;
        if (m_onTap)
            tap = [this, log] { m_onTap(log); };
        auto* row = new TodayTimelineRow(log, m_unit, std::move(tap));
        rows.append(row);
        m_rows.append(row);
    }
    m_list->setRows(rows, m_listHeightLimit);
    m_list->setCoveredEnd(m_coveredEnd);
    m_layout->addWidget(m_list);
}

void TodayTimelineView::setListHeightLimit(int pixels) {
    if (pixels == m_listHeightLimit)
        return;
    m_listHeightLimit = pixels;
    if (m_list)
        m_list->setHeightLimit(pixels);
}

void TodayTimelineView::setCoveredEnd(int pixels) {
    m_coveredEnd = pixels;
    if (m_list)
        m_list->setCoveredEnd(pixels);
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
