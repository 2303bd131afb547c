#pragma once

namespace Nerlo {

// The review-prompt coordinator as the controller drives it.
class ReviewPromptScheduling {
public:
    virtual ~ReviewPromptScheduling() = default;
    virtual void popoverWillShow() = 0;
    virtual void schedule(double delaySeconds) = 0;
};

} // namespace Nerlo
