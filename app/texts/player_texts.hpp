// The player-visible English texts of the house cards, the help page, the finale, the lost reasons and the
// tips, kept in one place so that they can be read, reviewed and translated together.
#pragma once

#include <array>
#include <string_view>

namespace player_texts {

/// One house interstitial: its picture (a content key) and its words. "{publisher}" and "{product}" are
/// replaced by the build's publisher and the app's name.
struct HouseCard {
    std::string_view szSprite;
    std::string_view szTitle;
    std::string_view szBody;
};

inline constexpr std::array<HouseCard, 3> kHouseCards = {{
    {"CHouseAdverts.spriteCard", "More games by {publisher}",
     "Bricks to break, stars to win: more free games from the makers of {product}."},
    {"CHouseAdverts.spriteCardShips", "Catch every ship",
     "Laser, big bat, sticky bat, slow-down, extra ball: see what {publisher} are making next."},
    {"CHouseAdverts.spriteCardStone", "Free and open",
     "{product} is free software: its page has the whole source, to read, change and share."},
}};

/// The lost dialog: how the level was lost.
inline constexpr std::string_view kLostOutOfBalls = "Out of balls. The bricks held this time: have another go!";
inline constexpr std::string_view kLostEnded = "You ended the level. The bricks will wait: have another go!";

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

/// The banner's words.
inline constexpr std::string_view kBannerCaption = "More games by {publisher}";
/// The small label every advert carries.
inline constexpr std::string_view kAdvertTag = "Advert";

}  // namespace player_texts
