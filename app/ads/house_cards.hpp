// The house adverts' cards: a banner at the bottom of the canvas and a full-screen interstitial.
#pragma once

#include <functional>
#include <string_view>

#include "app/texts/player_texts.hpp"
#include "engine/math.hpp"
#include "visuals/scene_content.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace house_cards {

/// The interstitial cards shown in turn.
inline constexpr int kCards = static_cast<int>(player_texts::kHouseCards.size());

/// UI canvas size in canvas units.
inline constexpr engine::Vec2 kCanvas{1080.f, 1728.f};

/// A banner of `size` canvas units centred at the bottom of the canvas on a full-width dark strip, named
/// "Card" under `parent`, built inactive. Taps on it go no further.
engine::GameObject& BuildBanner(engine::World& world, engine::GameObject& parent, const SceneContent& content,
                                engine::Vec2 size, std::string_view szPublisher);

/// A full-screen interstitial named "Card" under `parent`, built inactive, showing the first card: a dimmed
/// screen that catches every touch, the card's picture "Picture" (opens the developer page; no stop for
/// keys), and a close button "ButtonClose" that runs `onClose` and takes the keys' focus first.
engine::GameObject& BuildInterstitial(engine::World& world, engine::GameObject& parent,
                                      const SceneContent& content, std::string_view szPublisher,
                                      std::string_view szProductName, std::function<void()> onClose);

/// Puts card `nCard` (0 .. kCards - 1) of the house cards on an interstitial built by BuildInterstitial.
void ShowCard(engine::GameObject& card, const SceneContent& content, int nCard, std::string_view szPublisher,
              std::string_view szProductName);

}  // namespace house_cards
