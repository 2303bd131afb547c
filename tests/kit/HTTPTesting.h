#pragma once

#include "FutureTesting.h"
#include "kit/core/HTTPClient.h"

#include <optional>

namespace Nerlo::Testing {

// The error a send ended with; absent when it answered.
inline std::optional<QuendrelKit::HTTPError> failureOf(QFuture<QuendrelKit::HTTPResponse> future) {
    try {
        await(future);
    } catch (const QuendrelKit::HTTPFailure& failure) {
        return failure.code();
    }
    return std::nullopt;
}

} // namespace Nerlo::Testing
