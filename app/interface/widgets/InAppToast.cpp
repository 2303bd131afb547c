#include "InAppToast.h"

#include "IconButton.h"
#include "Icons.h"
#include "Motion.h"
#include "Painting.h"
#include "Theme.h"
#include "TokenLabel.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <limits>

namespace Nerlo {

namespace {

constexpr int symbolSize = 14;

ColorToken kindColour(InAppToastKind kind) {
    switch (kind) {
    case InAppToastKind::success:
        return ColorToken::Success;
    case InAppToastKind::warning:
        return ColorToken::Warning;
    case InAppToastKind::info:
        break;
    }
    return ColorToken::Accent;
}

QString kindSymbol(InAppToastKind kind) {
    switch (kind) {
    case InAppToastKind::success:
        return QStringLiteral("checkmark.circle.fill");
    case InAppToastKind::warning:
        return QStringLiteral("exclamationmark.triangle.fill");
    case InAppToastKind::info:
        break;
    }
    return QStringLiteral("info.circle.fill");
}

// The delay in milliseconds, or nothing when it never dismisses: not a number, not positive, or beyond
// what a Qt timer can wait (about 24 days).
std::optional<std::chrono::milliseconds> delayOf(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0)
        return std::nullopt;
    const double ms = std::ceil(seconds * 1000);
    if (ms > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return std::chrono::milliseconds(qint64(ms));
}

} // namespace

InAppToast::InAppToast(const QString& messageKey, InAppToastKind kind, double autoDismissSeconds, QWidget* parent,
                       TimerFactory& timers)
    : QWidget(parent), m_messageKey(messageKey), m_kind(kind), m_seconds(autoDismissSeconds),
      m_timer(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse)),
      m_message(new TokenLabel(NerloFont::body, ColorToken::TextPrimary, this)),
      m_close(new IconButton(QStringLiteral("xmark"), 12, ColorToken::TextTertiary, QStringLiteral("toast.dismiss"),
                             this)) {
    m_message->setWordWrap(true);
    m_message->setText(localizedString(m_messageKey));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12 + symbolSize + 8, 8, 12, 8);
    row->setSpacing(8);
    row->addWidget(m_message, 1);
    row->addSpacing(8);
    row->addWidget(m_close, 0, Qt::AlignVCenter);
    setAttribute(Qt::WA_NoMousePropagation);
    // A layout that has less room than the message's one line gives the toast the height of its lines at the
    // width it has: a fixed height would be that of one line (sizeHint), and cut the wrapped message off.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 31));
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 6);
    setGraphicsEffect(shadow);

    connect(m_close, &QAbstractButton::clicked, this, [this] { dismiss(false); });
    connect(m_timer.get(), &Timer::timeout, this, [this] {
        // Only the delay of the current showing may act.
        if (m_armedGeneration == m_generation && m_presented)
            dismiss(true);
    });
}

void InAppToast::setPresented(bool presented) {
    if (presented == m_presented)
        return;
    m_presented = presented;
    ++m_generation;
    m_timer->stop();
    if (!presented)
        return;
    if (const auto delay = delayOf(m_seconds)) {
        m_armedGeneration = m_generation;
        m_timer->start(*delay);
    }
}

void InAppToast::setMessage(const QString& text) {
    m_formattedMessage = text;
    m_message->setText(text);
    updateGeometry();
}

QString InAppToast::messageText() const {
    return m_message->text();
}

bool InAppToast::isCountingDown() const {
    return m_timer->isActive();
}

void InAppToast::dismiss(bool animated) {
    if (!m_presented)
        return;
    setPresented(false);
    Q_EMIT presentedChanged(false, animated);
}

WidgetTransition InAppToast::transition() {
    return WidgetTransition::moveFade(QPointF(0, -1), std::chrono::milliseconds(250), Motion::easeOut());
}

QSize InAppToast::sizeHint() const {
    // As wide as its message on one line. A wrapping label hints at a narrower width, a few words a line,
    // while a layout gives the toast the height of the width it offers: at the narrower width the message
    // wrapped into lines the height had no room for.
    const QFontMetricsF metrics(m_message->font());
    const int oneLine = int(std::ceil(metrics.horizontalAdvance(m_message->text()))) + 1;
    const int width = std::max(layout()->sizeHint().width() - m_message->sizeHint().width() + oneLine, 240);
    return {width, heightForWidth(width)};
}

void InAppToast::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && !m_formattedMessage)
        m_message->setText(localizedString(m_messageKey));
    QWidget::changeEvent(event);
}

void InAppToast::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor accent = Theme::color(kindColour(m_kind));
    QColor border = accent;
    border.setAlphaF(0.32f);
    Painting::fillAndStrokeInside(painter, QRectF(rect()), 10, Theme::color(ColorToken::SurfaceElevated), border, 1);
    Icons::paint(painter, kindSymbol(m_kind), QRectF(12, (height() - symbolSize) / 2.0, symbolSize, symbolSize),
                 accent);
}

} // namespace Nerlo

#include "moc_InAppToast.cpp"
