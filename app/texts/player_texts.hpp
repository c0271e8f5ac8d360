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

/// The finale, after the last level's next.
inline constexpr std::string_view kFinaleHeadline = "GAME COMPLETE!";
inline constexpr std::string_view kFinaleBody = "All {levels} levels are cleared: you have finished the game.";
inline constexpr std::string_view kFinaleStarsCaption = "STARS WON";
inline constexpr std::string_view kFinaleStars = "{stars} of {most}";
inline constexpr std::string_view kFinaleScoreCaption = "TOTAL SCORE";
inline constexpr std::string_view kFinaleHint = "Every level stays open: play any again to win more stars.";
inline constexpr std::string_view kFinaleButton = "TO THE MAP";

/// The options dialog's pointer mode, as its button says it.
inline constexpr std::string_view kMouseDrag = "MOUSE: DRAG";
inline constexpr std::string_view kMouseFollow = "MOUSE: FOLLOW";

/// The help page: the controls of each input, and the legend's headings.
inline constexpr std::string_view kHelpHeadline = "HOW TO PLAY";
struct HelpControls {
    std::string_view szInput;
    std::string_view szHow;
};
inline constexpr std::array<HelpControls, 4> kHelpControls = {{
    {"TOUCH", "Drag to move the bat, lift to launch, touch to fire the laser."},
    {"MOUSE", "Drag with the button held, or let the bat follow the mouse (options): a click launches."},
    {"KEYS", "Left/Right or A/D move. Space or Up launches and fires. P pauses, M mutes."},
    {"PAD", "Stick or D-pad moves. A launches and fires. Start pauses."},
}};
inline constexpr std::string_view kHelpBricks = "BRICKS";
inline constexpr std::string_view kHelpShips = "POWER-UP SHIPS: CATCH THEM WITH THE BAT";
/// The legend names a brick by its introduction's title less this.
inline constexpr std::string_view kHelpBrickSuffix = " BRICKS";

/// Under the map's more-games icon.
inline constexpr std::string_view kMoreGamesHint = "MORE GAMES";

/// The banner's words.
inline constexpr std::string_view kBannerCaption = English("More games by {publisher}");
/// The small label every advert carries.
inline constexpr std::string_view kAdvertTag = English("Advert");

}  // namespace player_texts
