// Taking a pooled play object by its template, for the registry's spawn operations.
#pragma once

#include "engine/game_object.hpp"
#include "engine/spawn_pool.hpp"
#include "engine/world.hpp"

/// The next instance of a template and its component of type T; nullptr (and the instance handed back to the
/// pool) when the template is unset, unregistered or does not carry a T.
template <class T>
T* SpawnFrom(engine::World& world, const engine::Template* rTemplate) {
    if (rTemplate == nullptr) return nullptr;
    engine::GameObject* object = world.pool().spawn(*rTemplate);
    if (object == nullptr) return nullptr;
    T* component = object->getComponent<T>();
    if (component == nullptr) object->setActive(false);
    return component;
}
