#pragma once

#include <cstdlib>
#include <memory>

namespace Nerlo {

// xcb hands over its replies, errors and events as memory of the C heap, which the caller frees.
struct XcbFree {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbReply = std::unique_ptr<T, XcbFree>;

} // namespace Nerlo
