/*
 * Decides whether the desktop asks for reduced motion from two portal settings: GNOME's animations
 * switch and KDE's duration factor. The constructor subscribes to portal changes and asks for both
 * current values, and every answer goes through apply. apply keeps each desktop's verdict
 * separately and publishes their OR through setReduceMotion, which emits only when the result
 * flips.
 */
#include "ReduceMotionSetting.h"

#include "platform/core/DesktopSettingsPortal.h"

#include <QCoreApplication>
#include <QPointer>
#include <cmath>
#include <optional>
#include <utility>

namespace Nerlo {

namespace {

const QString gnomeNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");
const QString kdeNamespace = QStringLiteral("org.kde.kdeglobals.KDE");
const QString durationFactorKey = QStringLiteral("AnimationDurationFactor");

// KDE scales every animation's length by this factor, 0 turning them off. Its portal hands over the text of
// the configuration entry; a number is taken too. Nothing for anything else.
std::optional<bool> instantAnimations(const QVariant& factor) {
    double value = 0;
    bool ok = false;
    switch (factor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        value = factor.toDouble(&ok);
        break;
    case QMetaType::QString:
        // QString's own number reading takes no locale: "0.5" is a half wherever Nerlo runs.
        value = factor.toString().trimmed().toDouble(&ok);
        break;
    default:
        return std::nullopt;
    }
    if (!ok || !std::isfinite(value) || value < 0)
        return std::nullopt;
    // A factor of 0 gives true, while 0.5 or 2 give false. Negative, infinite or unreadable
    // factors give nothing, so apply keeps the previous KDE verdict.
    return value == 0;
}

} // namespace

ReduceMotionSetting& ReduceMotionSetting::shared() {
    // Built once on first call. The portal hangs off qApp and the setting off the portal, so both
    // live as long as the application; qApp must already exist.
    static ReduceMotionSetting* setting = [] {
        auto* portal = new DesktopSettingsPortal(qApp);
        return new ReduceMotionSetting(*portal, portal);
    }();
    return *setting;
}

ReduceMotionSetting::ReduceMotionSetting(DesktopSettingsPortal& portal, QObject* parent) : QObject(parent) {
    connect(&portal, &DesktopSettingsPortal::settingChanged, this, &ReduceMotionSetting::apply);
    // A reply may come after this object is gone; the QPointer turns the callback into a no-op
    // then. A reply with no value leaves the default of animations on.
    QPointer<ReduceMotionSetting> self(this);
    for (const std::pair<QString, QString>& setting :
         {std::pair(gnomeNamespace, animationsKey), std::pair(kdeNamespace, durationFactorKey)}) {
        portal.read(setting.first, setting.second, [self, setting](std::optional<QVariant> value) {
            if (self && value)
                self->apply(setting.first, setting.second, *value);
        });
    }
}

void ReduceMotionSetting::apply(const QString& nameSpace, const QString& key, const QVariant& value) {
    if (nameSpace == gnomeNamespace && key == animationsKey) {
        // A non-boolean value is ignored and the last GNOME verdict stands.
        if (value.typeId() != QMetaType::Bool)
            return;
        m_gnomeReduces = !value.toBool();
    } else if (nameSpace == kdeNamespace && key == durationFactorKey) {
        const std::optional<bool> instant = instantAnimations(value);
        if (!instant)
            return;
        m_kdeReduces = *instant;
    } else {
        return;
    }
    setReduceMotion(m_gnomeReduces || m_kdeReduces);
}

void ReduceMotionSetting::setReduceMotion(bool reduceMotion) {
    // The same value is not emitted again, so listeners hear only real changes.
    if (reduceMotion == m_reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    Q_EMIT changed(reduceMotion);
}

} // namespace Nerlo

#include "moc_ReduceMotionSetting.cpp"
