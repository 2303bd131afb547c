#pragma once

#include "platform/core/X11Desktop.h"

#include <QObject>
#include <memory>
#include <optional>
#include <vector>

namespace Nerlo {

// What the user is doing right now, as far as reminders care.
enum class FocusActivity { none, call, presenting, mirroring, fullscreen };
QString focusActivityName(FocusActivity activity);

// How the focus hold sees a detector.
class FocusActivityDetecting : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // `calls` counts calls, presentations and mirroring; `fullscreen` counts full-screen windows.
    virtual FocusActivity currentActivity(bool calls, bool fullscreen) = 0;

Q_SIGNALS:
    // The frontmost application or the displays changed: the answer may differ now.
    void activityChanges();
};

// The desktop as the detector reads it: the X11 layer in the application, a fake in tests.
class FocusDesktop : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual std::optional<X11ActiveApplication> activeApplication() = 0;
    virtual std::vector<X11ClientWindow> windowsOfProcess(quint32 pid) = 0;
    virtual std::vector<X11Output> activeOutputs() = 0;

Q_SIGNALS:
    void changed();
};

// FocusDesktop over the X11 layer. Every window it reports is watched from then on: a hold can end with
// that window closing, hiding or leaving full screen while _NET_ACTIVE_WINDOW stays as it was.
class X11FocusDesktop final : public FocusDesktop {
public:
    explicit X11FocusDesktop(std::unique_ptr<X11Desktop> desktop, QObject* parent = nullptr);
    std::optional<X11ActiveApplication> activeApplication() override;
    std::vector<X11ClientWindow> windowsOfProcess(quint32 pid) override;
    std::vector<X11Output> activeOutputs() override { return m_desktop->activeOutputs(); }

private:
    std::unique_ptr<X11Desktop> m_desktop;
};

// Classifies the frontmost application and the displays: a call program in front, a mirrored display, a
// presentation or another program covering a whole display. Call programs are matched by the lower-cased
// class of their WM_CLASS (a browser's app window by its "crx_" instance and its exact title).
class FocusActivityDetector final : public FocusActivityDetecting {
public:
    // Without a desktop (a Wayland session, or no X server) the answer is always none.
    explicit FocusActivityDetector(std::unique_ptr<FocusDesktop> desktop, QObject* parent = nullptr);
    // Over the X11 layer, or without a desktop under Wayland or without an X server (logged once).
    static std::unique_ptr<FocusActivityDetector> live(QObject* parent = nullptr);

    FocusActivity currentActivity(bool calls, bool fullscreen) override;

    static bool isMeetingApp(const X11ActiveApplication& application);
    static bool isPresentationApp(const X11ActiveApplication& application);
    // The window's frame or state covers one of the outputs and, unless waived, it sits in the normal layer.
    static bool windowCoversDisplay(const X11ClientWindow& window, const std::vector<X11Output>& outputs,
                                    bool waiveLayer);

private:
    bool hasFullscreenWindow(quint32 pid, bool waiveLayer);

    std::unique_ptr<FocusDesktop> m_desktop;
};

} // namespace Nerlo
