// Directory of live worlds, so that handles can tell a destroyed world from a live one without touching it.
#pragma once

#include <cstdint>

namespace engine {

class World;

namespace detail {

/// Identifies one world for its whole life; a serial is never reused.
struct WorldId {
    uint16_t slot = 0;
    uint32_t serial = 0;  // 0 = no world
    friend bool operator==(const WorldId&, const WorldId&) = default;
};

/// Claims a directory entry for a new world.
WorldId registerWorld(World* world);
/// Releases the entry; every WorldId of that world then resolves to nullptr.
void unregisterWorld(WorldId id);
/// The world with that id, or nullptr when it has been destroyed.
World* lookupWorld(WorldId id);

}  // namespace detail
}  // namespace engine
