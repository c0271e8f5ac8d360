// Size-class free lists for coroutine frames. Chunks are kept for the life of the program (reachable from a
// global list), so a frame may be freed on another thread or after that thread's exit without harm.
#include "engine/frame_pool.hpp"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace engine::detail {
namespace {

constexpr std::size_t kMinClassShift = 6;  // 64 bytes
constexpr std::size_t kClassCount = 7;     // 64 .. 4096
constexpr std::size_t kMaxPooled = std::size_t{1} << (kMinClassShift + kClassCount - 1);
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible on purpose: nothing runs at thread exit.
struct ThreadPool {
    FreeBlock* freeLists[kClassCount];
    char* chunkCursor;
    char* chunkEnd;
};
thread_local ThreadPool tPool{};

std::atomic<std::size_t> gOutstanding{0};

std::mutex& chunkMutex() {
    static std::mutex m;
    return m;
}
std::vector<void*>& chunks() {
    static auto* list = new std::vector<void*>();  // never destroyed: frames may be freed during exit
    return *list;
}

std::size_t classOf(std::size_t size) {
    std::size_t cls = 0;
    std::size_t capacity = std::size_t{1} << kMinClassShift;
    while (capacity < size) {
        capacity <<= 1;
        ++cls;
    }
    return cls;
}

char* carve(std::size_t bytes) {
    if (static_cast<std::size_t>(tPool.chunkEnd - tPool.chunkCursor) < bytes) {
        char* chunk = static_cast<char*>(::operator new(kChunkBytes));
        {
            std::lock_guard lock(chunkMutex());
            chunks().push_back(chunk);
        }
        tPool.chunkCursor = chunk;
        tPool.chunkEnd = chunk + kChunkBytes;
    }
    char* block = tPool.chunkCursor;
    tPool.chunkCursor += bytes;
    return block;
}

}  // namespace

void* allocateFrame(std::size_t size) {
    gOutstanding.fetch_add(1, std::memory_order_relaxed);
    if (size > kMaxPooled) return ::operator new(size);
    const std::size_t cls = classOf(size);
    if (FreeBlock* block = tPool.freeLists[cls]) {
        tPool.freeLists[cls] = block->next;
        return block;
    }
    return carve(std::size_t{1} << (kMinClassShift + cls));
}

void freeFrame(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    gOutstanding.fetch_sub(1, std::memory_order_relaxed);
    if (size > kMaxPooled) {
        ::operator delete(block, size);
        return;
    }
    const std::size_t cls = classOf(size);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = tPool.freeLists[cls];
    tPool.freeLists[cls] = free;
}

std::size_t outstandingFrames() {
    return gOutstanding.load(std::memory_order_relaxed);
}

}  // namespace engine::detail
