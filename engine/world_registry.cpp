// Directory of live worlds: fixed slots with monotonically increasing serials.
#include "engine/world_registry.hpp"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine::detail {
namespace {

// Worlds claim a slot in a fixed table and are then identified by slot plus serial. Registering
// and unregistering share one mutex, while lookups take no lock and rely on the atomics. A slot is
// reused once its world is gone, but under a new serial, so old ids stop matching.
constexpr size_t kMaxWorlds = 256;

struct Entry {
    std::atomic<uint32_t> serial{0};
    std::atomic<World*> world{nullptr};
};

std::array<Entry, kMaxWorlds>& entries() {
    static std::array<Entry, kMaxWorlds> table;
    return table;
}
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
// Starts at 1 because serial 0 marks a free entry.
std::atomic<uint32_t> gNextSerial{1};

}  // namespace

WorldId registerWorld(World* world) {
    std::lock_guard lock(registryMutex());
    auto& table = entries();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].serial.load(std::memory_order_relaxed) == 0) {
            const uint32_t serial = gNextSerial.fetch_add(1, std::memory_order_relaxed);
            table[i].world.store(world, std::memory_order_relaxed);
            // Stored last, with release: a lookup whose acquire load sees this serial also sees
            // the pointer written above.
            table[i].serial.store(serial, std::memory_order_release);
            return {static_cast<uint16_t>(i), serial};
        }
    }
    // More than kMaxWorlds alive at once is a programming error, not a runtime condition.
    std::fputs("engine: too many worlds alive at once\n", stderr);
    std::abort();
}

void unregisterWorld(WorldId id) {
    if (id.serial == 0 || id.slot >= kMaxWorlds) return;
    std::lock_guard lock(registryMutex());
    auto& e = entries()[id.slot];
    // Once slot 0 has passed from serial 1 to 2, releasing {0, 1} again stops here and leaves the
    // newer world registered.
    if (e.serial.load(std::memory_order_relaxed) != id.serial) return;
    e.serial.store(0, std::memory_order_release);
    e.world.store(nullptr, std::memory_order_relaxed);
}

World* lookupWorld(WorldId id) {
    if (id.serial == 0 || id.slot >= kMaxWorlds) return nullptr;
    const auto& e = entries()[id.slot];
    if (e.serial.load(std::memory_order_acquire) != id.serial) return nullptr;
    return e.world.load(std::memory_order_relaxed);
}

}  // namespace engine::detail
