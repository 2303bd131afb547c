/*
 * Tracks the desktop's animations setting through the settings portal and emits changed with the
 * inverted value, as a reduce-motion flag, when it flips. It listens for changes of that one key
 * and also reads its current value once; both paths go through apply.
 */
#include "ReduceMotionSetting.h"

#include "platform/DesktopSettingsPortal.h"

#include <QPointer>

namespace Nerlo {

namespace {

const QString interfaceNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

} // namespace

ReduceMotionSetting::ReduceMotionSetting(DesktopSettingsPortal& portal, QObject* parent) : QObject(parent) {
    connect(&portal, &DesktopSettingsPortal::settingChanged, this,
            [this](const QString& nameSpace, const QString& key, const QVariant& value) {
                if (nameSpace == interfaceNamespace && key == animationsKey)
                    apply(value);
            });
    // The QPointer lets a reply that comes after this object is gone skip apply.
    QPointer<ReduceMotionSetting> self(this);
    portal.read(interfaceNamespace, animationsKey, [self](std::optional<QVariant> value) {
        if (self && value)
            self->apply(*value);
    });
}

void ReduceMotionSetting::apply(const QVariant& enableAnimations) {
    // Anything but a boolean is ignored and the last state kept.
    if (enableAnimations.typeId() != QMetaType::Bool)
        return;
    const bool reduce = !enableAnimations.toBool();
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    Q_EMIT changed(reduce);
}

} // namespace Nerlo
