/*
 * Tells whether the user is in a call, presenting, mirroring a display or running a full-screen
 * window, so reminders can be held. FocusActivityDetector queries a FocusDesktop, here an X11
 * adapter around X11Desktop. The adapter registers each window it returns with watchWindows and
 * forwards the desktop's signals as changed, which the detector re-emits as activityChanges.
 * Without a desktop, as in a Wayland session or when X11Desktop::connect fails, every query
 * answers none.
 */
#include "FocusActivityDetector.h"

#include "platform/core/Logging.h"

#include <QSet>
#include <utility>

namespace Nerlo {

namespace {

// The Linux builds of the call programs, by the class half of WM_CLASS, lower-cased.
const QSet<QString>& meetingClasses() {
    // Matched against the lower-cased class name, so these entries must stay lower case.
    static const QSet<QString> classes{QStringLiteral("zoom"), QStringLiteral("microsoft teams - preview"),
                                       QStringLiteral("teams-for-linux"), QStringLiteral("webex")};
    return classes;
}

// No slide-show program of the other platform runs here; the office suite's presenter stands in.
const QSet<QString>& presentationClasses() {
    static const QSet<QString> classes{QStringLiteral("libreoffice-impress")};
    return classes;
}

} // namespace

QString focusActivityName(FocusActivity activity) {
    switch (activity) {
    case FocusActivity::none:
        return QStringLiteral("none");
    case FocusActivity::call:
        return QStringLiteral("call");
    case FocusActivity::presenting:
        return QStringLiteral("presenting");
    case FocusActivity::mirroring:
        return QStringLiteral("mirroring");
    case FocusActivity::fullscreen:
        return QStringLiteral("fullscreen");
    }
    // Reached only for a value outside the enumeration; it yields an empty name.
    return QString();
}

// Forwards active-window, screen and watched-window changes as the single changed signal.
X11FocusDesktop::X11FocusDesktop(std::unique_ptr<X11Desktop> desktop, QObject* parent)
    : FocusDesktop(parent), m_desktop(std::move(desktop)) {
    connect(m_desktop.get(), &X11Desktop::activeWindowChanged, this, &FocusDesktop::changed);
    connect(m_desktop.get(), &X11Desktop::screensChanged, this, &FocusDesktop::changed);
    connect(m_desktop.get(), &X11Desktop::watchedWindowChanged, this, &FocusDesktop::changed);
}

// Registers the active window, when there is one, with watchWindows before returning it.
std::optional<X11ActiveApplication> X11FocusDesktop::activeApplication() {
    std::optional<X11ActiveApplication> application = m_desktop->activeApplication();
    if (application)
        m_desktop->watchWindows({application->window});
    return application;
}

// Registers every returned window with watchWindows; an empty list is passed on as it is.
std::vector<X11ClientWindow> X11FocusDesktop::windowsOfProcess(quint32 pid) {
    std::vector<X11ClientWindow> windows = m_desktop->windowsOfProcess(pid);
    std::vector<quint32> ids;
    for (const X11ClientWindow& window : windows)
        ids.push_back(window.window);
    m_desktop->watchWindows(ids);
    return windows;
}

// With a null desktop nothing is connected, and currentActivity returns none.
FocusActivityDetector::FocusActivityDetector(std::unique_ptr<FocusDesktop> desktop, QObject* parent)
    : FocusActivityDetecting(parent), m_desktop(std::move(desktop)) {
    if (m_desktop)
        connect(m_desktop.get(), &FocusDesktop::changed, this, &FocusActivityDetecting::activityChanges);
}

std::unique_ptr<FocusActivityDetector> FocusActivityDetector::live(QObject* parent) {
    if (isWaylandSession()) {
        // Logged at most once per process, however many detectors are made.
        static bool logged = false;
        if (!std::exchange(logged, true))
            qCInfo(Logger::reminders, "Focus detection is unavailable in a Wayland session; reminders are not held");
        return std::make_unique<FocusActivityDetector>(nullptr, parent);
    }
    std::unique_ptr<X11Desktop> desktop = X11Desktop::connect();
    if (!desktop)
        return std::make_unique<FocusActivityDetector>(nullptr, parent);
    return std::make_unique<FocusActivityDetector>(std::make_unique<X11FocusDesktop>(std::move(desktop)), parent);
}

bool FocusActivityDetector::isMeetingApp(const X11ActiveApplication& application) {
    if (meetingClasses().contains(application.className.toLower()))
        return true;
    // Also counts as a meeting when the instance name starts with "crx_" and the title matches the
    // literal exactly.
    return application.instanceName.startsWith(QLatin1String("crx_")) &&
           application.title == QLatin1String("Google Meet");
}

bool FocusActivityDetector::isPresentationApp(const X11ActiveApplication& application) {
    return presentationClasses().contains(application.className.toLower());
}

bool FocusActivityDetector::windowCoversDisplay(const X11ClientWindow& window, const std::vector<X11Output>& outputs,
                                                bool waiveLayer) {
    // Unless waived, only normal-type windows that are not kept above count; presenter windows
    // waive this test.
    if (!waiveLayer && (!window.normalType || window.above))
        return false;
    if (window.fullscreen)
        return true;
    // A window whose frame equals an output's geometry exactly counts even without the full-screen
    // flag.
    for (const X11Output& output : outputs)
        if (window.frame == output.geometry)
            return true;
    return false;
}

bool FocusActivityDetector::hasFullscreenWindow(quint32 pid, bool waiveLayer) {
    const std::vector<X11ClientWindow> windows = m_desktop->windowsOfProcess(pid);
    if (windows.empty())
        return false;
    const std::vector<X11Output> outputs = m_desktop->activeOutputs();
    for (const X11ClientWindow& window : windows)
        if (windowCoversDisplay(window, outputs, waiveLayer))
            return true;
    return false;
}

// The checks run in order: a meeting app, then mirrored outputs, then a presenter or full-screen
// window. When calls is true, mirroring is reported even with no active application. When calls is
// false, a presentation app is treated like any other window, and with fullscreen false as well,
// the answer is always none.
FocusActivity FocusActivityDetector::currentActivity(bool calls, bool fullscreen) {
    if (!m_desktop)
        return FocusActivity::none;
    const std::optional<X11ActiveApplication> application = m_desktop->activeApplication();
    if (calls) {
        if (application && isMeetingApp(*application))
            return FocusActivity::call;
        if (hasMirroredOutputs(m_desktop->activeOutputs()))
            return FocusActivity::mirroring;
    }
    if (!application)
        return FocusActivity::none;
    const bool presenter = calls && isPresentationApp(*application);
    if (!fullscreen && !presenter)
        return FocusActivity::none;
    // A client that names no process owns no window we could find.
    if (!application->pid || !hasFullscreenWindow(*application->pid, presenter))
        return FocusActivity::none;
    // A presenter counts only if one of its process's windows covers a display; it then reports
    // presenting rather than fullscreen.
    return presenter ? FocusActivity::presenting : FocusActivity::fullscreen;
}

} // namespace Nerlo

#include "moc_FocusActivityDetector.cpp"
