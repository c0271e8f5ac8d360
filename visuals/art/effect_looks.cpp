// Effect looks: bursts take their brick's colour so a break reads as the brick flying apart; the looks are
// built once and never change.
#include "visuals/art/effect_looks.hpp"

#include <array>

#include "visuals/art/art_book.hpp"
#include "visuals/art/palette.hpp"
#include "visuals/art/play_art.hpp"

namespace art {

namespace {

// Builds one list of particle looks on first use and finds entries in it by name. Burst supplies
// the shared defaults for brick breaks, ship explosions and edge hits, and the code after it
// overrides single fields, so a changed default moves each look that leaves that field alone.
// BurstEffectName and ExplosionEffectName turn a kind or type into the name to pass to
// FindEffectLook. The "effectBurst" prefix is written both in BurstOf and in BurstEffectName; the
// two must stay equal or brick lookups give nullptr.
EffectLook Burst(std::string name, Colour c, std::string_view texture = kParticleDot) {
    EffectLook e;
    e.name = std::move(name);
    e.texture = std::string(texture);
    e.colourStart = c;
    // Alpha runs to zero so particles fade out instead of popping, while the tint darkens to 70
    // percent: a red of 1.0 ends at 0.7.
    e.colourEnd = WithAlpha(Shade(c, 0.7f), 0.0f);
    e.count = 18;
    e.speedMin = 1.5f;
    e.speedMax = 4.5f;
    e.lifetimeMin = 0.35f;
    e.lifetimeMax = 0.7f;
    e.sizeMin = 0.1f;
    e.sizeMax = 0.22f;
    // A factor of the birth size, not a size: a particle born at 0.22 units dies at 0.066.
    e.sizeEnd = 0.3f;
    e.gravity = 6.0f;
    e.drag = 1.5f;
    e.emitRadius = 0.3f;
    return e;
}

// The burst a kind shows when it breaks, by its look.
EffectLook BurstOf(const CBrickKinds::KIND& kind) {
    const std::string name = "effectBurst" + std::string(kind.burst);
    using LOOK = CBrickKinds::LOOK;
    // A look that matches no case, like NONE, leaves the switch and gets the plain white burst at
    // the end.
    switch (kind.look) {
        case LOOK::COLOURED: {
            // White means all three channels at full, so a pure yellow of 1, 1, 0 keeps its own
            // colour.
            const Colour c = PaletteColour(KindValue(kind.colour));
            // The white brick's bits are a cool off-white.
            return Burst(name, c.r >= 1.0f && c.g >= 1.0f && c.b >= 1.0f ? Rgb(235, 240, 250) : c);
        }
        case LOOK::STONE: {
            EffectLook stone = Burst(name, Rgb(150, 144, 136), kParticleSmoke);
            // Chips fall faster than the default 6 and are larger, which makes the stone read as
            // heavy.
            stone.gravity = 9.0f;
            stone.sizeMin = 0.12f;
            stone.sizeMax = 0.3f;
            return stone;
        }
        case LOOK::ICE: {
            EffectLook ice = Burst(name, Rgb(200, 240, 255, 0.9f), kParticleStar);
            ice.count = 22;
            ice.additive = true;
            return ice;
        }
        case LOOK::ONEWAY: {
            EffectLook oneway = Burst(name, Rgb(120, 235, 220));
            oneway.direction = 90.0f;
            // The spread is the full cone width, so around 90 degrees the particles leave between
            // 45 and 135, all upwards. The negative gravity then keeps pushing them up.
            oneway.spread = 90.0f;
            oneway.gravity = -2.0f;
            return oneway;
        }
        case LOOK::SOLID: {
            EffectLook solid = Burst(name, Rgb(200, 206, 216), kParticleSpark);
            solid.stretch = true;
            solid.speedMax = 6.0f;
            return solid;
        }
        case LOOK::INVISIBLE: {
            EffectLook invisible = Burst(name, Rgb(220, 235, 255, 0.5f), kParticleSmoke);
            invisible.gravity = 0.0f;
            // Above 1 the puff grows as it fades: 0.1 to 0.22 units at birth become 0.15 to 0.33.
            // With no gravity it spreads where the brick was.
            invisible.sizeEnd = 1.5f;
            return invisible;
        }
        case LOOK::SPEEDUP: {
            EffectLook speed = Burst(name, Rgb(255, 230, 90), kParticleSpark);
            speed.stretch = true;
            speed.additive = true;
            // Both ends of the range move, so the slowest streak is nearly as fast as the default
            // maximum of 4.5.
            speed.speedMin = 4.0f;
            speed.speedMax = 8.0f;
            return speed;
        }
        case LOOK::GOLD: {
            EffectLook gold = Burst(name, Rgb(255, 215, 80), kParticleStar);
            gold.count = 26;
            gold.additive = true;
            gold.lifetimeMax = 1.0f;
            return gold;
        }
        case LOOK::RAINBOW: {
            EffectLook rainbow = Burst(name, Rgb(255, 120, 220), kParticleStar);
            // Replaces the darkened pink that Burst derived, so the particles shift from pink to
            // blue while fading.
            rainbow.colourEnd = Rgb(80, 200, 255, 0.0f);
            rainbow.count = 30;
            rainbow.additive = true;
            return rainbow;
        }
        case LOOK::TIMER:
            return Burst(name, Rgb(90, 140, 220));
        case LOOK::NONE:
            break;
    }
    return Burst(name, Rgb(255, 255, 255));
}

std::vector<EffectLook> Build() {
    std::vector<EffectLook> v;

    EffectLook sparks;
    sparks.name = "effectSparks";
    sparks.texture = std::string(kParticleSpark);
    sparks.colourStart = Rgb(150, 210, 255);
    sparks.colourEnd = Rgb(40, 90, 255, 0.0f);
    sparks.count = 14;
    sparks.speedMin = 3.0f;
    sparks.speedMax = 7.0f;
    sparks.lifetimeMin = 0.15f;
    sparks.lifetimeMax = 0.35f;
    sparks.sizeMin = 0.08f;
    sparks.sizeMax = 0.16f;
    sparks.sizeEnd = 0.4f;
    sparks.gravity = 4.0f;
    sparks.drag = 2.0f;
    sparks.additive = true;
    sparks.stretch = true;
    v.push_back(sparks);

    EffectLook flash;
    flash.name = "effectFlash";
    flash.texture = std::string(kParticleStar);
    flash.colourStart = Rgb(170, 255, 140);
    flash.colourEnd = Rgb(60, 200, 60, 0.0f);
    flash.count = 12;
    flash.speedMin = 0.5f;
    flash.speedMax = 2.0f;
    flash.lifetimeMin = 0.3f;
    flash.lifetimeMax = 0.6f;
    flash.sizeMin = 0.25f;
    flash.sizeMax = 0.5f;
    flash.sizeEnd = 1.6f;
    flash.additive = true;
    v.push_back(flash);

    EffectLook dust;
    dust.name = "effectFairyDust";
    dust.texture = std::string(kParticleStar);
    dust.colourStart = Rgb(220, 255, 200, 0.9f);
    dust.colourEnd = Rgb(120, 220, 255, 0.0f);
    // A stream uses rate and lifetime, and count stays 0. At 40 per second and an average life of
    // 0.45 seconds, about 18 particles are alive at once.
    dust.burst = false;
    dust.rate = 40.0f;
    dust.duration = 1.0f;
    dust.loop = true;
    dust.speedMin = 0.0f;
    dust.speedMax = 0.4f;
    dust.lifetimeMin = 0.3f;
    dust.lifetimeMax = 0.6f;
    dust.sizeMin = 0.06f;
    dust.sizeMax = 0.16f;
    dust.sizeEnd = 0.2f;
    dust.gravity = 0.5f;
    dust.emitRadius = 0.18f;
    dust.additive = true;
    v.push_back(dust);

    // Bursts, in the order of the kinds table's bursts; the first kind that shows one gives its look.
    for (const std::string_view burst : CBrickKinds::kBursts) {
        for (const CBrickKinds::KIND& kind : CBrickKinds::kKinds) {
            // Rows whose colour is no kind are skipped. The break matters for names shared by
            // several kinds, which would otherwise be added more than once; a burst that no row
            // carries adds nothing.
            if (CBrickKinds::IsKind(kind.colour) && kind.burst == burst) {
                v.push_back(BurstOf(kind));
                break;
            }
        }
    }

    for (int type = 1; type <= kSpaceshipTypes; ++type) {
        // The name comes from the same function callers use, so the entry and its lookup cannot
        // drift apart. Types count from 1.
        EffectLook e = Burst(ExplosionEffectName(type), SpaceshipColour(type), kParticleStar);
        // Each ship starts in its own colour but fades to the same pale cream, in place of the
        // darker shade set by Burst.
        e.colourEnd = WithAlpha(Rgb(255, 240, 200), 0.0f);
        e.count = 40;
        e.speedMin = 2.0f;
        e.speedMax = 7.0f;
        e.lifetimeMin = 0.4f;
        e.lifetimeMax = 1.0f;
        e.sizeMin = 0.15f;
        e.sizeMax = 0.4f;
        e.gravity = 2.0f;
        e.additive = true;
        e.emitRadius = 0.4f;
        v.push_back(e);
    }

    EffectLook hitTop = Burst("HitBackground", Rgb(255, 120, 140), kParticleSpark);
    hitTop.count = 8;
    hitTop.direction = 270.0f;  // back down from the top edge
    // Half of 150 on each side of 270 gives 195 to 345 degrees, so no spark starts upwards through
    // the edge.
    hitTop.spread = 150.0f;
    hitTop.speedMax = 4.0f;
    hitTop.lifetimeMax = 0.35f;
    hitTop.stretch = true;
    hitTop.additive = true;
    hitTop.emitRadius = 0.05f;
    v.push_back(hitTop);
    // Copied once hitTop is complete, so the downward cone, speeds and short life carry over;
    // later changes to hitTop's values reach this look too.
    EffectLook hitBrick = hitTop;
    hitBrick.name = "HitBrick";
    hitBrick.texture = std::string(kParticleDot);
    hitBrick.colourStart = Rgb(255, 220, 200);
    hitBrick.count = 12;
    hitBrick.stretch = false;
    v.push_back(hitBrick);

    EffectLook flame;
    flame.name = "SpaceThruster";
    flame.texture = std::string(kParticleDot);
    flame.colourStart = Rgb(255, 230, 160);
    flame.colourEnd = Rgb(255, 60, 20, 0.0f);
    flame.burst = false;
    flame.rate = 60.0f;
    flame.duration = 1.0f;
    flame.loop = true;
    flame.direction = 270.0f;  // out of the nozzle, below the ship
    flame.spread = 20.0f;
    // With no drag or gravity set, a particle covers 1.5 * 0.25 = 0.375 up to 2.5 * 0.25 = 0.625
    // units, so lifetime directly sets the flame's length.
    flame.speedMin = 1.5f;
    flame.speedMax = 2.5f;
    flame.lifetimeMin = 0.25f;  // the ship's steering shortens and lengthens this
    flame.lifetimeMax = 0.25f;
    flame.sizeMin = 0.2f;
    flame.sizeMax = 0.3f;
    flame.sizeEnd = 0.2f;
    flame.emitRadius = 0.06f;
    flame.additive = true;
    v.push_back(flame);
    return v;
}

}  // namespace

const std::vector<EffectLook>& EffectLooks() {
    // The static is built on the first call and is const, so the vector never reallocates and
    // pointers from FindEffectLook stay valid until the program ends.
    static const std::vector<EffectLook> looks = Build();
    return looks;
}

const EffectLook* FindEffectLook(std::string_view name) {
    for (const EffectLook& e : EffectLooks()) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

std::string BurstEffectName(int kind) {
    const std::string_view burst = KindRow(kind).burst;
    // An empty suffix gives an empty name rather than the bare prefix, so callers can test for a
    // kind without a burst.
    return burst.empty() ? std::string{} : "effectBurst" + std::string(burst);
}

std::string ExplosionEffectName(int type) {
    const std::string_view explosion = ShipRow(type).explosion;
    return explosion.empty() ? std::string{} : "SpaceshipExplosion" + std::string(explosion);
}

}  // namespace art
