/*
 * A segmented control over a list of value and label-key options, with the selection held as a
 * QVariant and matched against the options to find its index. Mouse release, Left, Right and Space
 * all go through choose, which sets the selection and emits it; setSelection alone sets it and
 * animates. animateTo moves m_pillPosition, a fractional option index, either by jumping or
 * through a QVariantAnimation whose valueChanged updates it. paintEvent places the pill and blends
 * each label's colour from that position.
 */
#include "UnitToggle.h"

#include "KitAccessibility.h"
#include "Motion.h"
#include "Painting.h"
#include "Theme.h"
#include "app/records/core/UnitSystem.h"
#include "platform/core/LocalizedBundle.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

namespace Nerlo {

namespace {
// The inset of the track on every side, also counted in sizeHint.
constexpr int trackPadding = 2;
} // namespace

UnitToggle::UnitToggle(QList<TwoOptionLabel> options, const QString& accessibilityLabelKey, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_accessibilityKey(accessibilityLabelKey),
      m_animation(new QVariantAnimation(this)) {
    KitAccessibility::install();
    setFocusPolicy(Qt::TabFocus);
    Painting::usePointingHand(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_animation->setDuration(150);
    m_animation->setEasingCurve(Motion::easeOut());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_pillPosition = value.toReal();
        update();
    });
    // Refreshed from the key again on each language change.
    setAccessibleName(accessibilityLabel());
}

UnitToggle* UnitToggle::forUnitSystem(QWidget* parent) {
    return new UnitToggle({{QVariant::fromValue(UnitSystem::ml), QStringLiteral("onboarding.units.metric")},
                           {QVariant::fromValue(UnitSystem::oz), QStringLiteral("onboarding.units.imperial")}},
                          QStringLiteral("onboarding.profile.units_label"), parent);
}

// The first option whose value equals the selection wins, so duplicate values always resolve to
// the earlier index.
int UnitToggle::selectedIndex() const {
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options[i].value == m_selection)
            return i;
    }
    return -1;
}

QString UnitToggle::optionLabel(int index) const {
    return index >= 0 && index < m_options.size() ? localizedString(m_options[index].labelKey) : QString();
}

QString UnitToggle::accessibilityLabel() const {
    return localizedString(m_accessibilityKey);
}

void UnitToggle::setSelection(const QVariant& value) {
    // The old index is taken before the selection changes, so the glide starts from the previous
    // option.
    const int before = selectedIndex();
    m_selection = value;
    animateTo(before);
}

void UnitToggle::choose(int index) {
    if (index < 0 || index >= m_options.size())
        return;
    setSelection(m_options[index].value);
    Q_EMIT selectionChosen(m_options[index].value);
}

void UnitToggle::animateTo(int before) {
    const int after = selectedIndex();
    // The pill jumps when nothing moves: the index is unchanged and no glide runs, which also
    // places it after the first selection. If the index is unchanged while a glide runs, no branch
    // matches and the glide continues.
    if (before == after && m_animation->state() != QAbstractAnimation::Running) {
        m_pillPosition = after;
        update();
    } else if (before < 0 || after < 0) {
        // Nothing to glide from or to: the pill appears or leaves where it is.
        m_animation->stop();
        m_pillPosition = after;
        update();
    } else if (before != after) {
        m_animation->stop();
        // The glide starts from the current fractional position when one is set. For example, a
        // pill at 0.4 heading back to 0 starts at 0.4, not at the old index.
        m_animation->setStartValue(m_pillPosition < 0 ? qreal(before) : m_pillPosition);
        m_animation->setEndValue(qreal(after));
        Motion::start(*m_animation);
    }
    // The value-change event is sent on every call, including when the index did not change.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, optionLabel(after));
        QAccessible::updateAccessibility(&event);
    }
}

QRect UnitToggle::optionRect(int index) const {
    const QRect track = rect().adjusted(trackPadding, trackPadding, -trackPadding, -trackPadding);
    // The count is at least 1, so no options means no division by zero. Integer division spreads
    // the rounding: a 101-pixel track with two options gives widths 50 and 51.
    const int count = std::max<int>(1, int(m_options.size()));
    const int left = track.left() + track.width() * index / count;
    const int right = track.left() + track.width() * (index + 1) / count;
    return {left, track.top(), right - left, track.height()};
}

QSize UnitToggle::sizeHint() const {
    const QFontMetrics metrics(NerloFont::bodyStrong.font());
    int widest = 0;
    for (int i = 0; i < m_options.size(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(optionLabel(i)));
    // Every option is as wide as the widest label plus 20 pixels. For example, labels 60 and 72
    // wide give 2 × 92 + 4 = 188.
    return {int(m_options.size()) * (widest + 4 + 16) + 2 * trackPadding, metrics.height() + 8 + 2 * trackPadding};
}

void UnitToggle::mousePressEvent(QMouseEvent* event) {
    // Accepting the press keeps it from passing to the parent; the choice is made on release.
    event->accept();
}

void UnitToggle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    for (int i = 0; i < m_options.size(); ++i) {
        if (optionRect(i).contains(event->position().toPoint()))
            choose(i);
    }
}

void UnitToggle::keyPressEvent(QKeyEvent* event) {
    const int current = selectedIndex();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Left:
        // In right-to-left layouts Left moves to the next index. Both keys stop at the ends, and
        // choosing the same option there emits it again; with no selection either key picks option
        // 0.
        choose(current < 0 ? 0 : std::max(0, current + (rightToLeft ? 1 : -1)));
        break;
    case Qt::Key_Right:
        choose(current < 0 ? 0 : std::min(int(m_options.size()) - 1, current + (rightToLeft ? -1 : 1)));
        break;
    case Qt::Key_Space:
        // Space chooses the current option again, which emits it again.
        choose(current < 0 ? 0 : current);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void UnitToggle::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(accessibilityLabel());
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

void UnitToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Painting::fillAndStrokeInside(painter, QRectF(rect()), 10, Theme::color(ColorToken::SurfaceElevated),
                                  Qt::transparent, 0);
    if (m_pillPosition >= 0 && !m_options.isEmpty()) {
        // The pill takes option 0's width and moves by whole widths, so it lands on each option to
        // within a pixel of rounding.
        const QRectF first = QRectF(optionRect(0));
        const qreal width = first.width();
        const QRectF pill(first.left() + m_pillPosition * width, first.top(), width, first.height());
        Painting::fillAndStrokeInside(painter, pill, 6, Theme::color(ColorToken::Accent), Qt::transparent, 0);
    }
    painter.setFont(NerloFont::bodyStrong.font());
    for (int i = 0; i < m_options.size(); ++i) {
        // The label turns inverse as the pill arrives under it.
        const qreal cover = m_pillPosition < 0 ? 0 : 1 - std::min<qreal>(1, std::abs(m_pillPosition - i));
        painter.setPen(
            Painting::mix(Theme::color(ColorToken::TextSecondary), Theme::color(ColorToken::TextInverse), cover));
        const QRect area = optionRect(i).adjusted(8, 4, -8, -4);
        painter.drawText(area, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(optionLabel(i), Qt::ElideRight, area.width()));
    }
    if (Painting::showsFocusRing(this))
        Painting::paintFocusRing(painter, QRectF(rect()), 10);
}

} // namespace Nerlo

#include "moc_UnitToggle.cpp"
