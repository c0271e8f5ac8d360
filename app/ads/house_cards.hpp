// The house adverts' cards: a banner at the bottom of the canvas and a full-screen interstitial.
#pragma once

#include <functional>
#include <string_view>

#include "engine/math.hpp"
#include "visuals/scene_content.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace house_cards {

/// UI canvas size in canvas units.
inline constexpr engine::Vec2 kCanvas{1080.f, 1728.f};

/// A banner of `size` canvas units centred at the bottom of the canvas on a full-width dark strip, named
/// "Card" under `parent`, built inactive. Taps on it go no further.
engine::GameObject& BuildBanner(engine::World& world, engine::GameObject& parent, const SceneContent& content,
                                engine::Vec2 size, std::string_view szPublisher);

/// A full-screen interstitial named "Card" under `parent`, built inactive: a dimmed screen that catches
/// every touch, the card, and a close button "ButtonClose" that runs `onClose`.
engine::GameObject& BuildInterstitial(engine::World& world, engine::GameObject& parent,
                                      const SceneContent& content, std::string_view szPublisher,
                                      std::string_view szProductName, std::function<void()> onClose);

}  // namespace house_cards
