// Pooled memory for coroutine frames, so that starting sequences in steady play does not touch the heap.
#pragma once

#include <cstddef>

namespace engine::detail {

/// A block of at least `size` bytes, from a per-thread free list by size class (heap above 4 KiB).
void* allocateFrame(std::size_t size);
/// Returns a block from allocateFrame; `size` must be the size it was asked for.
void freeFrame(void* block, std::size_t size) noexcept;
/// Frames handed out and not yet returned, over all threads (for tests).
std::size_t outstandingFrames();

}  // namespace engine::detail
