#include "StatisticsTabBar.h"

#include "StatisticsColors.h"
#include "StatisticsControls.h"
#include "app/interface/widgets/AnimatedValue.h"
#include "app/interface/widgets/Motion.h"
#include "app/interface/widgets/Painting.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace Nerlo {

namespace {

QString titleKey(StatisticsTab tab) {
    switch (tab) {
    case StatisticsTab::today:
        return QStringLiteral("statistics.range.today");
    case StatisticsTab::week:
        return QStringLiteral("statistics.range.week");
    case StatisticsTab::month:
        return QStringLiteral("statistics.range.month");
    case StatisticsTab::year:
        return QStringLiteral("statistics.range.year");
    }
    return {};
}

QString identifierSuffix(StatisticsTab tab) {
    return titleKey(tab).section(QLatin1Char('.'), -1);
}

constexpr int segmentPaddingY = 7;
// Between the title and the edges of the plate under it: the room a segment asks for, and the least it keeps
// where the bar is a pixel or two short of that. A title too long even then shrinks, and then is cut, inside it.
constexpr qreal segmentPaddingX = 6;
constexpr qreal segmentLeastPaddingX = 5;

int widthWithPadding(const QString& title, qreal padding) {
    return int(std::ceil(QFontMetricsF(NerloFont::bodyStrong.font()).horizontalAdvance(title) + 2 * padding));
}

} // namespace

StatisticsTabSegment::StatisticsTabSegment(StatisticsTab tab, QWidget* parent) : QAbstractButton(parent), m_tab(tab) {
    StatisticsAccessibility::install();
    setObjectName(QStringLiteral("statistics.tabbar.") + identifierSuffix(tab));
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Painting::usePointingHand(this);
    retranslate();
}

void StatisticsTabSegment::retranslate() {
    setText(localizedString(titleKey(m_tab)));
    setAccessibleName(text());
}

QSize StatisticsTabSegment::sizeHint() const {
    return {widthWithPadding(text(), segmentPaddingX),
            QFontMetrics(NerloFont::bodyStrong.font()).height() + 2 * segmentPaddingY};
}

QSize StatisticsTabSegment::minimumSizeHint() const {
    // Never narrower than its title and the least padding: the bar's equal shares give way to a longer word.
    return {widthWithPadding(text(), segmentLeastPaddingX), sizeHint().height()};
}

void StatisticsTabSegment::setEmphasis(qreal emphasis) {
    if (emphasis == m_emphasis)
        return;
    m_emphasis = emphasis;
    update();
}

void StatisticsTabSegment::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    painter.setPen(
        Painting::mix(Theme::color(ColorToken::TextSecondary), Theme::color(ColorToken::Accent), m_emphasis));
    drawShrinkingText(painter, box.adjusted(segmentLeastPaddingX, 0, -segmentLeastPaddingX, 0), text(),
                      NerloFont::bodyStrong.font(), 0.8, Qt::AlignCenter);
    if (Painting::showsFocusRing(this))
        Painting::paintFocusRing(painter, box.adjusted(1, 1, -1, -1), 6);
}

void StatisticsTabSegment::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QAbstractButton::changeEvent(event);
}

void StatisticsTabSegment::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

StatisticsTabBar::StatisticsTabBar(QWidget* parent)
    : QWidget(parent), m_plate(new AnimatedValue(0, std::chrono::milliseconds(200), Motion::easeInOut(), this)) {
    setObjectName(QStringLiteral("statistics.tabbar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(0);
    for (const StatisticsTab tab : allStatisticsTabs) {
        auto* segment = new StatisticsTabSegment(tab, this);
        // A click never unselects: the bar decides the checked state itself.
        connect(segment, &QAbstractButton::clicked, this, [this, tab] {
            const bool changed = tab != m_selection;
            setSelection(tab);
            if (changed)
                Q_EMIT selectionChanged(tab);
        });
        // Equal shares of the bar where every title fits its share; a longer title ("Aujourd'hui") takes the
        // room its word needs and the others share the rest, so no title shrinks or is cut while the bar has
        // room for all four.
        row->addWidget(segment, 1);
        m_segments.append(segment);
    }
    connect(m_plate, &AnimatedValue::valueChanged, this, &StatisticsTabBar::placePlate);
    setSelection(StatisticsTab::today);
    connect(&Theme::shared(), &Theme::themeChanged, this, qOverload<>(&QWidget::update));
}

void StatisticsTabBar::setSelection(StatisticsTab tab) {
    m_selection = tab;
    for (StatisticsTabSegment* segment : m_segments)
        segment->setChecked(segment->tab() == tab);
    // Not shown yet, there is nothing to slide from.
    if (isVisible())
        m_plate->animateTo(int(tab));
    else
        m_plate->setValue(int(tab));
    placePlate();
}

qreal StatisticsTabBar::platePosition() const {
    return m_plate->value();
}

void StatisticsTabBar::placePlate() {
    const qreal position = m_plate->value();
    for (StatisticsTabSegment* segment : m_segments)
        segment->setEmphasis(std::max<qreal>(0, 1 - std::abs(position - int(segment->tab()))));
    update();
}

QRectF StatisticsTabBar::plateRect() const {
    const qreal position = std::clamp<qreal>(m_plate->value(), 0, m_segments.size() - 1);
    const int left = int(std::floor(position));
    const int right = std::min(left + 1, int(m_segments.size()) - 1);
    const QRectF from(m_segments.at(left)->geometry());
    const QRectF to(m_segments.at(right)->geometry());
    const qreal share = position - left;
    return {from.left() + (to.left() - from.left()) * share, from.top(),
            from.width() + (to.width() - from.width()) * share, from.height()};
}

void StatisticsTabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Painting::fillAndStrokeInside(painter, QRectF(rect()), 10, Theme::color(ColorToken::Surface),
                                  Theme::color(ColorToken::OutlineVariant), 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::color(ColorToken::Accent, 0.14));
    painter.drawPath(Painting::roundedRect(plateRect(), 6));
}

} // namespace Nerlo

#include "moc_StatisticsTabBar.cpp"
