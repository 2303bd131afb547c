#pragma once

#include "app/onboarding/models/OnboardingWindowControlling.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace Nerlo {

class OnboardingContainerView;
class OnboardingViewModel;

// The first-run window's controller: one fixed 580 × 460 window, titled in the in-app language, made on the
// first show. Its close button quits Nerlo (there is nothing else on screen yet): the close is refused and
// the quit queued. The delegate puts it away with orderOut(), which only hides it. While shown it holds
// one acquisition of the task-bar policy, which the delegate gives back.
class OnboardingWindow final : public QObject, public OnboardingWindowControlling {
    Q_OBJECT

public:
    // The model is not owned and outlives the window.
    explicit OnboardingWindow(OnboardingViewModel& viewModel, QObject* parent = nullptr);
    ~OnboardingWindow() override;

    static constexpr QSize size{580, 460};

    void show() override;
    bool hasWindow() const override { return m_window != nullptr; }
    void orderOut() override;
    bool holdsDockPolicy() const override { return m_holdsDockPolicy; }
    void setHoldsDockPolicy(bool holds) override { m_holdsDockPolicy = holds; }

    // None before the first show.
    QWidget* window() const { return m_window; }
    OnboardingContainerView* containerView() const { return m_container; }

    // What the close button runs; by default a queued quit of the application.
    void setTerminate(std::function<void()> terminate) { m_terminate = std::move(terminate); }

private:
    void build();

    OnboardingViewModel& m_viewModel;
    QPointer<QWidget> m_window;
    OnboardingContainerView* m_container = nullptr;
    bool m_holdsDockPolicy = false;
    std::function<void()> m_terminate;
};

} // namespace Nerlo
