// Heap allocation counter for benchmarks: every global operator new in the program is counted.
#pragma once

#include <cstdint>

namespace astro::bench {

/// Calls of any global operator new since the program started (all threads).
std::uint64_t allocationCount();

}  // namespace astro::bench
