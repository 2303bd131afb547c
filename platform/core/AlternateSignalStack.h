#pragma once

#include <csignal>
#include <cstddef>
#include <memory>

namespace Nerlo {

// A stack for the calling thread's signal handlers, so a handler marked SA_ONSTACK (the crash reporter's)
// still runs after the thread has overflowed its own stack. Each thread needs its own: the kernel keeps the
// setting per thread, and a new thread starts without one. Made and destroyed on the thread it serves;
// destroying it gives the thread back the stack it had before.
class AlternateSignalStack {
public:
    // Room for the crash reporter's handler, which writes into buffers prepared at start.
    static constexpr std::size_t size = 128 * 1024;

    AlternateSignalStack();
    ~AlternateSignalStack();

    AlternateSignalStack(const AlternateSignalStack&) = delete;
    AlternateSignalStack& operator=(const AlternateSignalStack&) = delete;

private:
    std::unique_ptr<char[]> m_memory;
    stack_t m_previous{};
    bool m_installed = false;
};

} // namespace Nerlo
