// Effect clips: each brick family gets its own timbre (glass, rock, ice, coin, air, metal ...) so a player
// can hear what was hit; all are short, edge-faded and peak-normalised so none stands out in the mix.
#include "audio/synth/effect_clips.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "audio/synth/dsp.hpp"
#include "model/brick_kinds.hpp"

namespace synth {

namespace {

// Builds short sound effects sample by sample from sines, oscillators and filtered noise. A recipe
// function takes a silent buffer of fixed length from Blank and mixes layers into it through
// Partial, Sweep and NoiseBand or a loop of its own. kRecipes pairs clip names with these
// functions; MakeEffectClip looks a name up there, runs the recipe, fades the edges and sets the
// peak. A recipe therefore decides the balance between its layers, not the final level. Noise
// seeds are constants and no recipe keeps state between calls, so a clip comes out the same each
// time.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Seconds per sample. Times are computed as index times kDt rather than summed up, so rounding
// errors do not accumulate.
constexpr float kDt = 1.0f / static_cast<float>(kSampleRate);

using Signal = std::vector<float>;

// The length set here is final: the layer helpers write up to s.size() and never grow the buffer,
// so a late or long-ringing layer is cut at the end. 0.28 s gives 12348 samples.
Signal Blank(float seconds) {
    return Signal(static_cast<size_t>(SamplesOf(seconds)), 0.0f);
}

// Adds a decaying sine partial starting at `start` seconds.
void Partial(Signal& s, float start, float hz, float amp, float tau, float attack = 0.002f) {
    // Time and phase count from i0, so the partial begins at a zero crossing wherever it starts; a
    // start past the end of the buffer adds nothing.
    const size_t i0 = static_cast<size_t>(SamplesOf(start));
    const float w = kTwoPi * hz * kDt;
    for (size_t i = i0; i < s.size(); ++i) {
        const float t = static_cast<float>(i - i0) * kDt;
        // A linear rise multiplied by the decay, so the peak stays a little below amp: attack
        // 0.002 with tau 0.02 reaches about 0.90.
        const float env = std::min(1.0f, t / attack) * Decay(t, tau);
        // The envelope starts at 0, so without the t > attack test the loop would end on its first
        // sample. With tau 0.02 the cut comes after about 0.18 s.
        if (env < 1e-4f && t > attack) break;
        s[i] += amp * env * std::sin(w * static_cast<float>(i - i0));
    }
}

// Adds a sine whose pitch glides exponentially from f0 to f1 with time constant `glide`.
void Sweep(Signal& s, float start, float f0, float f1, float glide, float amp, float tau,
           Wave wave = Wave::kSine) {
    const size_t i0 = static_cast<size_t>(SamplesOf(start));
    Oscillator osc(wave);
    for (size_t i = i0; i < s.size(); ++i) {
        const float t = static_cast<float>(i - i0) * kDt;
        // The distance to f1 shrinks to 37 % per glide time: from 160 to 55 Hz with glide 0.03,
        // the pitch is near 94 Hz after 30 ms.
        const float hz = f1 + (f0 - f1) * Decay(t, glide);
        // The oscillator accumulates phase, so a changing hz bends the wave without a jump.
        s[i] += amp * std::min(1.0f, t / 0.002f) * Decay(t, tau) * osc.Next(hz);
    }
}

// Adds filtered noise with an envelope; `shape` returns (gain, filter centre) at time t.
void NoiseBand(Signal& s, float start, uint32_t seed, Biquad::Type type, float q,
               const std::function<std::array<float, 2>(float)>& shape) {
    const size_t i0 = static_cast<size_t>(SamplesOf(start));
    Noise noise(seed);
    Biquad f;
    for (size_t i = i0; i < s.size(); ++i) {
        const float t = static_cast<float>(i - i0) * kDt;
        // The filter is retuned every 32 samples (about 0.7 ms), while the gain is evaluated per
        // sample. Counting from i0 makes the first pass set the filter before any noise runs
        // through it.
        if ((i - i0) % 32 == 0) f.Set(type, shape(t)[1], q);
        s[i] += shape(t)[0] * f.Process(noise.Next());
    }
}

Signal Coloured() {
    // Glass: inharmonic partials of a small struck plate.
    Signal s = Blank(0.28f);
    // The higher a partial lies above 1760 Hz, the faster it decays, so a bright strike gives way
    // to a purer tone; the half-frequency partial adds body below.
    Partial(s, 0, 1760.0f, 1.0f, 0.07f);
    Partial(s, 0, 1760.0f * 2.76f, 0.5f, 0.04f);
    Partial(s, 0, 1760.0f * 5.40f, 0.25f, 0.02f);
    Partial(s, 0, 1760.0f * 0.5f, 0.25f, 0.05f);
    return s;
}

Signal Stone() {
    Signal s = Blank(0.26f);
    Sweep(s, 0, 160.0f, 55.0f, 0.03f, 1.0f, 0.07f);
    NoiseBand(s, 0, 11, Biquad::Type::kLowPass, 0.7f, [](float t) {
        return std::array<float, 2>{1.4f * Decay(t, 0.035f), 900.0f};
    });
    // Enters 4 ms late with its own seed, so it does not duplicate the noise of the low-passed
    // layer.
    NoiseBand(s, 0.004f, 12, Biquad::Type::kBandPass, 1.2f, [](float t) {
        return std::array<float, 2>{0.8f * Decay(t, 0.018f), 1800.0f};
    });
    return s;
}

Signal Ice() {
    Signal s = Blank(0.36f);
    static constexpr float kNotes[] = {2637.0f, 3520.0f, 4186.0f, 5274.0f};
    for (int i = 0; i < 4; ++i) {
        // Notes enter 12 ms apart with amplitudes 0.6, 0.5, 0.4 and 0.3, heard as one shimmer
        // rather than a melody.
        Partial(s, 0.012f * static_cast<float>(i), kNotes[i], 0.6f - 0.1f * static_cast<float>(i), 0.09f);
        Partial(s, 0.012f * static_cast<float>(i), kNotes[i] * 2.01f, 0.15f, 0.03f);
    }
    NoiseBand(s, 0, 21, Biquad::Type::kHighPass, 0.7f, [](float t) {
        return std::array<float, 2>{0.35f * Decay(t, 0.03f), 6000.0f};
    });
    return s;
}

Signal Gold() {
    // The classic two-note coin: a fifth-and-a-bit up, second note rings.
    Signal s = Blank(0.4f);
    for (int k = 0; k < 2; ++k) {
        const float start = 0.07f * static_cast<float>(k), hz = k ? 1318.5f : 987.77f;
        // The first note is not stopped when the second enters at 70 ms; its short tau has already
        // brought it down to about a quarter.
        const float tau = k ? 0.13f : 0.05f;
        Partial(s, start, hz, 0.8f, tau);
        Partial(s, start, hz * 3.0f, 0.22f, tau * 0.6f);
        Partial(s, start, hz * 4.2f, 0.12f, tau * 0.4f);
    }
    return s;
}

Signal Oneway() {
    Signal s = Blank(0.3f);
    NoiseBand(s, 0, 31, Biquad::Type::kBandPass, 2.5f, [](float t) {
        // u runs 0 ... 1 over the clip, so 0.3 must equal the length given to Blank: past u = 1
        // the sine gain would turn negative. The centre rises 2.5 octaves, from 400 to about 2263
        // Hz.
        const float u = t / 0.3f;
        return std::array<float, 2>{1.6f * std::sin(std::numbers::pi_v<float> * u),
                                    400.0f * std::exp2(u * 2.5f)};
    });
    return s;
}

Signal Solid() {
    // FM with an inharmonic ratio gives the clank; the ringing partials the body of the metal.
    Signal s = Blank(0.36f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The modulation depth falls from 6 to about 2.2 after 30 ms, so the harsh sidebands
        // collapse quickly towards a plain 520 Hz sine.
        const float index = 6.0f * Decay(t, 0.03f);
        const float mod = std::sin(kTwoPi * 520.0f * 1.41f * t);
        s[i] += 0.7f * Decay(t, 0.06f) * std::sin(kTwoPi * 520.0f * t + index * mod);
    }
    Partial(s, 0, 810.0f, 0.35f, 0.12f);
    Partial(s, 0, 1347.0f, 0.3f, 0.1f);
    Partial(s, 0, 2211.0f, 0.2f, 0.07f);
    NoiseBand(s, 0, 41, Biquad::Type::kHighPass, 0.7f, [](float t) {
        return std::array<float, 2>{0.6f * Decay(t, 0.006f), 3000.0f};
    });
    return s;
}

Signal Invisible() {
    Signal s = Blank(0.4f);
    NoiseBand(s, 0, 51, Biquad::Type::kHighPass, 0.7f, [](float t) {
        const float u = t / 0.4f;
        return std::array<float, 2>{0.35f * std::sin(std::numbers::pi_v<float> * u), 5000.0f};
    });
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) * kDt, u = t / 0.4f;
        // A swell over the whole clip times an 18 Hz tremolo that moves between 0.2 and 1.0. As
        // above, 0.4 has to match the buffer length.
        const float env =
            std::sin(std::numbers::pi_v<float> * u) * (0.6f + 0.4f * std::sin(kTwoPi * 18.0f * t));
        s[i] += 0.25f * env * (std::sin(kTwoPi * 2093.0f * t) + 0.7f * std::sin(kTwoPi * 3136.0f * t));
    }
    return s;
}

Signal Speedup() {
    Signal s = Blank(0.22f);
    Oscillator saw(Wave::kSaw);
    OnePole lp;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) * kDt, u = t / 0.22f;
        const float hz = 300.0f * std::exp2(u * 3.0f);
        // The corner follows the pitch at three times its frequency, 900 Hz at the start and near
        // 7200 Hz at the end, so the tone keeps its brightness while it climbs three octaves.
        if (i % 32 == 0) lp.SetCutoff(hz * 3.0f);
        s[i] = 0.8f * (1.0f - u * u) * lp.Low(saw.Next(hz));
    }
    return s;
}

Signal Rainbow() {
    Signal s = Blank(0.4f);
    static constexpr float kArp[] = {1046.5f, 1318.5f, 1568.0f, 1760.0f, 2093.0f};
    for (int i = 0; i < 5; ++i) {
        // The last of the five notes starts at 0.168 s, which leaves it about 0.23 s to ring
        // inside the 0.4 s buffer.
        const float start = 0.042f * static_cast<float>(i);
        Partial(s, start, kArp[i], 0.6f, 0.085f);
        Partial(s, start, kArp[i] * 2.0f, 0.2f, 0.05f);
    }
    return s;
}

Signal Timer() {
    Signal s = Blank(0.3f);
    for (int k = 0; k < 2; ++k) {
        const float start = 0.16f * static_cast<float>(k), hz = k ? 1250.0f : 2000.0f;
        // The 0.5 ms attack matters with decays this short: the default 2 ms would soften the
        // click and take away part of its peak.
        Partial(s, start, hz, 0.8f, 0.012f, 0.0005f);
        Partial(s, start, hz * 1.5f, 0.3f, 0.008f, 0.0005f);
        NoiseBand(s, start, 61 + static_cast<uint32_t>(k), Biquad::Type::kBandPass, 3.0f, [hz](float t) {
            return std::array<float, 2>{1.5f * Decay(t, 0.004f), hz * 1.6f};
        });
    }
    return s;
}

Signal BallHitBat() {
    Signal s = Blank(0.18f);
    Sweep(s, 0, 520.0f, 330.0f, 0.012f, 0.9f, 0.05f);
    // Both pitches are doubled and the glide is the same, so this layer stays exactly an octave
    // above the first all the way down.
    Sweep(s, 0, 1040.0f, 660.0f, 0.012f, 0.25f, 0.03f, Wave::kTriangle);
    NoiseBand(s, 0, 71, Biquad::Type::kBandPass, 1.0f, [](float t) {
        return std::array<float, 2>{0.5f * Decay(t, 0.003f), 2500.0f};
    });
    return s;
}

Signal BallHitBackground() {
    Signal s = Blank(0.12f);
    Partial(s, 0, 660.0f, 0.6f, 0.025f, 0.001f);
    Partial(s, 0, 990.0f, 0.25f, 0.015f, 0.001f);
    NoiseBand(s, 0, 81, Biquad::Type::kBandPass, 1.5f, [](float t) {
        return std::array<float, 2>{0.9f * Decay(t, 0.005f), 3500.0f};
    });
    return s;
}

// Growing climbs two octaves from 200 to 800 Hz and shrinking runs the same path backwards, so the
// two sounds mirror each other.
Signal BatSweep(bool grow) {
    const float len = 0.38f;
    Signal s = Blank(len);
    Oscillator sq(Wave::kSquare), sub(Wave::kTriangle);
    OnePole lp;
    lp.SetCutoff(2500.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) * kDt, u = t / len;
        const float base = grow ? 200.0f * std::exp2(u * 2.0f) : 800.0f * std::exp2(-u * 2.0f);
        const float hz = base * (1.0f + 0.03f * std::sin(kTwoPi * 14.0f * t));
        // The level is still 0.4 at the end of the clip; the fade-out in MakeEffectClip brings it
        // to zero.
        const float env = std::min(1.0f, t / 0.01f) * (1.0f - 0.6f * u);
        s[i] = env * (0.5f * lp.Low(sq.Next(hz, 0.3f)) + 0.5f * sub.Next(hz * 0.5f));
    }
    return s;
}

Signal BulletHit() {
    Signal s = Blank(0.15f);
    NoiseBand(s, 0, 91, Biquad::Type::kLowPass, 0.9f, [](float t) {
        // The low-pass closes from 4000 towards 500 Hz as the burst fades, so the impact dulls
        // while it decays.
        return std::array<float, 2>{1.2f * Decay(t, 0.03f), 500.0f + 3500.0f * Decay(t, 0.02f)};
    });
    Sweep(s, 0, 220.0f, 90.0f, 0.02f, 0.7f, 0.04f);
    return s;
}

Signal BulletFire() {
    Signal s = Blank(0.18f);
    Oscillator sq(Wave::kSquare);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        const float hz = 200.0f + 1600.0f * Decay(t, 0.035f);
        const float wobble = 1.0f + 0.08f * std::sin(kTwoPi * 60.0f * t);
        s[i] = 0.6f * Decay(t, 0.06f) * sq.Next(hz * wobble, 0.35f);
    }
    // Must follow the loop, which assigns to s[i] instead of adding and would wipe out a layer
    // mixed in earlier.
    Sweep(s, 0, 2400.0f, 600.0f, 0.03f, 0.3f, 0.04f);
    return s;
}

// The reward's count-up: a soft wooden tick, far quieter than a hit (see EffectPeak).
Signal CountTick() {
    Signal s = Blank(0.05f);
    Partial(s, 0, 1800.0f, 0.7f, 0.006f, 0.0005f);
    Partial(s, 0, 2700.0f, 0.3f, 0.004f, 0.0005f);
    return s;
}

// A star won: a bright bell, a major triad whose upper partials fade first.
Signal StarChime() {
    Signal s = Blank(0.9f);
    // Entries are frequency, amplitude and decay time. The longest decay, 0.32 s, is still at
    // about 6 % when the 0.9 s buffer ends, so the edge fade finishes it.
    for (const auto& [hz, amp, tau] :
         {std::array<float, 3>{1318.5f, 0.6f, 0.32f}, std::array<float, 3>{1661.2f, 0.35f, 0.26f},
          std::array<float, 3>{1975.5f, 0.3f, 0.2f}, std::array<float, 3>{2637.0f, 0.2f, 0.12f}}) {
        Partial(s, 0, hz, amp, tau, 0.003f);
        // A quiet octave copy 60 ms later, at 15 % of the amplitude and half the decay, adds a
        // sparkle after the strike.
        Partial(s, 0.06f, hz * 2.0f, amp * 0.15f, tau * 0.5f, 0.003f);
    }
    return s;
}

// Links a clip name to the function that renders it. The name is a view, so it must refer to a
// string literal or other storage that outlives the table.
struct Recipe {
    std::string_view name;
    Signal (*make)();
};

// Recipe::make takes no arguments, so the two directions of BatSweep need wrappers.
Signal Grow() {
    return BatSweep(true);
}
Signal Shrink() {
    return BatSweep(false);
}

// A brick kind's sound is the recipe of its title: a new sound without one does not build.
#define ASTRO_HIT_RECIPE(Sound) {"audioClipBallHitBrick" #Sound, Sound},
// The order here is the order of EffectClipNames and MakeEffectClips. The macro pastes literals
// together, so Gold becomes {"audioClipBallHitBrickGold", Gold}, and its trailing comma separates
// the entry from the next.
const Recipe kRecipes[] = {ASTRO_BRICK_SOUNDS(ASTRO_HIT_RECIPE)  //
                           {"audioClipBallHitBat", BallHitBat},
                           {"audioClipBallHitBackground", BallHitBackground},
                           {"audioClipBatBig", Grow},
                           {"audioClipBatSmall", Shrink},
                           {"audioClipBulletHitBackground", BulletHit},
                           {"audioClipBulletFire", BulletFire},
                           {"audioClipCountTick", CountTick},
                           {"audioClipStarChime", StarChime}};
#undef ASTRO_HIT_RECIPE

}  // namespace

// The tick ends up about 9 dB below the rest. A name that is not in the table gets kEffectPeak
// too.
float EffectPeak(std::string_view name) {
    // The count-up's tick plays ten times a second and must sit under everything else.
    return name == "audioClipCountTick" ? kTickPeak : kEffectPeak;
}

// Built from kRecipes on the first call and then reused, so names and recipes cannot drift apart;
// the returned reference stays valid afterwards.
const std::vector<std::string_view>& EffectClipNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const Recipe& r : kRecipes) v.push_back(r.name);
        return v;
    }();
    return names;
}

// An unknown name falls through the loop and returns a clip that has the name and rate but no
// samples.
ClipData MakeEffectClip(std::string_view name) {
    ClipData clip{std::string(name), kSampleRate, {}};
    for (const Recipe& r : kRecipes) {
        if (r.name != name) continue;
        clip.samples = r.make();
        // A millisecond in, eight out: no click at either end even when the source is cut short.
        FadeEdges(clip.samples, SamplesOf(0.001), SamplesOf(0.008));
        // Comes after the fades, which may lower the loudest sample; scaling last makes the final
        // peak exact and keeps the faded ends at zero.
        Normalise(clip.samples, EffectPeak(name));
        break;
    }
    return clip;
}

std::vector<ClipData> MakeEffectClips() {
    std::vector<ClipData> clips;
    clips.reserve(std::size(kRecipes));
    // Goes through MakeEffectClip, so a clip made in bulk gets the same fades and level as one
    // made by name.
    for (const Recipe& r : kRecipes) clips.push_back(MakeEffectClip(r.name));
    return clips;
}

}  // namespace synth
