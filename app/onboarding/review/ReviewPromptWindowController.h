#pragma once

#include "ReviewPromptView.h"
#include "kit/core/ActivationPolicyCoordinator.h"
#include "kit/core/ReviewPrompt.h"
#include "kit/core/Workspace.h"
#include "kit/ui/Quendrel.h"
#include "platform/core/Timer.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

namespace Nerlo {

class EscClosableWindow;

// Owns the one review window: builds it on demand, keeps its title in the in-app language, holds the
// task-bar policy while it is open and forgets the window when it closes. Main thread only.
class ReviewPromptWindowController : public QObject {
    Q_OBJECT

public:
    static constexpr int windowWidth = 420;
    // With the row of links; shorter by it without any.
    static constexpr int windowHeight = 510;

    struct Dependencies {
        std::function<bool()> hasCompletedOnboarding;
        // None before the kit is bootstrapped; the view's send then does nothing.
        std::function<QuendrelKit::ReviewPrompt*()> reviewPrompt = &QuendrelKit::Quendrel::reviewPrompt;
        QuendrelKit::ActivationPolicyCoordinator* dockPolicy = &QuendrelKit::ActivationPolicyCoordinator::shared();
        QuendrelKit::Workspace* workspace = &QuendrelKit::Workspace::shared();
        std::function<ReviewPromptLinks()> links = &ReviewPromptLinks::current;
        TimerFactory* timers = &QtTimerFactory::shared();
    };

    explicit ReviewPromptWindowController(Dependencies dependencies, QObject* parent = nullptr);
    // Closes an open window, which gives the policy hold back.
    ~ReviewPromptWindowController() override;

    // Builds and presents the window; nothing while onboarding is incomplete or a window exists (the
    // open one is not brought forward).
    void show();
    // Closes the open window as its close button does.
    void closeWindow();

    // The open window; none once it closed.
    QWidget* window() const;
    bool holdsDockPolicy() const { return m_holdsDockPolicy; }

    // The in-app language changed: the open window's title and texts follow at once.
    void languageChanged();

private:
    void windowWillClose();

    Dependencies m_dependencies;
    QPointer<EscClosableWindow> m_window;
    std::vector<QPointer<QWidget>> m_closedWindows;
    bool m_holdsDockPolicy = false;
};

} // namespace Nerlo
