// The heap count: every allocation of the process is counted, and those made while a HeapAside lives are
// counted apart as well, whichever allocation function made them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "engine/heap_count.hpp"

namespace {

// Stores through a volatile pointer so the compiler cannot drop an allocation and its free.
void* volatile gSink = nullptr;

void AllocateAndFree(int kind) {
    switch (kind) {
        case 0:
            gSink = std::malloc(64);
            break;
        case 1:
            gSink = std::calloc(4, 16);
            break;
        default:
            gSink = std::realloc(nullptr, 64);
            break;
    }
    std::free(gSink);
}

TEST(HeapCount, AllocationsMadeAsideAreCountedInTheTotalAndApart) {
    if (!engine::heapCounted()) GTEST_SKIP() << "this build does not count heap allocations";
    const uint64_t total = engine::heapAllocations();
    const uint64_t aside = engine::heapAllocationsAside();
    for (int kind = 0; kind < 3; ++kind) AllocateAndFree(kind);
    EXPECT_EQ(engine::heapAllocations() - total, 3u);
    EXPECT_EQ(engine::heapAllocationsAside(), aside);
    {
        const engine::HeapAside counting;
        for (int kind = 0; kind < 3; ++kind) AllocateAndFree(kind);
        AllocateAndFree(0);
    }
    EXPECT_EQ(engine::heapAllocations() - total, 7u);
    EXPECT_EQ(engine::heapAllocationsAside() - aside, 4u);
    // Freeing, also through realloc to size 0, is no allocation.
    gSink = std::malloc(8);
    gSink = std::realloc(gSink, 0);
    std::free(gSink);
    EXPECT_EQ(engine::heapAllocations() - total, 8u);
}

}  // namespace
