// DSP: per-sample code kept simple and allocation-free; filters are only retuned between notes or in blocks.
#include "audio/synth/dsp.hpp"

#include <algorithm>

namespace synth {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Filled once in double precision and then only read. The loop includes index 4096 because
// SinCycle reads table[i + 1] even when i is 4095.
struct Table {
    float v[detail::kSineTableSize + 1];
    Table() {
        for (int i = 0; i <= detail::kSineTableSize; ++i) {
            v[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / detail::kSineTableSize));
        }
    }
};
}  // namespace

// The function-local static is built on the first call, so callers may ask for the table at any
// time, even during static initialisation, and threads racing to be first still see one finished
// table.
const float* detail::SineTable() {
    static const Table table;
    return table.v;
}

// Uses the attack/decay/sustain curve while the note is held, then scales the level reached at
// `held` linearly down to zero. A note let go early therefore releases from where it was: with
// attack 0.005 and held 0.0025 the release starts at 0.5, not at the sustain level.
float Adsr::Level(float t, float held) const {
    if (t < 0.0f) return 0.0f;
    auto sustained = [this](float u) {
        if (u < attack) return attack > 0.0f ? u / attack : 1.0f;
        u -= attack;
        if (u < decay) return 1.0f - (1.0f - sustain) * (decay > 0.0f ? u / decay : 1.0f);
        return sustain;
    };
    if (t < held) return sustained(t);
    const float r = t - held;
    // Also catches a release of zero, so the division below never sees one.
    if (r >= release) return 0.0f;
    return sustained(held) * (1.0f - r / release);
}

// The clamp keeps a_ above 0 and below 1, so Low moves towards its input without overshooting. The
// filter memory z_ is left alone, which lets a sounding filter be retuned.
void OnePole::SetCutoff(float hz) {
    a_ = 1.0f - std::exp(-kTwoPi * std::clamp(hz, 1.0f, 20000.0f) / static_cast<float>(kSampleRate));
}

// Only the coefficients change; z1_ and z2_ carry on, so retuning in mid-note does not restart the
// filter. The floor on q keeps alpha finite.
void Biquad::Set(Type type, float hz, float q) {
    const float w = kTwoPi * std::clamp(hz, 10.0f, 20000.0f) / static_cast<float>(kSampleRate);
    const float cw = std::cos(w), alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    float b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
        case Type::kLowPass:
            b0 = (1 - cw) * 0.5f, b1 = 1 - cw, b2 = (1 - cw) * 0.5f;
            break;
        case Type::kHighPass:
            b0 = (1 + cw) * 0.5f, b1 = -(1 + cw), b2 = (1 + cw) * 0.5f;
            break;
        case Type::kBandPass:
            // With these coefficients the gain at the centre frequency is 1 whatever q is; q only
            // sets the width of the band.
            b0 = alpha, b1 = 0, b2 = -alpha;
            break;
    }
    const float a0 = 1 + alpha;
    // Dividing by a0 lets Process leave that factor out. a1_ and a2_ keep their sign here and are
    // subtracted there.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
}

// At least one sample of line, so that Process can read line_[0] even for a zero time.
Delay::Delay(float seconds, float feedback, float mix)
    : line_(static_cast<size_t>(std::max(1, SamplesOf(seconds))), 0.0f), feedback_(feedback), mix_(mix) {}

float Delay::Process(float x) {
    // The slot is read before it is overwritten, so the echo is exactly line_.size() samples old.
    const float echo = line_[pos_];
    line_[pos_] = x + echo * feedback_;
    if (++pos_ == line_.size()) pos_ = 0;
    return x + echo * mix_;
}

// Feedback runs from 0.7 to 0.98 and stays below 1, so the comb tails die away; the default size
// of 0.7 gives 0.896.
Reverb::Reverb(float size, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f)), damping_(std::clamp(damping, 0.0f, 1.0f)) {
    // Mutually prime lengths (the classic Freeverb tunings) so the echoes do not ring in one pitch.
    static constexpr int kComb[4] = {1557, 1617, 1491, 1422};
    static constexpr int kPass[2] = {556, 441};
    for (int i = 0; i < 4; ++i) combs_[i].line.assign(static_cast<size_t>(kComb[i]), 0.0f);
    for (int i = 0; i < 2; ++i) passes_[i].line.assign(static_cast<size_t>(kPass[i]), 0.0f);
}

float Reverb::Process(float x) {
    float out = 0.0f;
    for (Comb& c : combs_) {
        const float y = c.line[c.pos];
        // The low-pass sits inside the feedback loop, so high frequencies lose more on each round
        // than low ones.
        c.store = y * (1.0f - damping_) + c.store * damping_;
        c.line[c.pos] = x + c.store * feedback_;
        if (++c.pos == c.line.size()) c.pos = 0;
        out += y;
    }
    out *= 0.25f;
    for (AllPass& a : passes_) {
        const float b = a.line[a.pos];
        // The line must take the incoming value before `out` is replaced by this stage's output.
        a.line[a.pos] = out + b * 0.5f;
        if (++a.pos == a.line.size()) a.pos = 0;
        out = b - out;
    }
    return out;
}

// Loads the state the last call left and stores it again at the end, so blocks of any length and
// single Process calls can follow one another on the same stream.
void Reverb::ProcessBlock(const float* in, float* wet, size_t n) {
    // All four combs in one loop with their state in locals: their damping filters are four independent
    // chains, which the processor then runs side by side. Same sums in the same order as Process.
    float* l0 = combs_[0].line.data();
    float* l1 = combs_[1].line.data();
    float* l2 = combs_[2].line.data();
    float* l3 = combs_[3].line.data();
    const size_t n0 = combs_[0].line.size(), n1 = combs_[1].line.size(), n2 = combs_[2].line.size(),
                 n3 = combs_[3].line.size();
    size_t p0 = combs_[0].pos, p1 = combs_[1].pos, p2 = combs_[2].pos, p3 = combs_[3].pos;
    float s0 = combs_[0].store, s1 = combs_[1].store, s2 = combs_[2].store, s3 = combs_[3].store;
    const float keep = damping_, take = 1.0f - damping_, fb = feedback_;
    for (size_t i = 0; i < n; ++i) {
        // Copied before wet[i] is written, which is what allows `wet` to be the same buffer as
        // `in`.
        const float x = in[i];
        const float y0 = l0[p0], y1 = l1[p1], y2 = l2[p2], y3 = l3[p3];
        s0 = y0 * take + s0 * keep;
        s1 = y1 * take + s1 * keep;
        s2 = y2 * take + s2 * keep;
        s3 = y3 * take + s3 * keep;
        l0[p0] = x + s0 * fb;
        l1[p1] = x + s1 * fb;
        l2[p2] = x + s2 * fb;
        l3[p3] = x + s3 * fb;
        if (++p0 == n0) p0 = 0;
        if (++p1 == n1) p1 = 0;
        if (++p2 == n2) p2 = 0;
        if (++p3 == n3) p3 = 0;
        // Float addition depends on its order, so regrouping this sum could change the last bits
        // and break the match with Process.
        wet[i] = (((0.0f + y0) + y1) + y2 + y3) * 0.25f;
    }
    combs_[0].pos = p0, combs_[1].pos = p1, combs_[2].pos = p2, combs_[3].pos = p3;
    combs_[0].store = s0, combs_[1].store = s1, combs_[2].store = s2, combs_[3].store = s3;
    // Each all-pass needs only its own input sequence, so running one over the whole buffer before
    // the next gives the same result as alternating per sample.
    for (AllPass& a : passes_) {
        float* line = a.line.data();
        const size_t len = a.line.size();
        size_t pos = a.pos;
        for (size_t i = 0; i < n; ++i) {
            const float b = line[pos];
            line[pos] = wet[i] + b * 0.5f;
            if (++pos == len) pos = 0;
            wet[i] = b - wet[i];
        }
        a.pos = pos;
    }
}

float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Sums in double so that small squares are not lost against a large running total in long buffers.
float Rms(const std::vector<float>& s) {
    if (s.empty()) return 0.0f;
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

void Normalise(std::vector<float>& s, float peak) {
    const float p = Peak(s);
    // Near-silent or empty input is left as it is; dividing by such a peak would blow noise up or
    // give infinities.
    if (p <= 1e-9f) return;
    const float k = peak / p;
    for (float& v : s) v *= k;
}

void FadeEdges(std::vector<float>& s, int fadeIn, int fadeOut) {
    const int n = static_cast<int>(s.size());
    fadeIn = std::clamp(fadeIn, 0, n);
    fadeOut = std::clamp(fadeOut, 0, n);
    for (int i = 0; i < fadeIn; ++i)
        s[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (int i = 0; i < fadeOut; ++i) {
        s[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
}

// Up to the threshold the sample passes unchanged; beyond it tanh squeezes the excess into the
// room left below 1, starting with slope 1 so there is no kink. With threshold 0.8, an input of
// 1.0 gives 0.8 + 0.2 * tanh(1), about 0.952. The clamp keeps `room` from reaching zero.
float SoftLimitSample(float v, float threshold) {
    const float t = std::clamp(threshold, 0.1f, 0.99f), room = 1.0f - t;
    const float a = std::fabs(v);
    if (a <= t) return v;
    const float over = (a - t) / room;
    return std::copysign(t + room * std::tanh(over), v);
}

void SoftLimit(std::vector<float>& s, float threshold) {
    for (float& v : s) v = SoftLimitSample(v, threshold);
}

// Shifts every sample, the edges included, so it belongs before FadeEdges if the ends are to stay
// at zero.
void RemoveDc(std::vector<float>& s) {
    if (s.empty()) return;
    double sum = 0.0;
    for (float v : s) sum += v;
    const float mean = static_cast<float>(sum / static_cast<double>(s.size()));
    for (float& v : s) v -= mean;
}

}  // namespace synth
