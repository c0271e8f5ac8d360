// Heap count: glibc lets a program define malloc and friends itself; these count and hand on to glibc's
// own (__libc_*), so every library loaded into the process, and any it opens later, is counted too.
#include "engine/heap_count.hpp"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ASTRO_HEAP_COUNT 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ASTRO_HEAP_COUNT 0
#endif
#endif
#if !defined(ASTRO_HEAP_COUNT)
#if defined(__linux__) && defined(__GLIBC__)
#define ASTRO_HEAP_COUNT 1
#else
#define ASTRO_HEAP_COUNT 0
#endif
#endif

namespace {

std::atomic<uint64_t> gHeapAllocations{0};
std::atomic<uint64_t> gHeapAside{0};
std::atomic<bool> gAside{false};

}  // namespace

namespace engine {

bool heapCounted() {
    return ASTRO_HEAP_COUNT != 0;
}

uint64_t heapAllocations() {
    return gHeapAllocations.load(std::memory_order_relaxed);
}

uint64_t heapAllocationsAside() {
    return gHeapAside.load(std::memory_order_relaxed);
}

HeapAside::HeapAside() {
    gAside.store(true, std::memory_order_relaxed);
}

HeapAside::~HeapAside() {
    gAside.store(false, std::memory_order_relaxed);
}

}  // namespace engine

#if ASTRO_HEAP_COUNT

#include <cerrno>

extern "C" {

void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* p);

namespace {
inline void countOne() {
    gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gAside.load(std::memory_order_relaxed)) gHeapAside.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

void* malloc(size_t size) {
    countOne();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    countOne();
    return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
    // Shrinking or freeing through realloc is not a new allocation; growing may move the block.
    if (size != 0) countOne();
    return __libc_realloc(p, size);
}

void free(void* p) {
    __libc_free(p);
}

void* memalign(size_t alignment, size_t size) {
    countOne();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    countOne();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    countOne();
    void* p = __libc_memalign(alignment, size);
    if (!p && size != 0) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(size_t size) {
    countOne();
    return __libc_valloc(size);
}

void* pvalloc(size_t size) {
    countOne();
    return __libc_pvalloc(size);
}

}  // extern "C"

#endif
