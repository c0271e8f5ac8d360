// Heap policy, for glibc; other C libraries keep their own.
#include "engine/heap_policy.hpp"

#include <cstdlib>  // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void returnLargeBlocks() {
#if defined(__GLIBC__)
    // Setting the bounds at all also stops glibc from moving them. Free space at the top of the heap above
    // the trim bound goes back too, for blocks the heap already had room for.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024);
#endif
}

void shareOneHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void trimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
