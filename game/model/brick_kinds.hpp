// CBrickKinds: every brick kind in one table. The colour enumeration, the names of the level format, of the
// events and of the sprite and effect keys, the points, the hit rule's facts, the hit sound and the brick's
// sprite and burst fields are all made from it, so adding or changing a kind is one row here.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

// One row per kind, in enumeration order (the value is the row's number; BLANK, 0, has no row):
//   X(NAME, Title, code, Burst, points, bonus, trigger, needed, Sound)
//   Title   the kind in sprite, effect and field names ("spriteStone2Small", "effectBurstIce")
//   code    its character in a level string; '\0' when the format cannot write it
//   Burst   the burst effect it shows when it breaks (the three stone stages share one)
//   points  what a hit that scores adds, before the ball's multiplier
//   bonus   a ball hit scores with the ball's multiplier and raises it
//   trigger a ball passes through: its collider is a trigger area when the level places it
//   needed  it must be destroyed to win the level
//   Sound   its hit clip, audioClipBallHitBrick + Sound
// clang-format off
#define ASTRO_BRICK_KINDS(X)                                                          \
    X(RED,       Red,       'R',  Red,       10,  true,  false, true,  Coloured)     \
    X(ORANGE,    Orange,    'O',  Orange,    20,  true,  false, true,  Coloured)     \
    X(YELLOW,    Yellow,    'Y',  Yellow,    30,  true,  false, true,  Coloured)     \
    X(GREEN,     Green,     'G',  Green,     40,  true,  false, true,  Coloured)     \
    X(CYAN,      Cyan,      'C',  Cyan,      50,  true,  false, true,  Coloured)     \
    X(BLUE,      Blue,      'B',  Blue,      60,  true,  false, true,  Coloured)     \
    X(MAGENTA,   Magenta,   'M',  Magenta,   70,  true,  false, true,  Coloured)     \
    X(VIOLET,    Violet,    'V',  Violet,    80,  true,  false, true,  Coloured)     \
    X(PINK,      Pink,      'P',  Pink,      90,  true,  false, true,  Coloured)     \
    X(GREY,      Grey,      'E',  Grey,      100, true,  false, true,  Coloured)     \
    X(STONE1,    Stone1,    '1',  Stone,     100, false, false, true,  Stone)        \
    X(STONE2,    Stone2,    '\0', Stone,     100, false, false, true,  Stone)        \
    X(STONE3,    Stone3,    '\0', Stone,     100, false, false, true,  Stone)        \
    X(ICE,       Ice,       '2',  Ice,       100, false, true,  true,  Ice)          \
    X(ONEWAY,    Oneway,    '3',  Oneway,    100, false, true,  true,  Oneway)       \
    X(SOLID,     Solid,     '4',  Solid,     100, false, false, false, Solid)        \
    X(INVISIBLE, Invisible, '5',  Invisible, 100, false, false, true,  Invisible)    \
    X(SPEEDUP,   Speedup,   '6',  Speedup,   100, false, false, true,  Speedup)      \
    X(GOLD,      Gold,      '7',  Gold,      100, false, false, true,  Gold)         \
    X(RAINBOW,   Rainbow,   '8',  Rainbow,   100, false, false, true,  Rainbow)      \
    X(TIMER,     Timer,     '9',  Timer,     100, false, false, true,  Timer)

// The burst effects, each once, in the order of the brick's burst fields.
#define ASTRO_BRICK_BURSTS(X)                                                                             \
    X(Red) X(Orange) X(Yellow) X(Green) X(Cyan) X(Blue) X(Magenta) X(Violet) X(Pink) X(Grey) X(Stone) X(Ice) \
    X(Oneway) X(Solid) X(Invisible) X(Speedup) X(Gold) X(Rainbow) X(Timer)
// clang-format on

#define ASTRO_KIND_ENUM(NAME, ...) NAME,
#define ASTRO_KIND_ROW(NAME, Title, code, Burst, points, bonus, trigger, needed, Sound) \
    {COLOUR::NAME, #NAME, #Title, code, #Burst, points, bonus, trigger, needed, #Sound},
#define ASTRO_KIND_BURST(Burst) #Burst,

class CBrickKinds {
  public:
    /// The brick's kind: 1..10 ordinary colours, 11..21 special kinds.
    enum class COLOUR : int32_t {
        BLANK = 0,
        ASTRO_BRICK_KINDS(ASTRO_KIND_ENUM) TOTAL,
    };

    /// One kind's facts.
    struct KIND {
        COLOUR colour;
        std::string_view name;   ///< upper case, as the authoring scene and the events spell it ("STONE1")
        std::string_view title;  ///< as sprite, effect and field names spell it ("Stone1")
        char code;               ///< level-string character, '\0' when there is none
        std::string_view burst;  ///< burst effect title ("Stone")
        int32_t points;          ///< points before the multiplier
        bool bonus;              ///< scores with the ball's multiplier and raises it
        bool trigger;            ///< placed as a pass-through area
        bool needed;             ///< must be destroyed to win
        std::string_view sound;  ///< hit clip title ("Coloured")
    };

    /// Every kind, BLANK first, indexed by the enumeration's value.
    static constexpr KIND kKinds[] = {{COLOUR::BLANK, "BLANK", "", '\0', "", 0, false, false, false, ""},
                                      ASTRO_BRICK_KINDS(ASTRO_KIND_ROW)};

    /// The burst titles, each once.
    static constexpr std::string_view kBursts[] = {ASTRO_BRICK_BURSTS(ASTRO_KIND_BURST)};

    /// True for RED .. TIMER.
    static constexpr bool IsKind(COLOUR sColour) {
        return sColour > COLOUR::BLANK && sColour < COLOUR::TOTAL;
    }
    /// The kind's row; the BLANK row for BLANK and for values outside the enumeration.
    static constexpr const KIND& Of(COLOUR sColour) {
        return IsKind(sColour) ? kKinds[static_cast<int32_t>(sColour)] : kKinds[0];
    }
    /// Index of a burst title in kBursts, or -1.
    static constexpr int32_t BurstIndex(std::string_view szBurst) {
        for (size_t i = 0; i < std::size(kBursts); ++i) {
            if (kBursts[i] == szBurst) return static_cast<int32_t>(i);
        }
        return -1;
    }
};

// The values the level format and the stored data use.
static_assert(static_cast<int32_t>(CBrickKinds::COLOUR::RED) == 1);
static_assert(static_cast<int32_t>(CBrickKinds::COLOUR::GREY) == 10);
static_assert(static_cast<int32_t>(CBrickKinds::COLOUR::TIMER) == 21);
static_assert(std::size(CBrickKinds::kKinds) == static_cast<size_t>(CBrickKinds::COLOUR::TOTAL));
// Every kind shows a burst that exists.
static_assert([] {
    for (const CBrickKinds::KIND& kind : CBrickKinds::kKinds) {
        if (kind.colour != CBrickKinds::COLOUR::BLANK && CBrickKinds::BurstIndex(kind.burst) < 0)
            return false;
    }
    return true;
}());

#undef ASTRO_KIND_ENUM
#undef ASTRO_KIND_ROW
#undef ASTRO_KIND_BURST
