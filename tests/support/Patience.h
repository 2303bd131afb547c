#pragma once

namespace Nerlo::Testing {

// How long a test waits, in milliseconds, for a state it expects to come. A loaded machine (other builds, the
// sanitizers) can hold a process or a thread off for many seconds; only a stalled one takes this long, so a
// test that reaches it has found a fault rather than a slow turn. How fast something happens is a
// benchmark's question, never a test's.
inline constexpr int patience = 60000;

} // namespace Nerlo::Testing
