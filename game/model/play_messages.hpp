// CPlayMessages: every message panel of the play field in one table: the controller's name for it, which of
// the controller's messages it is, the level it belongs to, and its English words. The controller, the scene
// that builds the panels and the bot all read it, so a new tip or introduction is one row here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

class CPlayMessages {
  public:
    /// Which of the controller's messages a panel is.
    enum class FIELD : int32_t {
        TIP = 0,           ///< shown before play on its level, before the introduction
        INTRODUCTION = 1,  ///< introduces a brick kind or a power-up on the level where it first occurs
        COMPLETE = 2,      ///< shown by the won sequence
        MALFUNCTION = 3,   ///< shown by the lost sequence
        PAUSED = 4,        ///< the pause message with its end, resume and close buttons
    };

    /// One panel. Bodies carry no line breaks of their own except between two short sentences; the panel
    /// breaks them to its width, evenly.
    struct ROW {
        std::string_view name;   ///< the controller's name for it, and its scene object's
        FIELD field;             ///< which message it is
        int32_t nLevel;          ///< the level a tip or introduction belongs to; 0 for the others
        std::string_view title;  ///< English, large, at the top of the panel
        std::string_view body;   ///< English, the explanation
    };

    // The scene builds the panels in this order.
    static constexpr ROW kRows[] = {
        {"MessageTip1", FIELD::TIP, 1, "HOW TO PLAY",
         "Drag anywhere to move the bat.\nRelease to launch the ball."},
        {"MessageTip2", FIELD::TIP, 3, "AIM",
         "Where the ball lands on the bat decides where it goes: the ends send it off at a steep angle."},
        {"MessageTip3", FIELD::TIP, 5, "MULTIPLIER",
         "Each brick scores more the longer the ball stays off the bat, up to ten times."},
        {"MessageTip4", FIELD::TIP, 7, "SPARE BALLS",
         "You have three spare balls. The ones left when you win are your stars."},
        {"MessageTip5", FIELD::TIP, 9, "SPEED",
         "Every bat hit makes the ball a little faster. Keep your eye on it!"},
        {"MessageTip6", FIELD::TIP, 14, "PAUSE",
         "Press the pause button at the top right to take a break or end the level."},

        {"MessageBricksRed", FIELD::INTRODUCTION, 1, "RED BRICKS", "One hit breaks them. 10 points."},
        {"MessageBricksOrange", FIELD::INTRODUCTION, 2, "ORANGE BRICKS", "One hit breaks them. 20 points."},
        {"MessageBricksYellow", FIELD::INTRODUCTION, 3, "YELLOW BRICKS", "One hit breaks them. 30 points."},
        {"MessageBricksGreen", FIELD::INTRODUCTION, 4, "GREEN BRICKS", "One hit breaks them. 40 points."},
        {"MessageBricksCyan", FIELD::INTRODUCTION, 5, "CYAN BRICKS", "One hit breaks them. 50 points."},
        {"MessageBricksBlue", FIELD::INTRODUCTION, 6, "BLUE BRICKS", "One hit breaks them. 60 points."},
        {"MessageBricksMagenta", FIELD::INTRODUCTION, 7, "MAGENTA BRICKS", "One hit breaks them. 70 points."},
        {"MessageBricksViolet", FIELD::INTRODUCTION, 8, "VIOLET BRICKS", "One hit breaks them. 80 points."},
        {"MessageBricksPink", FIELD::INTRODUCTION, 9, "PINK BRICKS", "One hit breaks them. 90 points."},
        {"MessageBricksGrey", FIELD::INTRODUCTION, 10, "GREY BRICKS",
         "The best of the plain bricks: 100 points."},
        {"MessageBricksSmall", FIELD::INTRODUCTION, 14, "SMALL BRICKS",
         "Half the width, same rules. Aim carefully!"},
        {"MessageBricksStone", FIELD::INTRODUCTION, 18, "STONE BRICKS",
         "The ball cracks them on the first two hits and breaks them on the third."},
        {"MessageBricksIce", FIELD::INTRODUCTION, 15, "ICE BRICKS",
         "The ball smashes straight through ice. 100 points."},
        {"MessageBricksOneway", FIELD::INTRODUCTION, 27, "ONE-WAY BRICKS",
         "A ball rising passes through. One falling into it turns it solid."},
        {"MessageBricksSolid", FIELD::INTRODUCTION, 22, "SOLID BRICKS",
         "Balls and lasers cannot break them, and you need not. They throw the ball off at random."},
        {"MessageBricksInvisible", FIELD::INTRODUCTION, 40, "INVISIBLE BRICKS",
         "Break one and your ball fades from sight until it touches the bat."},
        {"MessageBricksSpeedup", FIELD::INTRODUCTION, 48, "SPEED-UP BRICKS",
         "They make the ball ten per cent faster."},
        {"MessageBricksGold", FIELD::INTRODUCTION, 70, "GOLD BRICKS",
         "Break one with the ball to double your score!"},
        {"MessageBricksRainbow", FIELD::INTRODUCTION, 80, "RAINBOW BRICKS",
         "They turn every solid brick into ice."},
        {"MessageBricksTimer", FIELD::INTRODUCTION, 90, "TIMER BRICKS", "Worth 100 points."},

        {"MessageSpaceshipBall", FIELD::INTRODUCTION, 26, "EXTRA BALL",
         "Catch this ship for another ball in play."},
        {"MessageSpaceshipBat", FIELD::INTRODUCTION, 11, "BIG BAT",
         "Catch this ship with the bat for a wide bat for ten seconds."},
        {"MessageSpaceshipSticky", FIELD::INTRODUCTION, 19, "STICKY BAT",
         "The ball sticks to the bat for twenty seconds. Release to launch it."},
        {"MessageSpaceshipLaser", FIELD::INTRODUCTION, 57, "LASER BAT",
         "For five seconds every press fires two laser bolts."},
        {"MessageSpaceshipLife", FIELD::INTRODUCTION, 71, "REPAIR", "Brings back the normal bat."},
        {"MessageSpaceshipSlow", FIELD::INTRODUCTION, 35, "SLOW DOWN",
         "Every ball goes back to its slowest speed."},

        {"MessageComplete", FIELD::COMPLETE, 0, "LEVEL COMPLETE", "Well played!"},
        // Shown both when the last ball is gone and when the player ends the level with spare balls left.
        {"MessageMalfunction", FIELD::MALFUNCTION, 0, "MALFUNCTION", "This level is lost."},
        {"MessagePaused", FIELD::PAUSED, 0, "PAUSED", "Resume, or end this level."},
    };
    static constexpr size_t TOTAL = std::size(kRows);

    /// A button on a panel: its scene object, the message it sends, and its English caption.
    struct BUTTON {
        std::string_view name;
        std::string_view message;
        std::string_view caption;
    };
    static constexpr BUTTON kClose{"ButtonClose", "ButtonClose", "OK"};
    static constexpr BUTTON kLevelEnd{"ButtonLevelEnd", "MessageLevelEnd", "END"};
    static constexpr BUTTON kLevelResume{"ButtonLevelResume", "MessageLevelResume", "RESUME"};
    /// Drawn as the dialogs' round close picture; the caption is only its name for a reader.
    static constexpr BUTTON kLevelClose{"ButtonLevelClose", "MessageLevelClose", "Close"};

    /// The row of a name, or TOTAL when no row has it.
    static constexpr size_t Find(std::string_view name) {
        for (size_t i = 0; i < TOTAL; ++i)
            if (kRows[i].name == name) return i;
        return TOTAL;
    }
    /// The row of a field on a level (0 for the fields that belong to no level), or TOTAL when there is none.
    static constexpr size_t Find(FIELD field, int32_t nLevel) {
        for (size_t i = 0; i < TOTAL; ++i)
            if (kRows[i].field == field && kRows[i].nLevel == nLevel) return i;
        return TOTAL;
    }
};
