/*
 * An interface for the first-run window as the application drives it, and a holder that owns the
 * onboarding model and window together.
 */
#pragma once

#include <QObject>
#include <memory>

namespace Nerlo {

class OnboardingWindowControlling {
public:
    virtual ~OnboardingWindowControlling() = default;
    virtual void show() = 0;
    virtual bool hasWindow() const = 0;
    virtual void orderOut() = 0;
    virtual bool holdsDockPolicy() const = 0;
    virtual void setHoldsDockPolicy(bool holds) = 0;
};

struct OnboardingObjects {
    std::unique_ptr<QObject> viewModel;
    std::unique_ptr<OnboardingWindowControlling> window;
};

} // namespace Nerlo
