// The play field's collision layers: which kinds of object meet, as one table.
#pragma once

#include "engine/physics/collision_layers.hpp"

namespace game_layers {

// ---- Layer numbers (GameObject::setLayer) -------------------------------------------------------------
inline constexpr int kDefault = 0;    ///< scenery with no collider of interest
inline constexpr int kBall = 1;       ///< tag "Ball"
inline constexpr int kBat = 2;        ///< tag "Bat"
inline constexpr int kBrick = 3;      ///< tag "Brick"
inline constexpr int kBullet = 4;     ///< tag "Bullet"
inline constexpr int kSpaceship = 5;  ///< tag "Spaceship"
inline constexpr int kWall = 6;       ///< tag "Wall" (both side walls)
inline constexpr int kTop = 7;        ///< tag "Top"
inline constexpr int kGround = 8;     ///< tag "Ground"
inline constexpr int kEffect = 9;     ///< particles and pop-ups: meet nothing

/// Balls meet bat, walls, top, ground and bricks; bullets meet bricks and the top; ships meet bat, walls
/// and ground; nothing else collides (balls pass each other, ships fly through bricks).
inline engine::CollisionLayers PlayFieldLayers() {
    engine::CollisionLayers layers;
    for (int a = 0; a < engine::kCollisionLayerCount; ++a) {
        for (int b = a; b < engine::kCollisionLayerCount; ++b) layers.setCollision(a, b, false);
    }
    for (int other : {kBat, kWall, kTop, kGround, kBrick}) layers.setCollision(kBall, other, true);
    for (int other : {kBrick, kTop}) layers.setCollision(kBullet, other, true);
    for (int other : {kBat, kWall, kGround}) layers.setCollision(kSpaceship, other, true);
    return layers;
}

}  // namespace game_layers
