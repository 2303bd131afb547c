#pragma once

#include <QObject>

namespace Nerlo {

class DesktopSettingsPortal;

// Whether the desktop asks for reduced motion: GNOME's "enable-animations" turned off, or KDE's animation
// speed ("AnimationDurationFactor") set to instant. Read once and followed from then on; animations stay on
// while the portal has not answered or has neither key.
class ReduceMotionSetting final : public QObject {
    Q_OBJECT

public:
    // The process-wide setting over the session bus's portal, which every animation asks; made on first
    // use, after the QApplication.
    static ReduceMotionSetting& shared();

    explicit ReduceMotionSetting(DesktopSettingsPortal& portal, QObject* parent = nullptr);

    bool reduceMotion() const { return m_reduceMotion; }
    // What the desktop asks for now: the portal's answers arrive here, and a test may state it.
    void setReduceMotion(bool reduceMotion);

Q_SIGNALS:
    void changed(bool reduceMotion);

private:
    void apply(const QString& nameSpace, const QString& key, const QVariant& value);

    // Each desktop's own answer; either one asking is enough.
    bool m_gnomeReduces = false;
    bool m_kdeReduces = false;
    bool m_reduceMotion = false;
};

} // namespace Nerlo
