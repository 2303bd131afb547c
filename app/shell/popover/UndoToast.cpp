/*
 * Shows the undo card for the last logged drink: a message and an Undo button over a thin
 * countdown bar. setContent stores the amount, unit and added time, shows the card while
 * isShowingCard() holds, and restarts the countdown when the added time changes. restartCountdown
 * sets the Deadline to the added time plus windowSeconds and, while the card is visible, runs the
 * bar from the share of the window still left. The Deadline's fired signal becomes expired; the
 * button and Ctrl+Z become undoRequested.
 */
#include "UndoToast.h"

#include "app/interface/formatting/LocalizedFormat.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShortcut>

namespace Nerlo {

namespace {

using PopoverStyle::Color;
using PopoverStyle::Font;

} // namespace

UndoCountdownBar::UndoCountdownBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Linear, so the bar's width falls evenly with the time left.
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_fraction = value.toDouble();
        update();
    });
}

void UndoCountdownBar::run(double share, int remainingMs) {
    m_animation.stop();
    // E.g. run(0.5, 5000) slides from half width to empty over 5 s; with no time or no share left,
    // the bar just stands at the clamped fraction.
    m_fraction = std::clamp(share, 0.0, 1.0);
    if (remainingMs > 0 && m_fraction > 0) {
        m_animation.setStartValue(m_fraction);
        m_animation.setEndValue(0.0);
        m_animation.setDuration(remainingMs);
        m_animation.start();
    }
    update();
}

void UndoCountdownBar::stop() {
    // The fraction stays where it was, so the bar keeps its last width.
    m_animation.stop();
}

void UndoCountdownBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal radius = height() / 2.0;
    painter.setBrush(PopoverStyle::color(Color::outlineVariant));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    painter.setBrush(PopoverStyle::color(Color::accent));
    // The accent part spans the fraction of the width over the full muted track.
    painter.drawRoundedRect(QRectF(0, 0, width() * m_fraction, height()), radius, radius);
}

UndoToast::UndoToast(const Clock& clock, std::unique_ptr<Deadline> deadline, QWidget* parent)
    : QWidget(parent), m_clock(clock), m_deadline(std::move(deadline)), m_message(new QLabel(this)),
      m_undo(new PlainButton(this)), m_bar(new UndoCountdownBar(this)) {
    setObjectName(QStringLiteral("popover.undo.toast"));
    // One line over its countdown, no higher than a row of today's list, whose last row it may cover.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 4, 12, 2);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    PopoverStyle::styleLabel(m_message, Font::body, Color::textPrimary);
    PopoverStyle::keepLineHeight(m_message);
    row->addWidget(m_message, 1);
    m_undo->setObjectName(QStringLiteral("popover.undo.button"));
    m_undo->setPainter([](QPainter& painter, const QRectF& box, const PlainButton& button) {
        painter.setFont(PopoverStyle::font(Font::bodyStrong));
        painter.setPen(PopoverStyle::color(Color::accent));
        painter.drawText(box, Qt::AlignCenter, button.text());
    });
    row->addWidget(m_undo);
    column->addLayout(row);
    column->addWidget(m_bar);
    connect(m_undo, &QAbstractButton::clicked, this, &UndoToast::undoRequested);

    // Ctrl+Z anywhere in the popover while the card shows.
    m_shortcut = new QShortcut(QKeySequence::Undo, this, nullptr, nullptr, Qt::WindowShortcut);
    connect(m_shortcut, &QShortcut::activated, this, [this] {
        if (isShowingCard())
            Q_EMIT undoRequested();
    });
    connect(m_deadline.get(), &Deadline::fired, this, &UndoToast::expired);
    retranslate();
    // Hidden until setContent gives it something to show.
    setVisible(false);
}

UndoToast::~UndoToast() = default;

void UndoToast::setContent(std::optional<double> amountMl, UnitSystem unit, std::optional<QDateTime> addedAt) {
    // Compared before the fields are overwritten: only a new added time restarts, so a change of
    // unit alone leaves the countdown running.
    const bool restart = addedAt != m_addedAt;
    m_amountMl = amountMl;
    m_unit = unit;
    m_addedAt = addedAt;
    retranslate();
    // Visibility is set before restartCountdown, which reads it to decide whether to run the bar;
    // becoming shown here can also restart through showEvent.
    setVisible(isShowingCard());
    if (restart)
        restartCountdown();
}

void UndoToast::restartCountdown() {
    if (!m_addedAt) {
        m_deadline->cancel();
        m_bar->stop();
        return;
    }
    const QDateTime end = m_addedAt->addSecs(windowSeconds);
    m_deadline->setDeadline(end);
    // The deadline is set even while hidden, so expiry comes on time without the card being open.
    if (!isVisible()) {
        m_bar->stop();
        return;
    }
    // Clamped into the window: a clock before the added time gives the whole window, one past the
    // end gives 0. With a 10 s window and 4 s gone, the bar runs from 0.6 over 6000 ms.
    const qint64 remainingMs = std::clamp<qint64>(m_clock.now().msecsTo(end), 0, windowSeconds * 1000);
    m_bar->run(double(remainingMs) / (windowSeconds * 1000.0), int(remainingMs));
}

void UndoToast::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Opening the popover with a card resumes the bar from the time still left.
    restartCountdown();
}

void UndoToast::hideEvent(QHideEvent* event) {
    // Closed with the popover: a bar nobody sees would still ask for 60 frames a second until the end.
    // The deadline stays: the undo window ends when it ends, and the card is gone by the next opening.
    m_bar->stop();
    QWidget::hideEvent(event);
}

QString UndoToast::message() const {
    // Without an amount the message is empty.
    if (!m_amountMl)
        return {};
    return localizedFormat(QStringLiteral("popover.quickadd.added_format"), {format(m_unit, *m_amountMl)});
}

QSize UndoToast::sizeHint() const {
    // A fixed width of 288 with the layout's own height.
    return {288, QWidget::sizeHint().height()};
}

void UndoToast::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(PopoverStyle::color(Color::accent, 0.25), 1));
    painter.setBrush(PopoverStyle::color(Color::surfaceElevated));
    // The half-pixel inset keeps the 1 px border inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

void UndoToast::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void UndoToast::retranslate() {
    m_message->setText(message());
    const QString undo = localizedString(QStringLiteral("popover.undo.button"));
    m_undo->setText(undo);
    m_undo->setAccessibleName(undo);
    const QFontMetrics metrics(PopoverStyle::font(Font::bodyStrong));
    // The button's hint is its text width plus 12 and the line height plus 4, redone on each
    // retranslate, so a longer translation widens it.
    m_undo->setFixedHint(QSize(metrics.horizontalAdvance(undo) + 12, metrics.height() + 4));
}

} // namespace Nerlo

#include "moc_UndoToast.cpp"
