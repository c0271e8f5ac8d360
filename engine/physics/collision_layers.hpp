// Collision layer table: which object layers meet, as Box2D category and mask bits.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

/// Number of layers the physics can tell apart (Box2D category bits are 16 wide).
inline constexpr int kCollisionLayerCount = 16;

/// A symmetric "layer A meets layer B" table filled by the game; the engine knows no layer names.
/// A fresh table lets every layer meet every other, like Box2D's default filter. Layers outside
/// 0 .. kCollisionLayerCount - 1 get category 0 and so meet nothing.
class CollisionLayers {
  public:
    // ---- Filling the table
    /// Starts with every pair of layers colliding.
    CollisionLayers();
    /// Lets layers a and b meet (or not); symmetric; out-of-range layers are ignored.
    void setCollision(int layerA, int layerB, bool collide);
    /// Makes the given layer meet nothing (not even itself); out-of-range layers are ignored.
    void clearLayer(int layer);

    // ---- Reading it
    /// True when colliders on layers a and b can touch.
    bool collides(int layerA, int layerB) const;
    /// The Box2D category bits of a layer (one bit, or 0 when out of range).
    std::uint16_t category(int layer) const;
    /// The Box2D mask bits of a layer (the layers it meets, or 0 when out of range).
    std::uint16_t mask(int layer) const;
    /// Counts changes, so that colliders can tell their filter is stale.
    std::uint32_t version() const { return version_; }

  private:
    static bool inRange(int layer) { return layer >= 0 && layer < kCollisionLayerCount; }

    std::array<std::uint16_t, kCollisionLayerCount> masks_{};
    std::uint32_t version_ = 0;
};

}  // namespace engine
