#pragma once

#include <QObject>
#include <functional>

namespace Nerlo {

// Whether the running interface may exist: open once onboarding is complete. Only the delegate reads it.
class OnboardingGate : public QObject {
    Q_OBJECT

public:
    explicit OnboardingGate(std::function<bool()> evaluate, QObject* parent = nullptr)
        : QObject(parent), m_evaluate(std::move(evaluate)) {}

    bool isOpen() const { return m_isOpen; }

    // Re-reads the condition and announces the result, also when it is unchanged.
    void refresh() {
        m_isOpen = m_evaluate();
        Q_EMIT isOpenChanged(m_isOpen);
    }

Q_SIGNALS:
    void isOpenChanged(bool isOpen);

private:
    std::function<bool()> m_evaluate;
    bool m_isOpen = false;
};

// The process-wide announcement that onboarding has been completed. Receivers connect directly, so by the
// time post() returns they have all run (the delegate has installed the running application).
class OnboardingNotifications : public QObject {
    Q_OBJECT

public:
    static OnboardingNotifications& shared() {
        static OnboardingNotifications notifications;
        return notifications;
    }

    void post() { Q_EMIT onboardingCompleted(); }

Q_SIGNALS:
    void onboardingCompleted();
};

} // namespace Nerlo
