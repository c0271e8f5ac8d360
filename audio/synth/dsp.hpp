// DSP: the synth's building blocks: oscillators, noise, envelopes, filters, delay, reverb and level tools.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "audio/synth/clip_data.hpp"

namespace synth {

// ---- Units ----------------------------------------------------------------------------------------------

/// Frequency of a MIDI note number (69 = A4 = 440 Hz); fractional notes bend.
inline float MidiToHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}
/// Linear gain of a level in decibels.
inline float DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}
/// Samples in a duration.
inline int SamplesOf(double seconds) {
    return static_cast<int>(seconds * kSampleRate + 0.5);
}

// ---- Sources --------------------------------------------------------------------------------------------

namespace detail {
inline constexpr int kSineTableSize = 4096;
/// The sine table behind SinCycle (one extra entry so interpolation needs no wrap).
const float* SineTable();
}  // namespace detail

/// sin(2 pi x) from a 4096-entry table with linear interpolation (error below 1e-6); x any real.
inline float SinCycle(float x) {
    static const float* const table = detail::SineTable();
    // Truncation instead of std::floor, which is a library call on baseline x86-64.
    int whole = static_cast<int>(x);
    if (x < static_cast<float>(whole)) --whole;
    const float f = (x - static_cast<float>(whole)) * static_cast<float>(detail::kSineTableSize);
    int i = static_cast<int>(f);
    i = i < detail::kSineTableSize ? i : detail::kSineTableSize - 1;
    const float t = f - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * t;
}

/// Two-sample polynomial correction of a unit step at phase t (dt = phase increment).
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

/// Band-limited saw step: returns the sample at `phase` (0 ... 1) and advances it by dt (cycles per sample).
inline float SawStep(float& phase, float dt) {
    const float t = phase;
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    return 2.0f * t - 1.0f - PolyBlep(t, dt);
}

/// Band-limited pulse step with duty cycle `pulse`.
inline float SquareStep(float& phase, float dt, float pulse) {
    const float t = phase;
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    float t2 = t - pulse;
    if (t2 < 0.0f) t2 += 1.0f;
    return (t < pulse ? 1.0f : -1.0f) + PolyBlep(t, dt) - PolyBlep(t2, dt);
}

/// Triangle step.
inline float TriangleStep(float& phase, float dt) {
    const float t = phase;
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    return 4.0f * std::fabs(t - 0.5f) - 1.0f;
}

/// Cycles per sample of a frequency.
inline float CyclesPerSample(float hz) {
    return hz * (1.0f / static_cast<float>(kSampleRate));
}

/// Oscillator wave shapes.
enum class Wave { kSine, kSquare, kSaw, kTriangle };

/// A phase-accumulating oscillator; square and saw are band-limited with polyBLEP so high notes do not alias.
class Oscillator {
  public:
    explicit Oscillator(Wave wave = Wave::kSine, float phase = 0.0f) : wave_(wave), phase_(phase) {}
    /// Next sample at frequency hz; `pulse` is the square's duty cycle.
    float Next(float hz, float pulse = 0.5f) {
        float dt = hz * (1.0f / static_cast<float>(kSampleRate));
        dt = dt < 0.0f ? 0.0f : (dt > 0.49f ? 0.49f : dt);
        const float t = phase_;
        float v = 0.0f;
        switch (wave_) {
            case Wave::kSine:
                v = SinCycle(t);
                break;
            case Wave::kSaw:
                v = 2.0f * t - 1.0f - PolyBlep(t, dt);
                break;
            case Wave::kSquare: {
                v = t < pulse ? 1.0f : -1.0f;
                v += PolyBlep(t, dt);
                float t2 = t - pulse;
                if (t2 < 0.0f) t2 += 1.0f;
                v -= PolyBlep(t2, dt);
                break;
            }
            case Wave::kTriangle:
                v = 4.0f * std::fabs(t - 0.5f) - 1.0f;
                break;
        }
        phase_ += dt;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
        return v;
    }
    /// Restarts the cycle.
    void Reset(float phase = 0.0f) { phase_ = phase; }

  private:
    Wave wave_;
    float phase_;
};

/// White noise -1 ... 1 from a seeded xorshift generator (the same seed, the same sound).
class Noise {
  public:
    explicit Noise(uint32_t seed = 1) : state_(seed ? seed : 1) {}
    /// Next sample.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<int32_t>(state_)) * (1.0f / 2147483648.0f);
    }
    /// Uniform 0 ... 1.
    float Uniform() { return Next() * 0.5f + 0.5f; }

  private:
    uint32_t state_;
};

// ---- Envelopes ------------------------------------------------------------------------------------------

/// Attack, decay, sustain, release; times in seconds.
struct Adsr {
    float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
    /// Level at time t after the note starts, for a note held `held` seconds.
    float Level(float t, float held) const;
    /// Length of the whole sound of a note held `held` seconds.
    float Length(float held) const { return held + release; }
};

/// exp(-t / tau), the ringing decay used by percussive sounds.
inline float Decay(float t, float tau) {
    return std::exp(-t / tau);
}

// ---- Filters --------------------------------------------------------------------------------------------

/// One-pole low-pass (and its complementary high-pass).
class OnePole {
  public:
    /// Sets the corner frequency.
    void SetCutoff(float hz);
    /// Low-passed sample.
    float Low(float x) { return z_ += a_ * (x - z_); }
    /// High-passed sample.
    float High(float x) { return x - Low(x); }

  private:
    float a_ = 1.0f, z_ = 0.0f;
};

/// Biquad (RBJ cookbook) low-, high- and band-pass.
class Biquad {
  public:
    enum class Type { kLowPass, kHighPass, kBandPass };
    /// Sets type, centre or corner frequency and resonance.
    void Set(Type type, float hz, float q);
    /// Filtered sample.
    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

  private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

/// A feedback echo.
class Delay {
  public:
    Delay(float seconds, float feedback, float mix);
    /// Dry plus echoed sample.
    float Process(float x);

  private:
    std::vector<float> line_;
    size_t pos_ = 0;
    float feedback_, mix_;
};

/// A small Schroeder reverb: four damped combs into two all-passes; returns the wet signal only.
class Reverb {
  public:
    /// size 0 ... 1 scales the room, damping 0 ... 1 darkens its tail.
    explicit Reverb(float size = 0.7f, float damping = 0.4f);
    /// Wet sample for input x.
    float Process(float x);
    /// Wet signal of a whole buffer into `wet` (same length, may be `in` itself); the same numbers as Process
    /// sample by sample.
    void ProcessBlock(const float* in, float* wet, size_t n);

  private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        size_t pos = 0;
    };
    Comb combs_[4];
    AllPass passes_[2];
    float feedback_, damping_;
};

// ---- Levels ---------------------------------------------------------------------------------------------

/// Largest absolute sample.
float Peak(const std::vector<float>& s);
/// Root mean square.
float Rms(const std::vector<float>& s);
/// Scales so the peak is `peak` (silence stays silent).
void Normalise(std::vector<float>& s, float peak);
/// Linear fade-in over the first and fade-out over the last samples, ending at exact zero.
void FadeEdges(std::vector<float>& s, int fadeIn, int fadeOut);
/// Soft knee above `threshold`: peaks are rounded off smoothly instead of clipped, never beyond 1.
void SoftLimit(std::vector<float>& s, float threshold);
/// SoftLimit of one sample; it never lowers a larger magnitude below a smaller one, so the loudest sample
/// stays the loudest.
float SoftLimitSample(float v, float threshold);
/// Removes a constant offset.
void RemoveDc(std::vector<float>& s);

}  // namespace synth
