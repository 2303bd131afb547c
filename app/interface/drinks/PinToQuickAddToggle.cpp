#include "PinToQuickAddToggle.h"

#include "app/interface/widgets/PopoverStyle.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/Logging.h"

#include <QPainter>
#include <QPointer>

namespace Nerlo {

using PopoverStyle::Color;

PinToQuickAddToggle::PinToQuickAddToggle(const QUuid& presetId, bool isPinned, DrinkPresetRepository& repository,
                                         QWidget* parent)
    : PlainButton(parent), m_presetId(presetId), m_isPinned(isPinned), m_repository(repository) {
    setFixedHint(QSize(32, 32));
    setFocusRadius(8);
    setPainter([this](QPainter& painter, const QRectF& box, const PlainButton&) {
        if (m_isPinned) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(PopoverStyle::color(Color::accent));
            painter.drawRoundedRect(box, 8, 8);
        }
        PopoverStyle::paintSymbol(painter, m_isPinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"),
                                  box.adjusted(9, 9, -9, -9),
                                  PopoverStyle::color(m_isPinned ? Color::textInverse : Color::textTertiary));
    });
    connect(this, &QAbstractButton::clicked, this, &PinToQuickAddToggle::toggle);
    retranslate();
}

void PinToQuickAddToggle::setPinned(bool pinned) {
    m_isPinned = pinned;
    retranslate();
    update();
}

void PinToQuickAddToggle::toggle() {
    if (m_isWorking)
        return;
    m_isWorking = true;
    setEnabled(false);
    const bool target = !m_isPinned;
    // The store's answer may come after the owner has rebuilt (and dropped) this toggle, so it is awaited
    // in the repository's context and reaches the toggle only while it exists.
    QPointer<PinToQuickAddToggle> self(this);
    guardedThen(m_repository.setPinned(m_presetId, target), &m_repository, [self](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (const Failure& failure) {
            qCCritical(Logger::persistence, "Pin toggle failed: %s", qUtf8Printable(failure.text()));
        }
        // Back to idle from the event loop, never inside the press itself: a store that answers before the
        // continuation is attached would otherwise run it at once and let a second quick press through.
        QMetaObject::invokeMethod(
            self,
            [self] {
                self->m_isWorking = false;
                self->setEnabled(true);
                Q_EMIT self->finished();
            },
            Qt::QueuedConnection);
    });
}

void PinToQuickAddToggle::retranslate() {
    setAccessibleName(localizedString(QStringLiteral("preset.pin.accessibility.label")));
    setAccessibleValue(localizedString(m_isPinned ? QStringLiteral("preset.pin.state.pinned")
                                                  : QStringLiteral("preset.pin.state.unpinned")));
}

} // namespace Nerlo

#include "moc_PinToQuickAddToggle.cpp"
