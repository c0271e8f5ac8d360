// Tests of the synth's building blocks: pitch, filters, envelopes and the level tools that guard against
// clipping.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/synth/dsp.hpp"

namespace {

using synth::kSampleRate;

// These tests feed generated tones, noise, single impulses and hand-written samples through the
// synth's parts and measure what comes out. Tone makes the test signal from a fresh oscillator, so
// equal arguments give equal samples, and Crossings, Peak and Rms reduce a signal to one number.
// Filters are judged against the same tone unfiltered, while envelopes and level tools are checked
// against values worked out by hand. The tests share no state.
std::vector<float> Tone(float hz, float seconds, synth::Wave wave = synth::Wave::kSine) {
    synth::Oscillator osc(wave);
    std::vector<float> s(static_cast<size_t>(seconds * kSampleRate));
    for (float& v : s) v = osc.Next(hz);
    return s;
}

// Counts sign changes between neighbours, two per cycle for a plain wave. Zero counts as not
// negative, so a start at 0 that rises adds nothing. Fewer than two samples give 0.
int Crossings(const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return n;
}

TEST(Oscillator, EveryWavePlaysItsFrequency) {
    for (synth::Wave w :
         {synth::Wave::kSine, synth::Wave::kSquare, synth::Wave::kSaw, synth::Wave::kTriangle}) {
        const auto s = Tone(440.0f, 1.0f, w);
        // One second at 440 Hz is 440 cycles of two crossings, so 880. The slack of 4 covers the
        // ends of the clip and rounding of the phase.
        EXPECT_NEAR(Crossings(s), 880, 4) << static_cast<int>(w);
        EXPECT_LE(synth::Peak(s), 1.2f);
    }
    EXPECT_NEAR(synth::MidiToHz(69.0f), 440.0f, 1e-3f);
    EXPECT_NEAR(synth::MidiToHz(81.0f), 880.0f, 1e-2f);
    // The gain is 10^(dB / 20), and -6.0206 / 20 is -0.30103, the base-10 logarithm of 0.5.
    EXPECT_NEAR(synth::DbToGain(-6.0206f), 0.5f, 1e-4f);
}

TEST(Oscillator, TableSineMatchesTheLibrary) {
    for (int i = -2000; i <= 2000; ++i) {
        // Runs from -14.62 to 14.62 cycles, so negative input and wrapping over many whole cycles
        // are covered too.
        const float x = static_cast<float>(i) * 0.00731f;
        ASSERT_NEAR(synth::SinCycle(x), std::sin(2.0 * 3.14159265358979 * x), 2e-5) << x;
    }
}

TEST(Filters, PassTheirBandAndCutTheRest) {
    struct Case {
        synth::Biquad::Type type;
        float cutoff;
        float passHz, stopHz;
    };
    const Case cases[] = {{synth::Biquad::Type::kLowPass, 1000.0f, 200.0f, 8000.0f},
                          {synth::Biquad::Type::kHighPass, 1000.0f, 8000.0f, 100.0f},
                          {synth::Biquad::Type::kBandPass, 2000.0f, 2000.0f, 80.0f}};
    for (const Case& c : cases) {
        auto through = [&c](float hz) {
            synth::Biquad f;
            f.Set(c.type, c.cutoff, 0.707f);
            std::vector<float> s = Tone(hz, 0.5f);
            for (float& v : s) v = f.Process(v);
            // Skips the first 4000 samples, where the filter is still settling. The half-second
            // tone has to be longer than that, or the range would be invalid.
            return synth::Rms(std::vector<float>(s.begin() + 4000, s.end()));
        };
        EXPECT_GT(through(c.passHz), 0.5f * synth::Rms(Tone(c.passHz, 0.5f)));
        EXPECT_LT(through(c.stopHz), 0.1f * synth::Rms(Tone(c.stopHz, 0.5f)));
    }
    synth::OnePole lp;
    lp.SetCutoff(100.0f);
    std::vector<float> hi = Tone(10000.0f, 0.2f);
    for (float& v : hi) v = lp.Low(v);
    // A one-pole filter at 100 Hz passes roughly 100 / 10000 of a 10 kHz tone, so an RMS of 0.707
    // falls to about 0.007.
    EXPECT_LT(synth::Rms(hi), 0.02f);
}

TEST(Envelope, RisesDecaysHoldsAndReleases) {
    const synth::Adsr env{0.1f, 0.2f, 0.5f, 0.4f};
    EXPECT_FLOAT_EQ(env.Level(-0.1f, 1.0f), 0.0f);
    EXPECT_NEAR(env.Level(0.05f, 1.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(env.Level(0.1f, 1.0f), 1.0f, 1e-5f);
    // Halfway through the 0.2 s decay from 1 to 0.5, hence 0.75. Likewise 1.2 below is 0.2 s into
    // the 0.4 s release, which halves 0.5 to 0.25.
    EXPECT_NEAR(env.Level(0.2f, 1.0f), 0.75f, 1e-5f);
    EXPECT_NEAR(env.Level(0.8f, 1.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(env.Level(1.2f, 1.0f), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(env.Level(1.5f, 1.0f), 0.0f);
    // Released during the attack: falls from where it had got to, never jumps up.
    EXPECT_NEAR(env.Level(0.05f, 0.05f), 0.5f, 1e-5f);
    EXPECT_LT(env.Level(0.1f, 0.05f), 0.5f);
    EXPECT_FLOAT_EQ(env.Length(1.0f), 1.4f);
}

TEST(Levels, SoftLimitRoundsPeaksOffWithoutClippingAndLeavesQuietSamples) {
    std::vector<float> s = {0.1f, -0.5f, 0.7f, 1.5f, -40.0f, 1e9f};
    synth::SoftLimit(s, 0.6f);
    EXPECT_FLOAT_EQ(s[0], 0.1f);
    EXPECT_FLOAT_EQ(s[1], -0.5f);
    EXPECT_GT(s[2], 0.6f);
    EXPECT_LT(s[2], 0.7f);
    for (float v : s) EXPECT_LE(std::fabs(v), 1.0f);
    EXPECT_LT(s[4], -0.99f);
    EXPECT_LT(s[3], s[5]);  // still monotonic
}

TEST(Levels, NormaliseFadeAndDcAreSafeOnEdgeCases) {
    std::vector<float> silent(100, 0.0f);
    synth::Normalise(silent, 0.7f);
    for (float v : silent) EXPECT_EQ(v, 0.0f);  // no division by a zero peak

    std::vector<float> s(1000, 0.5f);
    synth::FadeEdges(s, 100, 200);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    EXPECT_FLOAT_EQ(s[500], 0.5f);
    // Sample 50 is halfway up the 100-sample fade-in, so 0.5 becomes 0.25. Sample 500 lies between
    // the two fades and keeps its value.
    EXPECT_NEAR(s[50], 0.25f, 1e-6f);

    std::vector<float> tiny = {1.0f, 1.0f};
    synth::FadeEdges(tiny, 10, 10);  // fades longer than the clip are cut to it
    EXPECT_EQ(tiny.front(), 0.0f);
    std::vector<float> empty;
    synth::FadeEdges(empty, 10, 10);
    synth::RemoveDc(empty);
    EXPECT_EQ(synth::Peak(empty), 0.0f);
    EXPECT_EQ(synth::Rms(empty), 0.0f);

    std::vector<float> offset = {1.0f, 2.0f, 3.0f};
    synth::RemoveDc(offset);
    // The mean of 2 is taken off, leaving -1, 0 and 1. The peak is then 1, which Normalise scales
    // to 0.5.
    EXPECT_FLOAT_EQ(offset[1], 0.0f);
    synth::Normalise(offset, 0.5f);
    EXPECT_FLOAT_EQ(synth::Peak(offset), 0.5f);
}

TEST(Noise, IsRepeatableAndCentred) {
    synth::Noise a(42), b(42), zero(0);
    double sum = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const float v = a.Next();
        ASSERT_EQ(v, b.Next());
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 20000.0, 0.0, 0.02);
    EXPECT_NE(zero.Next(), 0.0f);  // a zero seed must not lock the generator at zero
}

TEST(Effects, ReverbTailOutlastsItsInputAndDelayEchoes) {
    synth::Reverb reverb(0.8f, 0.3f);
    float late = 0.0f;
    for (int i = 0; i < kSampleRate; ++i) {
        const float out = reverb.Process(i == 0 ? 1.0f : 0.0f);
        ASSERT_TRUE(std::isfinite(out));
        // The input is one impulse followed by silence, so whatever is heard after a quarter of a
        // second is tail.
        if (i > kSampleRate / 4) late = std::max(late, std::fabs(out));
    }
    EXPECT_GT(late, 1e-4f);
    EXPECT_LT(late, 1.0f);

    // The block form is the per-sample form, sample for sample.
    synth::Reverb a(0.6f, 0.5f), b(0.6f, 0.5f);
    synth::Noise noise(3);
    std::vector<float> in(5000), block(5000);
    for (float& v : in) v = noise.Next();
    a.ProcessBlock(in.data(), block.data(), 2000);
    // Split unevenly in two calls so that the reverb's state has to carry over from one block to
    // the next.
    a.ProcessBlock(in.data() + 2000, block.data() + 2000, 3000);
    for (size_t i = 0; i < in.size(); ++i) ASSERT_EQ(block[i], b.Process(in[i])) << i;

    synth::Delay delay(0.01f, 0.0f, 0.5f);
    const int d = synth::SamplesOf(0.01);
    float echo = 0.0f;
    // Each pass overwrites echo, so after the loop it holds the output at sample d, exactly one
    // delay after the impulse.
    for (int i = 0; i <= d; ++i) echo = delay.Process(i == 0 ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(echo, 0.5f);
}

}  // namespace
