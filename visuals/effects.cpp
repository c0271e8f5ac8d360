// SpawnEffect: pool instance, placement and particle restart.
#include "visuals/effects.hpp"

#include "engine/game_object.hpp"
#include "engine/particle_effect.hpp"
#include "engine/world.hpp"

namespace {
// Walks the tree by hand so that an effect in steady play allocates nothing.
void Restart(engine::GameObject& object) {
    for (engine::Component* component : object.components()) {
        if (auto* effect = dynamic_cast<engine::ParticleEffect*>(component)) {
            effect->clear(false);
            effect->play(false);
        }
    }
    for (engine::GameObject* child : object.children()) Restart(*child);
}
}  // namespace

engine::GameObject* SpawnEffect(engine::World& world, const engine::Template* tmpl, engine::Vec2 position,
                                engine::GameObject* parent) {
    if (tmpl == nullptr) return nullptr;
    engine::GameObject* instance = world.pool().spawn(*tmpl);
    if (instance == nullptr) return nullptr;
    if (parent != nullptr) instance->setParent(parent, true);
    instance->setPosition(position);
    Restart(*instance);
    return instance;
}
