#include "AlternateSignalStack.h"

namespace Nerlo {

AlternateSignalStack::AlternateSignalStack() : m_memory(new char[size]) {
    stack_t stack{};
    stack.ss_sp = m_memory.get();
    stack.ss_size = size;
    m_installed = sigaltstack(&stack, &m_previous) == 0;
}

AlternateSignalStack::~AlternateSignalStack() {
    if (!m_installed)
        return;
    // The kernel refuses only while a handler runs on this stack; its memory then stays rather than be freed
    // under it.
    if (sigaltstack(&m_previous, nullptr) != 0)
        m_memory.release();
}

} // namespace Nerlo
