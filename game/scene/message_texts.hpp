// The words on the play field's message panels: a title and a line or two for each. Bodies carry no line
// breaks of their own except between two short sentences; the panel breaks them to its width, evenly.
#pragma once

#include <string_view>

namespace message_texts {

/// One panel's words.
struct Text {
    std::string_view name;   ///< the controller field it is wired to
    std::string_view title;  ///< large, at the top of the panel
    std::string_view body;   ///< the explanation
};

/// Tips before levels 1, 3, 5, 7, 9 and 14, in the order of MessageTip1 .. MessageTip6.
inline constexpr Text kTips[] = {
    {"MessageTip1", "HOW TO PLAY", "Drag anywhere to move the bat.\nRelease to launch the ball."},
    {"MessageTip2", "AIM",
     "Where the ball lands on the bat decides where it goes: the ends send it off at a steep angle."},
    {"MessageTip3", "MULTIPLIER",
     "Each brick scores more the longer the ball stays off the bat, up to ten times."},
    {"MessageTip4", "SPARE BALLS", "You have three spare balls. The ones left when you win are your stars."},
    {"MessageTip5", "SPEED", "Every bat hit makes the ball a little faster. Keep your eye on it!"},
    {"MessageTip6", "PAUSE", "Press the pause button at the top right to take a break or end the level."},
};

/// Introductions of brick kinds, in the order of the controller's fields.
inline constexpr Text kBricks[] = {
    {"MessageBricksRed", "RED BRICKS", "One hit breaks them. 10 points."},
    {"MessageBricksOrange", "ORANGE BRICKS", "One hit breaks them. 20 points."},
    {"MessageBricksYellow", "YELLOW BRICKS", "One hit breaks them. 30 points."},
    {"MessageBricksGreen", "GREEN BRICKS", "One hit breaks them. 40 points."},
    {"MessageBricksCyan", "CYAN BRICKS", "One hit breaks them. 50 points."},
    {"MessageBricksBlue", "BLUE BRICKS", "One hit breaks them. 60 points."},
    {"MessageBricksMagenta", "MAGENTA BRICKS", "One hit breaks them. 70 points."},
    {"MessageBricksViolet", "VIOLET BRICKS", "One hit breaks them. 80 points."},
    {"MessageBricksPink", "PINK BRICKS", "One hit breaks them. 90 points."},
    {"MessageBricksGrey", "GREY BRICKS", "The best of the plain bricks: 100 points."},
    {"MessageBricksSmall", "SMALL BRICKS", "Half the width, same rules. Aim carefully!"},
    {"MessageBricksStone", "STONE BRICKS",
     "The ball cracks them on the first two hits and breaks them on the third."},
    {"MessageBricksIce", "ICE BRICKS", "The ball smashes straight through ice. 100 points."},
    {"MessageBricksOneway", "ONE-WAY BRICKS",
     "A ball rising passes through. One falling into it turns it solid."},
    {"MessageBricksSolid", "SOLID BRICKS",
     "Balls and lasers cannot break them, and you need not. They throw the ball off at random."},
    {"MessageBricksInvisible", "INVISIBLE BRICKS",
     "Break one and your ball fades from sight until it touches the bat."},
    {"MessageBricksSpeedup", "SPEED-UP BRICKS", "They make the ball ten per cent faster."},
    {"MessageBricksGold", "GOLD BRICKS", "Break one with the ball to double your score!"},
    {"MessageBricksRainbow", "RAINBOW BRICKS", "They turn every solid brick into ice."},
    {"MessageBricksTimer", "TIMER BRICKS", "Worth 100 points."},
};

/// Introductions of the power-ups, in the order of the controller's fields.
inline constexpr Text kSpaceships[] = {
    {"MessageSpaceshipBall", "EXTRA BALL", "Catch this ship for another ball in play."},
    {"MessageSpaceshipBat", "BIG BAT", "Catch this ship with the bat for a wide bat for ten seconds."},
    {"MessageSpaceshipSticky", "STICKY BAT",
     "The ball sticks to the bat for twenty seconds. Release to launch it."},
    {"MessageSpaceshipLaser", "LASER BAT", "For five seconds every press fires two laser bolts."},
    {"MessageSpaceshipLife", "REPAIR", "Brings back the normal bat."},
    {"MessageSpaceshipSlow", "SLOW DOWN", "Every ball goes back to its slowest speed."},
};

inline constexpr Text kComplete{"MessageComplete", "LEVEL COMPLETE", "Well played!"};
// Shown both when the last ball is gone and when the player ends the level with spare balls left.
inline constexpr Text kMalfunction{"MessageMalfunction", "MALFUNCTION", "This level is lost."};
inline constexpr Text kPaused{"MessagePaused", "PAUSED", "Resume, or end this level."};

}  // namespace message_texts
