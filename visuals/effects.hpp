// SpawnEffect: takes an effect instance from the spawn pool and restarts its particles where it is placed.
#pragma once

#include "engine/math.hpp"

namespace engine {
class GameObject;
class World;
struct Template;
}  // namespace engine

/// The next instance of `tmpl` from the pool, moved to `position` (made a child of `parent` first when one
/// is given) and with its particles cleared and played again there: the pool activates an instance where it
/// was last left, so anything it emitted on activation would show at the old place. nullptr when `tmpl` is
/// null or the pool yields none.
engine::GameObject* SpawnEffect(engine::World& world, const engine::Template* tmpl, engine::Vec2 position,
                                engine::GameObject* parent = nullptr);
