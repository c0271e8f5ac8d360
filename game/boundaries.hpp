// CSides, CTop, CGround: the walls, the top edge and the ground: speed and sparks, bullet stop, losses.
#pragma once

#include "engine/lazy_singleton.hpp"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

/// The bottom edge: a ball that touches it is lost, a spaceship is removed without effect.
class CGround : public engine::CLazySingleton<CGround> {
  public:
    engine::BoxCollider2D* boxCollider2D = nullptr;  ///< the ground's collider (scene setting)

    void onCollisionEnter(engine::GameObject& other) override;
};

/// The two side walls: a ball keeps its speed after the bounce and throws sparks. Shares CGround's
/// singleton base, as the game never asks for either instance.
class CSides : public engine::CLazySingleton<CGround> {
  public:
    engine::BoxCollider2D* boxCollider2DLeft = nullptr;   ///< left wall (scene setting)
    engine::BoxCollider2D* boxCollider2DRight = nullptr;  ///< right wall (scene setting)

    void onCollisionEnter(engine::GameObject& other) override;
};

/// The top edge: like a wall for balls, and the end of a laser bullet's flight.
class CTop : public engine::CLazySingleton<CGround> {
  public:
    engine::BoxCollider2D* boxCollider2D = nullptr;  ///< the top edge's collider (scene setting)

    void onCollisionEnter(engine::GameObject& other) override;
};
