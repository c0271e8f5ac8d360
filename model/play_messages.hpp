// CPlayMessages: every message panel of the play field in one table: the controller's name for it, which of
// the controller's messages it is, the level it belongs to, and its English words. The controller, the scene
// that builds the panels and the bot all read it, so a new tip or introduction is one row here (and its words
// in each catalogue of po/, which the build checks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "model/brick_kinds.hpp"
#include "model/english.hpp"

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
        std::string_view name;    ///< the controller's name for it, and its scene object's
        FIELD field;              ///< which message it is
        int32_t nLevel;           ///< the level a tip or introduction belongs to; 0 for the others
        std::string_view title;   ///< English, large, at the top of the panel
        std::string_view body;    ///< English, the explanation ("" for a counting one)
        CEnglishCounted counted;  ///< an explanation that counts nCount (points), in its English forms; {}
        int32_t nCount;           ///< what the counting explanation counts
    };

    using COLOUR = CBrickKinds::COLOUR;
    /// The plain coloured bricks' explanation.
    static constexpr CEnglishCounted kOneHit =
        EnglishCounted("One hit breaks them. %d point.", "One hit breaks them. %d points.");

    // The scene builds the panels in this order.
    // clang-format off
    static constexpr ROW kRows[] = {
        {"MessageTip1", FIELD::TIP, 1, English("HOW TO PLAY"),
         English("Drag anywhere to move the bat.\nRelease to launch the ball."), {}, 0},
        {"MessageTip2", FIELD::TIP, 3, English("AIM"),
         English("Where the ball lands on the bat decides where it goes: the ends send it off at a steep angle."), {}, 0},
        {"MessageTip3", FIELD::TIP, 5, English("MULTIPLIER"),
         English("Each brick scores more the longer the ball stays off the bat, up to ten times."), {}, 0},
        {"MessageTip4", FIELD::TIP, 7, English("SPARE BALLS"),
         English("You have three spare balls. The ones left when you win are your stars."), {}, 0},
        {"MessageTip5", FIELD::TIP, 9, English("SPEED"),
         English("Every bat hit makes the ball a little faster. Keep your eye on it!"), {}, 0},
        {"MessageTip6", FIELD::TIP, 14, English("PAUSE"),
         English("Press the pause button at the top right to take a break or end the level."), {}, 0},

        {"MessageBricksRed", FIELD::INTRODUCTION, 1, English("RED BRICKS"),
         "", kOneHit, CBrickKinds::Of(COLOUR::RED).points},
        {"MessageBricksOrange", FIELD::INTRODUCTION, 2, English("ORANGE BRICKS"),
         "", kOneHit, CBrickKinds::Of(COLOUR::ORANGE).points},
        {"MessageBricksYellow", FIELD::INTRODUCTION, 3, English("YELLOW BRICKS"),
         "", kOneHit, CBrickKinds::Of(COLOUR::YELLOW).points},
        {"MessageBricksGreen", FIELD::INTRODUCTION, 4, English("GREEN BRICKS"),
         "", kOneHit, CBrickKinds::Of(COLOUR::GREEN).points},
        {"MessageBricksCyan", FIELD::INTRODUCTION, 5, English("CYAN BRICKS"),
         "", kOneHit, CBrickKinds::Of(COLOUR::CYAN).points},
        {"MessageBricksBlue", FIELD::INTRODUCTION, 6, English("BLUE BRICKS"),
         "", kOneHit, CBrickKinds::Of(COLOUR::BLUE).points},
        {"MessageBricksMagenta", FIELD::INTRODUCTION, 7, English("MAGENTA BRICKS"),
         "", kOneHit, CBrickKinds::Of(COLOUR::MAGENTA).points},
        {"MessageBricksViolet", FIELD::INTRODUCTION, 8, English("VIOLET BRICKS"),
         "", kOneHit, CBrickKinds::Of(COLOUR::VIOLET).points},
        {"MessageBricksPink", FIELD::INTRODUCTION, 9, English("PINK BRICKS"),
         "", kOneHit, CBrickKinds::Of(COLOUR::PINK).points},
        {"MessageBricksGrey", FIELD::INTRODUCTION, 10, English("GREY BRICKS"),
         "", EnglishCounted("The best of the plain bricks: %d point.", "The best of the plain bricks: %d points."), CBrickKinds::Of(COLOUR::GREY).points},
        {"MessageBricksSmall", FIELD::INTRODUCTION, 14, English("SMALL BRICKS"),
         English("Half the width, same rules. Aim carefully!"), {}, 0},
        {"MessageBricksStone", FIELD::INTRODUCTION, 18, English("STONE BRICKS"),
         English("The ball cracks them on the first two hits and breaks them on the third."), {}, 0},
        {"MessageBricksIce", FIELD::INTRODUCTION, 15, English("ICE BRICKS"),
         "", EnglishCounted("The ball smashes straight through ice. %d point.", "The ball smashes straight through ice. %d points."), CBrickKinds::Of(COLOUR::ICE).points},
        {"MessageBricksOneway", FIELD::INTRODUCTION, 27, English("ONE-WAY BRICKS"),
         English("A ball rising passes through. One falling into it turns it solid."), {}, 0},
        {"MessageBricksSolid", FIELD::INTRODUCTION, 22, English("SOLID BRICKS"),
         English("Balls and lasers cannot break them, and you need not. They throw the ball off at random."), {}, 0},
        {"MessageBricksInvisible", FIELD::INTRODUCTION, 40, English("INVISIBLE BRICKS"),
         English("Break one and your ball fades from sight until it touches the bat."), {}, 0},
        {"MessageBricksSpeedup", FIELD::INTRODUCTION, 48, English("SPEED-UP BRICKS"),
         English("They make the ball ten per cent faster."), {}, 0},
        {"MessageBricksGold", FIELD::INTRODUCTION, 70, English("GOLD BRICKS"),
         English("Break one with the ball to double your score!"), {}, 0},
        {"MessageBricksRainbow", FIELD::INTRODUCTION, 80, English("RAINBOW BRICKS"),
         English("They turn every solid brick into ice."), {}, 0},
        {"MessageBricksTimer", FIELD::INTRODUCTION, 90, English("TIMER BRICKS"),
         "", EnglishCounted("Worth %d point.", "Worth %d points."), CBrickKinds::Of(COLOUR::TIMER).points},

        {"MessageSpaceshipBall", FIELD::INTRODUCTION, 26, English("EXTRA BALL"),
         English("Catch this ship for another ball in play."), {}, 0},
        {"MessageSpaceshipBat", FIELD::INTRODUCTION, 11, English("BIG BAT"),
         English("Catch this ship with the bat for a wide bat for ten seconds."), {}, 0},
        {"MessageSpaceshipSticky", FIELD::INTRODUCTION, 19, English("STICKY BAT"),
         English("The ball sticks to the bat for twenty seconds. Release to launch it."), {}, 0},
        {"MessageSpaceshipLaser", FIELD::INTRODUCTION, 57, English("LASER BAT"),
         English("For five seconds every press fires two laser bolts."), {}, 0},
        {"MessageSpaceshipLife", FIELD::INTRODUCTION, 71, English("REPAIR"),
         English("Brings back the normal bat."), {}, 0},
        {"MessageSpaceshipSlow", FIELD::INTRODUCTION, 35, English("SLOW DOWN"),
         English("Every ball goes back to its slowest speed."), {}, 0},

        {"MessageComplete", FIELD::COMPLETE, 0, English("LEVEL COMPLETE"),
         English("Well played!"), {}, 0},
        // Shown both when the last ball is gone and when the player ends the level with spare balls left.
        {"MessageMalfunction", FIELD::MALFUNCTION, 0, English("MALFUNCTION"),
         English("This level is lost."), {}, 0},
        {"MessagePaused", FIELD::PAUSED, 0, English("PAUSED"),
         English("Resume, or end this level."), {}, 0},
    };
    // clang-format on
    static constexpr size_t TOTAL = std::size(kRows);

    /// A button on a panel: its scene object, the message it sends, and its English caption.
    struct BUTTON {
        std::string_view name;
        std::string_view message;
        std::string_view caption;
    };
    static constexpr BUTTON kClose{"ButtonClose", "ButtonClose", English("OK")};
    static constexpr BUTTON kLevelEnd{"ButtonLevelEnd", "MessageLevelEnd", English("END")};
    static constexpr BUTTON kLevelResume{"ButtonLevelResume", "MessageLevelResume", English("RESUME")};
    /// Drawn as the dialogs' round close picture; the caption is only its name for a reader.
    static constexpr BUTTON kLevelClose{"ButtonLevelClose", "MessageLevelClose", "Close"};

    /// The ways of playing whose controls a tip names. A row's own body is the touch screen's, which a held
    /// mouse shares.
    enum class CONTROLS : int32_t { TOUCH = 0, MOUSE = 1, KEYS = 2, PAD = 3 };
    /// The tips that name controls, in the words of the other ways of playing.
    struct CONTROL_TIP {
        std::string_view name;   ///< the tip's row
        std::string_view mouse;  ///< the bat follows the mouse
        std::string_view keys;   ///< a keyboard
        std::string_view pad;    ///< a gamepad
    };
    static constexpr CONTROL_TIP kControlTips[] = {
        {"MessageTip1", English("Move the mouse to move the bat.\nClick to launch the ball."),
         English("Left and Right (or A and D) move the bat.\nRelease Space to launch the ball."),
         English("The left stick or the D-pad moves the bat.\nRelease A to launch the ball.")},
        {"MessageTip6",
         English("Click the pause button at the top right, or press P, to take a break or end the level."),
         English("Press P or Escape to take a break or end the level."),
         English("Press Start to take a break or end the level.")},
    };
    /// The body of row `row` for a way of playing, in English (looked up in the player's language where
    /// shown).
    static constexpr std::string_view Body(size_t row, CONTROLS controls) {
        if (row >= TOTAL) return {};
        if (controls != CONTROLS::TOUCH) {
            for (const CONTROL_TIP& tip : kControlTips) {
                if (tip.name != kRows[row].name) continue;
                return controls == CONTROLS::MOUSE  ? tip.mouse
                       : controls == CONTROLS::KEYS ? tip.keys
                                                    : tip.pad;
            }
        }
        return kRows[row].body;
    }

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
