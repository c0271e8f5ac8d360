// Collision layer table: which object layers meet, as Box2D category and mask bits.
#include "engine/physics/collision_layers.hpp"

namespace engine {

// Each layer has a 16-bit mask in which bit n means it meets layer n. setCollision is the one
// writer after construction and updates both layers' masks, which keeps the table symmetric;
// category and mask supply the bits for fixture filters.
CollisionLayers::CollisionLayers() {
    masks_.fill(0xFFFF);
}

void CollisionLayers::setCollision(int layerA, int layerB, bool collide) {
    if (!inRange(layerA) || !inRange(layerB)) return;
    const auto bitA = static_cast<std::uint16_t>(1u << layerA);
    const auto bitB = static_cast<std::uint16_t>(1u << layerB);
    if (collide) {
        // For layers 2 and 5, masks_[2] gains bit 5 (32) and masks_[5] gains bit 2 (4).
        masks_[layerA] = static_cast<std::uint16_t>(masks_[layerA] | bitB);
        masks_[layerB] = static_cast<std::uint16_t>(masks_[layerB] | bitA);
    } else {
        masks_[layerA] = static_cast<std::uint16_t>(masks_[layerA] & ~bitB);
        masks_[layerB] = static_cast<std::uint16_t>(masks_[layerB] & ~bitA);
    }
    // Rises even when the pair already had this setting, so clearLayer adds 16.
    ++version_;
}

void CollisionLayers::clearLayer(int layer) {
    if (!inRange(layer)) return;
    for (int other = 0; other < kCollisionLayerCount; ++other) setCollision(layer, other, false);
}

bool CollisionLayers::collides(int layerA, int layerB) const {
    return (mask(layerA) & category(layerB)) != 0 && (mask(layerB) & category(layerA)) != 0;
}

std::uint16_t CollisionLayers::category(int layer) const {
    return inRange(layer) ? static_cast<std::uint16_t>(1u << layer) : std::uint16_t{0};
}

std::uint16_t CollisionLayers::mask(int layer) const {
    return inRange(layer) ? masks_[layer] : std::uint16_t{0};
}

}  // namespace engine
