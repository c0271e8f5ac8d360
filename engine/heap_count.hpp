// Heap count: every malloc, calloc, realloc and aligned allocation of the whole process, counted.
#pragma once

#include <cstdint>

namespace engine {

/// True when this build counts heap allocations (Linux with glibc, no sanitizer); otherwise
/// heapAllocations() stays 0 and means nothing.
[[nodiscard]] bool heapCounted();

/// Heap allocations of the process so far, in every thread and library (SDL, its drivers, the C++ runtime).
/// A program that calls this links the counting allocator in; one that does not keeps glibc's own.
[[nodiscard]] uint64_t heapAllocations();

/// Of heapAllocations(), those made while a HeapAside was alive (in any thread meanwhile), so a figure can
/// tell what a library call it cannot avoid allocates from the rest.
[[nodiscard]] uint64_t heapAllocationsAside();

/// Counts the heap allocations made during its lifetime aside as well (see heapAllocationsAside()).
/// Not nested across threads: one at a time.
class HeapAside {
  public:
    HeapAside();
    ~HeapAside();
    HeapAside(const HeapAside&) = delete;
    HeapAside& operator=(const HeapAside&) = delete;
};

}  // namespace engine
