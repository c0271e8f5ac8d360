// Instruments: filters are retuned every 32 samples, which is inaudible and keeps a track's render quick.
#include "audio/synth/instruments.hpp"

#include <algorithm>
#include <cmath>

#include "audio/synth/dsp.hpp"

namespace synth {

namespace {

// Turns one note at a time into sound by adding samples to a shared mix buffer. RenderNote picks
// the voice; the voice asks SpanOf which buffer indices the note covers, then runs its
// oscillators, noise and filters over them. Phases and filter state are locals and samples are
// added with +=, so notes can overlap and nothing carries over from one to the next. Block edges
// count from the note's first sample, not from the buffer's.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kDt = 1.0f / static_cast<float>(kSampleRate);
constexpr int kBlock = 32;

float Saturate01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// An envelope evaluated at block edges and interpolated in between: envelopes move slowly next to the audio.
template <class F>
class Ramp {
  public:
    explicit Ramp(F f) : f_(f) {}
    // Call once per sample with k rising from 0: each value is the last one plus step_, so a
    // skipped or repeated call shifts the curve. Evaluating f_ afresh at each edge also drops the
    // rounding error gathered by the additions.
    float At(size_t k) {
        if (k % kBlock == 0) {
            const float t = static_cast<float>(k) * kDt;
            v_ = f_(t);
            step_ = (f_(t + static_cast<float>(kBlock) * kDt) - v_) / static_cast<float>(kBlock);
        } else {
            v_ += step_;
        }
        return v_;
    }

  private:
    F f_;
    float v_ = 0.0f, step_ = 0.0f;
};

struct Span {
    size_t begin, end;
};

// The note's samples as indices into a buffer whose first sample is `offset` of the piece.
Span SpanOf(const NoteEvent& n, double tail, size_t size, size_t offset) {
    const size_t first = static_cast<size_t>(std::max(0, SamplesOf(n.start)));
    const size_t last = static_cast<size_t>(std::max(0, SamplesOf(n.start + n.length + tail)));
    // With first 1000, last 1500, offset 900 and a 400-sample buffer, b is 100 and e is cut from
    // 600 to 400. Comparing before subtracting keeps the unsigned values from wrapping.
    const size_t b = first > offset ? first - offset : 0;
    const size_t e = std::min(size, last > offset ? last - offset : 0);
    // A note wholly outside the buffer gets end equal to begin, so the caller's loop does nothing.
    return {b, std::max(b, e)};
}

void PadLike(const NoteEvent& n, float gain, std::vector<float>& out, size_t offset, bool strings) {
    // The releases equal TailOf for kPad and kStrings, 0.9 and 0.5 seconds; change them together.
    const Adsr env = strings ? Adsr{0.12f, 0.3f, 0.85f, 0.5f} : Adsr{0.35f, 0.6f, 0.8f, 0.9f};
    const Span s = SpanOf(n, env.release, out.size(), offset);
    const float dt = CyclesPerSample(MidiToHz(n.pitch));
    float pa = 0.0f, pb = 0.37f;
    OnePole f1, f2;
    const float held = static_cast<float>(n.length), v = n.velocity * gain;
    Ramp level([&](float t) { return env.Level(t, held); });
    Ramp vibrato([strings](float t) {
        return strings ? 1.0f + 0.004f * SinCycle(5.0f * t) * std::min(1.0f, t) : 1.0f;
    });
    for (size_t i = s.begin; i < s.end; ++i) {
        const size_t k = i - s.begin;
        const float e = level.At(k);
        // True at k = 0, so both filters are tuned before their first sample. The level is read
        // first because it opens the filter: a pad goes from 700 Hz at silence to 1600 Hz at level
        // 1.
        if (k % kBlock == 0) {
            const float cut = strings ? 2400.0f + 1200.0f * e : 700.0f + 900.0f * e;
            f1.SetCutoff(cut);
            f2.SetCutoff(cut);
        }
        const float d = dt * vibrato.At(k);
        // Two saws a few cents apart beat slowly against each other: the pad's width.
        const float x = SawStep(pa, d * 1.004f) + SawStep(pb, d * 0.996f);
        out[i] += v * e * 0.45f * f2.Low(f1.Low(x));
    }
}

// The filter closes soon after the attack, which gives the pluck; the sine at the same pitch
// bypasses it and keeps the low end full as the cutoff nears 200 Hz.
void Bass(const NoteEvent& n, float gain, std::vector<float>& out, size_t offset) {
    const Adsr env{0.004f, 0.15f, 0.65f, 0.06f};
    const Span s = SpanOf(n, env.release, out.size(), offset);
    const float held = static_cast<float>(n.length), v = n.velocity * gain;
    const float dt = CyclesPerSample(MidiToHz(n.pitch));
    float ps = 0.0f, pq = 0.0f, pu = 0.0f;
    OnePole f1, f2;
    Ramp level([&](float t) { return env.Level(t, held); });
    for (size_t i = s.begin; i < s.end; ++i) {
        const size_t k = i - s.begin;
        if (k % kBlock == 0) {
            const float cut = 200.0f + 1500.0f * Decay(static_cast<float>(k) * kDt, 0.1f);
            f1.SetCutoff(cut);
            f2.SetCutoff(cut);
        }
        const float x = 0.5f * SawStep(ps, dt) + 0.35f * SquareStep(pq, dt, 0.5f);
        const float sub = SinCycle(pu);
        pu += dt;
        // Keeps the phase within one cycle, where a float still resolves small steps. One
        // subtraction is enough while dt is below 1.
        if (pu >= 1.0f) pu -= 1.0f;
        out[i] += v * level.At(k) * (0.8f * f2.Low(f1.Low(x)) + 0.6f * sub);
    }
}

void Pluck(const NoteEvent& n, float gain, std::vector<float>& out, size_t offset) {
    // Subtracting the length cancels the one SpanOf adds, so a pluck spans 0.6 seconds whether its
    // note lasts 0.1 or 2 seconds.
    const Span s = SpanOf(n, TailOf(Instrument::kPluck) - n.length, out.size(), offset);
    const float dt = CyclesPerSample(MidiToHz(n.pitch)), v = n.velocity * gain;
    float pq = 0.0f, pt = 0.0f;
    OnePole f;
    Ramp level([](float t) { return std::min(1.0f, t / 0.002f) * Decay(t, 0.16f); });
    for (size_t i = s.begin; i < s.end; ++i) {
        const size_t k = i - s.begin;
        if (k % kBlock == 0) f.SetCutoff(500.0f + 3500.0f * Decay(static_cast<float>(k) * kDt, 0.08f));
        out[i] += v * level.At(k) * 0.5f * (f.Low(SquareStep(pq, dt, 0.3f)) + 0.6f * TriangleStep(pt, dt));
    }
}

void Lead(const NoteEvent& n, float gain, std::vector<float>& out, size_t offset, bool square) {
    const Adsr env{0.02f, 0.25f, 0.75f, 0.18f};
    const Span s = SpanOf(n, env.release, out.size(), offset);
    const float dt = CyclesPerSample(MidiToHz(n.pitch)), held = static_cast<float>(n.length),
                v = n.velocity * gain;
    float pa = 0.0f, pb = 0.5f;
    OnePole f;
    f.SetCutoff(square ? 2600.0f : 3200.0f);
    Ramp level([&](float t) { return env.Level(t, held); });
    // Vibrato fades in after the attack, like a player leaning into a long note.
    Ramp vibrato([](float t) { return 1.0f + 0.006f * Saturate01((t - 0.2f) * 3.0f) * SinCycle(5.5f * t); });
    for (size_t i = s.begin; i < s.end; ++i) {
        const size_t k = i - s.begin;
        // The vibrato is nil up to 0.2 s and reaches its full 0.6 percent at about 0.53 s, where
        // (t - 0.2) * 3 hits the clamp at 1.
        const float d = dt * vibrato.At(k);
        // The square voice sets its second oscillator an octave up at half strength. The saw voice
        // detunes instead: at 440 Hz the pair runs at 441.32 and 438.68 Hz, beating about 2.6
        // times a second.
        const float x = square ? SquareStep(pa, d, 0.4f) + 0.5f * SquareStep(pb, d * 2.0f, 0.5f)
                               : SawStep(pa, d * 1.003f) + SawStep(pb, d * 0.997f);
        out[i] += v * level.At(k) * 0.35f * f.Low(x);
    }
}

void Bell(const NoteEvent& n, float gain, std::vector<float>& out, size_t offset) {
    const Span s = SpanOf(n, TailOf(Instrument::kBell), out.size(), offset);
    const float hz = MidiToHz(n.pitch), v = n.velocity * gain;
    const float dc = hz * kDt, dm = dc * 3.5f;
    float pc = 0.0f, pm = 0.0f;
    // SinCycle takes cycles, so an index of 2.2 radians becomes about 0.35. It fades faster than
    // the level, so the strike is bright and the ring ends near a pure sine.
    Ramp index([](float t) { return 2.2f / kTwoPi * Decay(t, 0.25f); });
    Ramp level([](float t) { return std::min(1.0f, t / 0.002f) * Decay(t, 0.7f); });
    for (size_t i = s.begin; i < s.end; ++i) {
        const size_t k = i - s.begin;
        out[i] += v * level.At(k) * 0.5f * SinCycle(pc + index.At(k) * SinCycle(pm));
        pc += dc;
        pm += dm;
        if (pc >= 1.0f) pc -= 1.0f;
        if (pm >= 1.0f) pm -= 1.0f;
    }
}

void Drum(Instrument inst, const NoteEvent& n, float gain, std::vector<float>& out, size_t offset,
          uint32_t seed) {
    // A length of zero makes the hit ring for its tail alone, however long the written note is.
    const Span s = SpanOf(NoteEvent{n.start, 0.0, n.pitch, n.velocity}, TailOf(inst), out.size(), offset);
    const float v = n.velocity * gain;
    Noise noise(seed);
    Biquad f;
    Biquad f2;
    float phase = 0.0f;
    switch (inst) {
        case Instrument::kSnare:
            f.Set(Biquad::Type::kBandPass, 1900.0f, 0.8f);
            break;
        case Instrument::kHat:
        case Instrument::kOpenHat:
            f.Set(Biquad::Type::kHighPass, 7500.0f, 0.7f);
            break;
        case Instrument::kTom:
            f.Set(Biquad::Type::kLowPass, 300.0f, 0.7f);
            break;
        case Instrument::kCrash:
            f.Set(Biquad::Type::kHighPass, 4500.0f, 0.7f);
            f2.Set(Biquad::Type::kBandPass, 9000.0f, 1.0f);
            break;
        default:
            break;
    }
    // Running exponential decays: one multiply per sample instead of an exp.
    struct Fall {
        float v, k;
        // After n calls the value is start * exp(-n * kDt / tau), so tau is the time to fall to
        // about 37 percent, provided Next runs once per sample.
        explicit Fall(float tau, float start = 1.0f) : v(start), k(std::exp(-kDt / tau)) {}
        float Next() { return v *= k; }
    };
    Fall body(0.22f), click(0.002f), pitch(0.035f), snap(0.11f), tone(0.05f), tick(0.03f), open(0.16f);
    Fall boom(0.45f), thud(0.04f), boomPitch(0.09f), wash(0.8f);
    for (size_t i = s.begin; i < s.end; ++i) {
        float x = 0.0f;
        switch (inst) {
            case Instrument::kKick:
                // Falls from about 166 Hz toward 46 Hz, passing 90 Hz after 35 ms. Summing the
                // steps keeps the wave continuous while its frequency changes. The phase needs no
                // wrapping: a whole kick covers only some 36 cycles.
                phase += (46.0f + 120.0f * pitch.Next()) * kDt;
                x = body.Next() * SinCycle(phase) + 0.3f * click.Next() * noise.Next();
                break;
            case Instrument::kSnare:
                phase += 185.0f * kDt;
                x = 1.2f * snap.Next() * f.Process(noise.Next()) + 0.5f * tone.Next() * SinCycle(phase);
                break;
            case Instrument::kHat:
                x = tick.Next() * f.Process(noise.Next());
                break;
            case Instrument::kOpenHat:
                x = open.Next() * f.Process(noise.Next());
                break;
            case Instrument::kTom:
                phase += (52.0f + 45.0f * boomPitch.Next()) * kDt;
                x = boom.Next() * SinCycle(phase) + 0.5f * thud.Next() * f.Process(noise.Next());
                break;
            case Instrument::kCrash: {
                // Drawn once so that both filters shape the same noise sample.
                const float w = noise.Next();
                x = wash.Next() * (0.5f * f.Process(w) + 0.4f * f2.Process(w));
                break;
            }
            default:
                break;
        }
        out[i] += v * x;
    }
}

void Riser(const NoteEvent& n, float gain, std::vector<float>& out, size_t offset, uint32_t seed) {
    const Span s = SpanOf(n, 0.05, out.size(), offset);
    // The floor keeps a note of zero length from dividing by zero below.
    const float len = std::max(0.05f, static_cast<float>(n.length)), v = n.velocity * gain;
    Noise noise(seed);
    Biquad f;
    for (size_t i = s.begin; i < s.end; ++i) {
        const float u = std::min(1.0f, static_cast<float>(i - s.begin) * kDt / len);
        // The centre climbs four octaves: 300 Hz at the start, 1200 halfway, 4800 at the end. It
        // then holds there for the extra 0.05 seconds, as u is capped at 1.
        if ((i - s.begin) % kBlock == 0) f.Set(Biquad::Type::kBandPass, 300.0f * std::exp2(u * 4.0f), 1.5f);
        out[i] += v * u * u * 0.8f * f.Process(noise.Next());
    }
}

}  // namespace

// Drums, pluck and bell size their loops with these values, so a slower decay needs a longer tail
// here or the ring is cut while still loud. A crash, with a time constant of 0.8, is down to about
// 4 percent after 2.5 seconds.
double TailOf(Instrument instrument) {
    switch (instrument) {
        case Instrument::kPad:
            return 0.9;
        case Instrument::kStrings:
            return 0.5;
        case Instrument::kBell:
            return 1.4;
        case Instrument::kCrash:
            return 2.5;
        case Instrument::kTom:
            return 1.2;
        case Instrument::kKick:
            return 0.7;
        case Instrument::kSnare:
            return 0.45;
        case Instrument::kHat:
            return 0.15;
        case Instrument::kOpenHat:
            return 0.7;
        case Instrument::kPluck:
            return 0.6;
        // Bass, both leads and the riser land here; their own releases, 0.05 to 0.18 seconds, end
        // well within this.
        default:
            return 0.5;
    }
}

void RenderNote(Instrument instrument, const NoteEvent& note, float gain, std::vector<float>& out,
                uint32_t seed, size_t offset) {
    switch (instrument) {
        case Instrument::kPad:
            return PadLike(note, gain, out, offset, false);
        case Instrument::kStrings:
            return PadLike(note, gain, out, offset, true);
        case Instrument::kBass:
            return Bass(note, gain, out, offset);
        case Instrument::kPluck:
            return Pluck(note, gain, out, offset);
        case Instrument::kLead:
            return Lead(note, gain, out, offset, false);
        case Instrument::kSquareLead:
            return Lead(note, gain, out, offset, true);
        case Instrument::kBell:
            return Bell(note, gain, out, offset);
        case Instrument::kRiser:
            return Riser(note, gain, out, offset, seed);
        // The drums come here. So would a new voice without a case of its own, and Drum adds only
        // zeros for a kind it doesn't handle.
        default:
            return Drum(instrument, note, gain, out, offset, seed);
    }
}

}  // namespace synth
