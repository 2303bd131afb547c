#pragma once

#include <QObject>

namespace Nerlo {

class DesktopSettingsPortal;

// Whether the desktop asks for reduced motion: its "enable-animations" setting turned off. Read once
// and followed from then on; animations stay on while the portal has not answered or has no such key.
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
    void apply(const QVariant& enableAnimations);

    bool m_reduceMotion = false;
};

} // namespace Nerlo
