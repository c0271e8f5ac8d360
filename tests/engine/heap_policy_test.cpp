#include "engine/heap_policy.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ASTRO_OWN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define ASTRO_OWN_HEAP 1
#endif
#endif

#if defined(__GLIBC__) && !defined(ASTRO_OWN_HEAP)

namespace {

// Resident pages of this process in kB, from /proc (0 where there is none).
long residentKb() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    const int got = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    return got == 2 ? resident * 4 : 0;  // pages of 4 kB on every Linux this runs on
}

// A block of `bytes`, every page written; the compiler may not leave the writes (or the block) out.
void* touchedBlock(size_t bytes) {
    void* block = std::malloc(bytes);
    if (block) std::memset(block, 1, bytes);
    asm volatile("" : : "r"(block) : "memory");
    return block;
}

}  // namespace

// A large temporary freed early (as painting the art does) must not make a later large block stay
// resident after it is freed.
TEST(HeapPolicy, ALargeBlockFreedAfterABiggerTemporaryIsGivenBack) {
    if (residentKb() == 0) GTEST_SKIP() << "no /proc here";
    engine::returnLargeBlocks();
    void* temporary = touchedBlock(24u << 20);
    ASSERT_NE(temporary, nullptr);
    std::free(temporary);
    const long before = residentKb();
    void* block = touchedBlock(8u << 20);
    ASSERT_NE(block, nullptr);
    std::free(block);
    EXPECT_LT(residentKb() - before, 1024) << "an 8 MB block stayed resident after it was freed";
}

// Many small blocks freed below one still in use cannot shrink the heap from its top; trimming gives
// their pages back all the same.
TEST(HeapPolicy, TrimmingGivesBackSmallBlocksFreedInsideTheHeap) {
    if (residentKb() == 0) GTEST_SKIP() << "no /proc here";
    std::vector<void*> blocks;
    for (int i = 0; i < 16384; ++i) blocks.push_back(touchedBlock(1024));
    void* last = touchedBlock(1024);
    const long full = residentKb();
    for (void* b : blocks) std::free(b);
    engine::trimHeap();
    EXPECT_GT(full - residentKb(), 8 * 1024) << "the freed 16 MB stayed resident";
    std::free(last);
}

#else

TEST(HeapPolicy, NeedsGlibcsOwnHeap) {
    GTEST_SKIP() << "glibc's own heap only (a sanitizer brings its own)";
}

#endif
