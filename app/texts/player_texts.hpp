// The player-visible English texts of the house cards, the help page, the finale, the lost reasons and the
// tips, kept in one place so that they can be read, reviewed and translated together. Each is looked up in
// the player's language (world.texts().tr) where it is shown.
#pragma once

#include <array>
#include <string_view>

#include "game/model/english.hpp"

namespace player_texts {

/// One house interstitial: its picture (a content key) and its words. "{publisher}" and "{product}" are
/// replaced by the build's publisher and the app's name.
struct HouseCard {
    std::string_view szSprite;
    std::string_view szTitle;
    std::string_view szBody;
};

inline constexpr std::array<HouseCard, 3> kHouseCards = {{
    {"CHouseAdverts.spriteCard", English("More games by {publisher}"),
     English("Bricks to break, stars to win: more free games from the makers of {product}.")},
    {"CHouseAdverts.spriteCardShips", English("Catch every ship"),
     English("Laser, big bat, sticky bat, slow-down, extra ball: see what {publisher} are making next.")},
    {"CHouseAdverts.spriteCardStone", English("Free and open"),
     English("{product} is free software: its page has the whole source, to read, change and share.")},
}};

/// The lost dialog: how the level was lost.
inline constexpr std::string_view kLostOutOfBalls =
    English("Out of balls. The bricks held this time: have another go!");
inline constexpr std::string_view kLostEnded =
    English("You ended the level. The bricks will wait: have another go!");

/// The banner's words.
inline constexpr std::string_view kBannerCaption = English("More games by {publisher}");
/// The small label every advert carries.
inline constexpr std::string_view kAdvertTag = English("Advert");

}  // namespace player_texts
