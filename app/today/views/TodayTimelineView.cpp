#include "TodayTimelineView.h"

#include "WholeRowList.h"
#include "app/interface/formatting/Formatting.h"
#include "app/interface/formatting/PhraseBreaks.h"
#include "app/interface/widgets/EmptyStateView.h"
#include "app/interface/widgets/IconView.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "platform/core/Clock.h"
#include "platform/core/LocalizedBundle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>
#include <limits>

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
    setAccessibleName(withoutPhraseMarks(TimelineTexts::accessibilityText(m_log, m_unit, timeText())));
    setPainter([this](QPainter& painter, const QRectF& box, const PlainButton&) { paintRow(painter, box); });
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

QStringList TodayTimelineRow::nameLines() const {
    return nameIn(partsIn(QRectF(rect())).name.width()).lines;
}

QRectF TodayTimelineRow::pencilRect() const {
    return partsIn(QRectF(rect())).pencil;
}

void TodayTimelineRow::setWholeName(bool whole) {
    if (whole == m_wholeName)
        return;
    m_wholeName = whole;
    updateGeometry();
    update();
}

void TodayTimelineRow::setHeightLimit(int pixels) {
    if (pixels == m_heightLimit)
        return;
    m_heightLimit = pixels;
    // The list that holds the row measures it again when the row asks, as after a new width.
    if (m_wholeName)
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

TodayTimelineRow::Name TodayTimelineRow::nameIn(qreal width) const {
    // A whole name takes the lines its height limit holds: every one while it has none.
    const int maximumLines = m_wholeName ? std::max(2, int((m_heightLimit - 2 * rowPaddingY) /
                                                           QFontMetricsF(PopoverStyle::font(Font::body)).height()))
                                         : 2;
    // A user's drink name carries no marks of its own: in Japanese its phrases are found for it, so that it
    // breaks between them as our own texts do.
    const QString text = keepPhrasesTogether(markPhrases(TimelineTexts::displayName(m_log)));
    const QFont font = PopoverStyle::font(Font::body);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    Name name;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(1, width));
        if (name.lines.size() == maximumLines - 1) {
            // The last line takes the rest, cut when it is longer than the line.
            const QString rest = withoutPhraseMarks(text.mid(line.textStart()).trimmed());
            const QString elided = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            name.cut = elided != rest;
            name.lines.append(elided);
            break;
        }
        name.lines.append(withoutPhraseMarks(text.mid(line.textStart(), line.textLength()).trimmed()));
    }
    layout.endLayout();
    return name;
}

int TodayTimelineRow::heightForWidth(int width) const {
    qreal amountColumn = QFontMetricsF(PopoverStyle::font(Font::bodyStrong)).height();
    if (TimelineTexts::countedHint(m_log, m_unit))
        amountColumn += QFontMetricsF(PopoverStyle::font(Font::micro)).height();
    const qreal name = QFontMetricsF(PopoverStyle::font(Font::body)).height() *
                       std::max<qsizetype>(1, nameIn(partsIn(QRectF(0, 0, width, 0)).name.width()).lines.size());
    const qreal content = std::max({amountColumn, name, 20.0});
    return int(std::ceil(content + 2 * rowPaddingY));
}

QSize TodayTimelineRow::sizeHint() const {
    // A list that sets its rows' heights from their size hints measures them before it places them: at the
    // list's width, or the popover's until the list has one.
    constexpr int popoverRowWidth = 288;
    int width = popoverRowWidth;
    if (testAttribute(Qt::WA_Resized))
        width = this->width();
    else if (parentWidget() && parentWidget()->testAttribute(Qt::WA_Resized))
        width = parentWidget()->width();
    return {popoverRowWidth, heightForWidth(width)};
}

void TodayTimelineRow::resizeEvent(QResizeEvent* event) {
    PlainButton::resizeEvent(event);
    // The whole name is the row's tooltip while its width cuts the name short, and only then: what the
    // row holds is told wherever it is asked for, not only to a pointer resting on it.
    const bool cut = nameIn(partsIn(QRectF(rect())).name.width()).cut;
    setToolTip(cut ? withoutPhraseMarks(TimelineTexts::displayName(m_log)) : QString());
    // A new width may break the name into another number of lines: the list measures the row again.
    if (event->oldSize().width() != width() && heightForWidth(width()) != height())
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

TodayTimelineRow::Geometry TodayTimelineRow::partsIn(const QRectF& box) const {
    Geometry parts;
    const QRectF content = box.adjusted(rowPaddingX, rowPaddingY, -rowPaddingX, -rowPaddingY);
    parts.time = QRectF(content.left(), content.top(), 44, content.height());
    parts.icon = QRectF(parts.time.right() + 8, content.top(), 20, content.height());

    // The amount column keeps the trailing edge; the name takes every pixel left, the pencil's place too, so a
    // long name is not broken in a narrow column for a pencil that shows only under the pointer.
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

    const qreal nameRight = parts.amount.left() - 8;
    const qreal nameLeft = parts.icon.right() + 8;
    parts.name = QRectF(nameLeft, content.top(), std::max<qreal>(0, nameRight - nameLeft), content.height());
    if (m_tappable) {
        // The pencil shows where the name leaves it room, so nothing moves when the pointer comes, and it never
        // covers a letter: a name that needs its place keeps it, and the highlight alone says the row opens.
        const QRectF pencil(nameRight - 16, content.top(), 16, content.height());
        const QFontMetricsF nameMetrics(PopoverStyle::font(Font::body));
        qreal widest = 0;
        for (const QString& line : nameIn(parts.name.width()).lines)
            widest = std::max(widest, nameMetrics.horizontalAdvance(line));
        if (nameLeft + widest + 8 <= pencil.left())
            parts.pencil = pencil;
    }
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
    const QStringList lines = nameIn(parts.name.width()).lines;
    const qreal lineHeight = QFontMetricsF(nameFont).height();
    qreal top = parts.name.center().y() - lineHeight * lines.size() / 2;
    for (const QString& line : lines) {
        painter.drawText(QRectF(parts.name.left(), top, parts.name.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        top += lineHeight;
    }
    if (highlighted && !parts.pencil.isEmpty())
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
    if (m_built && logs == m_logs && unit == m_unit && caffeine == m_caffeine)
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
    const bool first = !m_built;
    m_built = true;
    m_stale = false;
    if (first || m_caffeine != m_chipCaffeine)
        syncChip();
    syncRows();
}

void TodayTimelineView::syncChip() {
    m_chipCaffeine = m_caffeine;
    delete m_chip;
    m_chip = nullptr;
    if (m_caffeine) {
        m_chip = new CaffeineChip(m_caffeine->totalMg, m_caffeine->limitMg, m_header);
        m_header->layout()->addWidget(m_chip);
    }
}

void TodayTimelineView::syncRows() {
    if (m_logs.isEmpty()) {
        delete m_list;
        m_list = nullptr;
        m_rows.clear();
        m_rowsUnit.reset();
        if (!m_empty) {
            m_empty = new EmptyStateView(EmptyStateView::Content{.iconName = QStringLiteral("drop"),
                                                                 .titleKey = QStringLiteral("popover.timeline.empty"),
                                                                 .subtitleKey = QStringLiteral("empty.today.no_logs"),
                                                                 .compact = true},
                                         this);
            m_empty->setObjectName(QStringLiteral("popover.timeline.empty"));
            m_layout->addWidget(m_empty);
        }
        return;
    }
    delete m_empty;
    m_empty = nullptr;

    // The rows of drinks that are still there as they were stay; the list deletes the others.
    QHash<QUuid, TodayTimelineRow*> shown;
    if (m_rowsUnit == m_unit)
        for (TodayTimelineRow* row : std::as_const(m_rows))
            shown.insert(row->log().id, row);
    m_rows.clear();
    m_rows.reserve(m_logs.size());
    QList<QWidget*> rows;
    rows.reserve(m_logs.size());
    for (const HydrationLog& log : std::as_const(m_logs)) {
        TodayTimelineRow* row = shown.take(log.id);
        if (!row || row->log() != log) {
            std::function<void()> tap;
            if (m_onTap)
                tap = [this, log] { m_onTap(log); };
            row = new TodayTimelineRow(log, m_unit, std::move(tap));
            row->setWholeName(m_wholeNames);
        }
        rows.append(row);
        m_rows.append(row);
    }
    m_rowsUnit = m_unit;
    if (!m_list) {
        m_list = new WholeRowList(4, 2, this);
        m_list->setObjectName(QStringLiteral("popover.timeline.list"));
        m_list->setRows(rows, m_listHeightLimit);
        m_list->setCoveredEnd(m_coveredEnd);
        m_list->setIndicatorShown(m_listIndicatorShown);
        m_layout->addWidget(m_list);
        return;
    }
    m_list->setRows(rows, m_listHeightLimit);
}

void TodayTimelineView::setListHeightLimit(int pixels) {
    if (pixels == m_listHeightLimit)
        return;
    m_listHeightLimit = pixels;
    if (m_list)
        m_list->setHeightLimit(pixels);
}

void TodayTimelineView::setListIndicatorShown(bool shown) {
    m_listIndicatorShown = shown;
    if (m_list)
        m_list->setIndicatorShown(shown);
}

void TodayTimelineView::setCoveredEnd(int pixels) {
    m_coveredEnd = pixels;
    if (m_list)
        m_list->setCoveredEnd(pixels);
}

void TodayTimelineView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Rows keep the texts of the language they were built in: the next content builds them all.
        m_rowsUnit.reset();
    }
    QWidget::changeEvent(event);
}

void TodayTimelineView::retranslate() {
    m_title->setText(localizedString(QStringLiteral("popover.timeline.title")));
}

} // namespace Nerlo

#include "moc_TodayTimelineView.cpp"
