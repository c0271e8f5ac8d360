// The player-visible English texts of the house cards, the help page, the finale, the lost reasons and the
// tips, kept in one place so that they can be read, reviewed and translated together. Each is looked up in
// the player's language (world.texts().tr) where it is shown.
#pragma once

#include <array>
#include <string_view>

#include "model/english.hpp"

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
inline constexpr std::string_view kFinaleHeadline = English("GAME COMPLETE!");
/// Counts the levels of the table played (a table of one's own may hold up to 100).
inline constexpr CEnglishCounted kFinaleBody =
    EnglishCounted("The %d level is cleared: you have finished the game.",
                   "All %d levels are cleared: you have finished the game.");
inline constexpr std::string_view kFinaleStarsCaption = English("STARS WON");
inline constexpr std::string_view kFinaleStars = English("{stars} of {most}");
inline constexpr std::string_view kFinaleScoreCaption = English("TOTAL SCORE");
inline constexpr std::string_view kFinaleHint =
    English("Every level stays open: play any again to win more stars.");
inline constexpr std::string_view kFinaleButton = English("TO THE MAP");

/// The options dialog's pointer mode, as its button says it.
inline constexpr std::string_view kMouseDrag = English("MOUSE: DRAG");
inline constexpr std::string_view kMouseFollow = English("MOUSE: FOLLOW");

/// The help page: the controls of each input, and the legend's headings.
inline constexpr std::string_view kHelpHeadline = English("HOW TO PLAY");
struct HelpControls {
    std::string_view szInput;
    std::string_view szHow;
};
inline constexpr std::array<HelpControls, 4> kHelpControls = {{
    {English("TOUCH"), English("Drag to move the bat, lift to launch, touch to fire the laser.")},
    {English("MOUSE"),
     English("Drag with the button held, or let the bat follow the mouse (options): a click launches.")},
    {English("KEYS"), English("Left/Right or A/D move. Space or Up launches and fires. P pauses, M mutes.")},
    {English("PAD"), English("Stick or D-pad moves. A launches and fires. Start pauses.")},
}};
inline constexpr std::string_view kHelpBricks = English("BRICKS");
inline constexpr std::string_view kHelpShips = English("POWER-UP SHIPS: CATCH THEM WITH THE BAT");
/// The legend's short name of each brick kind, by the kind's title ("Stone" for its three stages).
struct BrickNameRow {
    std::string_view szKind;
    std::string_view szName;
};
inline constexpr std::array<BrickNameRow, 19> kBrickNames = {{
    {"Red", English("RED")},          {"Orange", English("ORANGE")}, {"Yellow", English("YELLOW")},
    {"Green", English("GREEN")},      {"Cyan", English("CYAN")},     {"Blue", English("BLUE")},
    {"Magenta", English("MAGENTA")},  {"Violet", English("VIOLET")}, {"Pink", English("PINK")},
    {"Grey", English("GREY")},        {"Stone", English("STONE")},   {"Ice", English("ICE")},
    {"Oneway", English("ONE-WAY")},   {"Solid", English("SOLID")},   {"Invisible", English("INVISIBLE")},
    {"Speedup", English("SPEED-UP")}, {"Gold", English("GOLD")},     {"Rainbow", English("RAINBOW")},
    {"Timer", English("TIMER")},
}};
/// The legend's short name of each ship, by the ship's name: a cell of the legend holds a word or two.
inline constexpr std::array<BrickNameRow, 6> kShipNames = {{
    {"LASER", English("LASER")},
    {"BIG", English("BIG BAT")},
    {"STICKY", English("STICKY")},
    {"SLOW", English("SLOW")},
    {"BALL", English("+1 BALL")},
    {"LIFE", English("REPAIR")},
}};
/// The legend's name of a brick kind by its title, "" for none.
constexpr std::string_view BrickName(std::string_view szKind) {
    for (const auto& row : kBrickNames)
        if (row.szKind == szKind) return row.szName;
    return {};
}
/// The legend's name of a ship by its name, "" for none.
constexpr std::string_view ShipName(std::string_view szShip) {
    for (const auto& row : kShipNames)
        if (row.szKind == szShip) return row.szName;
    return {};
}

/// Under the map's more-games icon.
inline constexpr std::string_view kMoreGamesHint = English("MORE GAMES");

/// The banner's words.
inline constexpr std::string_view kBannerCaption = English("More games by {publisher}");
/// The small label every advert carries.
inline constexpr std::string_view kAdvertTag = English("Advert");

}  // namespace player_texts
