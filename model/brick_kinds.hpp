// CBrickKinds: every brick kind in one table. The colour enumeration, the names of the level format, of the
// events and of the sprite and effect keys, the points, the hit rule's facts, the hit sound, the brick's
// sprite and burst fields and the picture and burst the art draws are all made from it, so adding or changing
// a kind is one row here (plus a picture of its own when no look fits).
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

// One row per kind, in enumeration order (the value is the row's number; BLANK, 0, has no row):
//   X(NAME, Title, code, Burst, points, bonus, trigger, needed, Sound, Look, stage, rgb)
//   Title   the kind in sprite, effect and field names ("spriteStone2Small", "effectBurstIce")
//   code    its character in a level string; '\0' when the format cannot write it
//   Burst   the burst effect it shows when it breaks (the three stone stages share one)
//   points  what a hit that scores adds, before the ball's multiplier
//   bonus   a ball hit scores with the ball's multiplier and raises it
//   trigger a ball passes through: its collider is a trigger area when the level places it
//   needed  it must be destroyed to win the level
//   Sound   its hit clip, audioClipBallHitBrick + Sound
//   Look    the picture the art paints for it and the look of its burst (a LOOK)
//   stage   how worn a stone is, 1 .. 3 (the cracks it shows); 0 for the other looks
//   rgb     a coloured kind's colour, 0xRRGGBB: its brick, its burst, and the ball and bat of that colour
// clang-format off
#define ASTRO_BRICK_KINDS(X)                                                                              \
    X(RED,       Red,       'R',  Red,       10,  true,  false, true,  Coloured,  COLOURED,  0, 0xDF0E19) \
    X(ORANGE,    Orange,    'O',  Orange,    20,  true,  false, true,  Coloured,  COLOURED,  0, 0xFF8000) \
    X(YELLOW,    Yellow,    'Y',  Yellow,    30,  true,  false, true,  Coloured,  COLOURED,  0, 0xFFC800) \
    X(GREEN,     Green,     'G',  Green,     40,  true,  false, true,  Coloured,  COLOURED,  0, 0x72B233) \
    X(CYAN,      Cyan,      'C',  Cyan,      50,  true,  false, true,  Coloured,  COLOURED,  0, 0x1893E9) \
    X(BLUE,      Blue,      'B',  Blue,      60,  true,  false, true,  Coloured,  COLOURED,  0, 0x0D56D6) \
    X(MAGENTA,   Magenta,   'M',  Magenta,   70,  true,  false, true,  Coloured,  COLOURED,  0, 0x7828A2) \
    X(VIOLET,    Violet,    'V',  Violet,    80,  true,  false, true,  Coloured,  COLOURED,  0, 0xAE3091) \
    X(PINK,      Pink,      'P',  Pink,      90,  true,  false, true,  Coloured,  COLOURED,  0, 0xEA3981) \
    X(GREY,      Grey,      'E',  Grey,      100, true,  false, true,  Coloured,  COLOURED,  0, 0xFFFFFF) \
    X(STONE1,    Stone1,    '1',  Stone,     100, false, false, true,  Stone,     STONE,     1, 0)        \
    X(STONE2,    Stone2,    '\0', Stone,     100, false, false, true,  Stone,     STONE,     2, 0)        \
    X(STONE3,    Stone3,    '\0', Stone,     100, false, false, true,  Stone,     STONE,     3, 0)        \
    X(ICE,       Ice,       '2',  Ice,       100, false, true,  true,  Ice,       ICE,       0, 0)        \
    X(ONEWAY,    Oneway,    '3',  Oneway,    100, false, true,  true,  Oneway,    ONEWAY,    0, 0)        \
    X(SOLID,     Solid,     '4',  Solid,     100, false, false, false, Solid,     SOLID,     0, 0)        \
    X(INVISIBLE, Invisible, '5',  Invisible, 100, false, false, true,  Invisible, INVISIBLE, 0, 0)        \
    X(SPEEDUP,   Speedup,   '6',  Speedup,   100, false, false, true,  Speedup,   SPEEDUP,   0, 0)        \
    X(GOLD,      Gold,      '7',  Gold,      100, false, false, true,  Gold,      GOLD,      0, 0)        \
    X(RAINBOW,   Rainbow,   '8',  Rainbow,   100, false, false, true,  Rainbow,   RAINBOW,   0, 0)        \
    X(TIMER,     Timer,     '9',  Timer,     100, false, false, true,  Timer,     TIMER,     0, 0)

// The hit sounds, each once, in the order of the sound manager's fields (audioClipBallHitBrick + Sound).
#define ASTRO_BRICK_SOUNDS(X) \
    X(Coloured) X(Stone) X(Ice) X(Gold) X(Oneway) X(Solid) X(Invisible) X(Speedup) X(Rainbow) X(Timer)

// The burst effects, each once, in the order of the brick's burst fields.
#define ASTRO_BRICK_BURSTS(X)                                                                             \
    X(Red) X(Orange) X(Yellow) X(Green) X(Cyan) X(Blue) X(Magenta) X(Violet) X(Pink) X(Grey) X(Stone) X(Ice) \
    X(Oneway) X(Solid) X(Invisible) X(Speedup) X(Gold) X(Rainbow) X(Timer)
// clang-format on

#define ASTRO_KIND_ENUM(NAME, ...) NAME,
#define ASTRO_KIND_ROW(NAME, Title, code, Burst, points, bonus, trigger, needed, Sound, Look, stage, rgb) \
    {COLOUR::NAME, #NAME,  #Title, code,       #Burst, points, bonus,                                     \
     trigger,      needed, #Sound, LOOK::Look, stage,  rgb},
#define ASTRO_KIND_BURST(Burst) #Burst,
#define ASTRO_KIND_SOUND(Sound) #Sound,

class CBrickKinds {
  public:
    /// The brick's kind: 1..10 ordinary colours, 11..21 special kinds.
    enum class COLOUR : int32_t {
        BLANK = 0,
        ASTRO_BRICK_KINDS(ASTRO_KIND_ENUM) TOTAL,
    };

    /// The pictures of the art; kinds that share one differ by their row's stage or colour.
    enum class LOOK : int32_t {
        NONE = 0,
        COLOURED,
        STONE,
        ICE,
        ONEWAY,
        SOLID,
        INVISIBLE,
        SPEEDUP,
        GOLD,
        RAINBOW,
        TIMER,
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
        LOOK look;               ///< picture and burst look
        int32_t stage;           ///< stone wear 1 .. 3, else 0
        uint32_t rgb;            ///< 0xRRGGBB of a coloured kind, else 0
    };

    /// Every kind, BLANK first, indexed by the enumeration's value.
    static constexpr KIND kKinds[] = {
        {COLOUR::BLANK, "BLANK", "", '\0', "", 0, false, false, false, "", LOOK::NONE, 0, 0},
        ASTRO_BRICK_KINDS(ASTRO_KIND_ROW)};

    /// The burst titles, each once.
    static constexpr std::string_view kBursts[] = {ASTRO_BRICK_BURSTS(ASTRO_KIND_BURST)};

    /// The hit sound titles, each once.
    static constexpr std::string_view kSounds[] = {ASTRO_BRICK_SOUNDS(ASTRO_KIND_SOUND)};

    /// The coloured kinds come first: balls and bats are made in the same colours, by the same values.
    static constexpr int32_t kColoured = [] {
        int32_t n = 0;
        while (n + 1 < static_cast<int32_t>(std::size(kKinds)) && kKinds[n + 1].look == LOOK::COLOURED) ++n;
        return n;
    }();

    /// True for RED .. TIMER.
    static constexpr bool IsKind(COLOUR sColour) {
        return sColour > COLOUR::BLANK && sColour < COLOUR::TOTAL;
    }
    /// The kind's row; the BLANK row for BLANK and for values outside the enumeration.
    static constexpr const KIND& Of(COLOUR sColour) {
        return IsKind(sColour) ? kKinds[static_cast<int32_t>(sColour)] : kKinds[0];
    }
    /// Index of a hit sound title in kSounds, or -1.
    static constexpr int32_t SoundIndex(std::string_view szSound) {
        for (size_t i = 0; i < std::size(kSounds); ++i) {
            if (kSounds[i] == szSound) return static_cast<int32_t>(i);
        }
        return -1;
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
static_assert(CBrickKinds::kColoured == 10);
// No coloured kind hides among the special ones, and every special kind has a picture.
static_assert([] {
    for (const CBrickKinds::KIND& kind : CBrickKinds::kKinds) {
        const bool coloured = static_cast<int32_t>(kind.colour) >= 1 &&
                              static_cast<int32_t>(kind.colour) <= CBrickKinds::kColoured;
        if (kind.colour != CBrickKinds::COLOUR::BLANK &&
            coloured != (kind.look == CBrickKinds::LOOK::COLOURED))
            return false;
        if (kind.colour != CBrickKinds::COLOUR::BLANK && kind.look == CBrickKinds::LOOK::NONE) return false;
    }
    return true;
}());
// Every kind shows a burst that exists.
static_assert([] {
    for (const CBrickKinds::KIND& kind : CBrickKinds::kKinds) {
        if (kind.colour != CBrickKinds::COLOUR::BLANK && CBrickKinds::BurstIndex(kind.burst) < 0)
            return false;
    }
    return true;
}());

// Every kind plays a hit sound that the sound manager has.
static_assert([] {
    for (const CBrickKinds::KIND& kind : CBrickKinds::kKinds) {
        if (kind.colour != CBrickKinds::COLOUR::BLANK && CBrickKinds::SoundIndex(kind.sound) < 0)
            return false;
    }
    return true;
}());

#undef ASTRO_KIND_SOUND
#undef ASTRO_KIND_ENUM
#undef ASTRO_KIND_ROW
#undef ASTRO_KIND_BURST
