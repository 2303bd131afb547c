#include "ReduceMotionSetting.h"

#include "platform/core/DesktopSettingsPortal.h"

#include <QCoreApplication>
#include <QPointer>

namespace Nerlo {

namespace {

const QString interfaceNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

} // namespace

ReduceMotionSetting& ReduceMotionSetting::shared() {
    static ReduceMotionSetting* setting = [] {
        auto* portal = new DesktopSettingsPortal(qApp);
        return new ReduceMotionSetting(*portal, portal);
    }();
    return *setting;
}

ReduceMotionSetting::ReduceMotionSetting(DesktopSettingsPortal& portal, QObject* parent) : QObject(parent) {
    connect(&portal, &DesktopSettingsPortal::settingChanged, this,
            [this](const QString& nameSpace, const QString& key, const QVariant& value) {
                if (nameSpace == interfaceNamespace && key == animationsKey)
                    apply(value);
            });
    QPointer<ReduceMotionSetting> self(this);
    portal.read(interfaceNamespace, animationsKey, [self](std::optional<QVariant> value) {
        if (self && value)
            self->apply(*value);
    });
}

void ReduceMotionSetting::apply(const QVariant& enableAnimations) {
    if (enableAnimations.typeId() != QMetaType::Bool)
        return;
    setReduceMotion(!enableAnimations.toBool());
}

void ReduceMotionSetting::setReduceMotion(bool reduceMotion) {
    if (reduceMotion == m_reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    Q_EMIT changed(reduceMotion);
}

} // namespace Nerlo
