#pragma once

#include <QFuture>
#include <type_traits>

namespace Nerlo {

// The value of a finished future, or `fallback` when it failed, was cancelled or holds none: for the
// services' reads that never fail by contract, so that a fault in one still lets the caller go on.
template <typename T> T valueOr(QFuture<T> future, std::type_identity_t<T> fallback) {
    try {
        if (!future.isCanceled() && future.resultCount() > 0)
            return future.result();
    } catch (...) {
    }
    return fallback;
}

} // namespace Nerlo
