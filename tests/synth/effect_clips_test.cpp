// Tests of the synthesised effects: every clip exists, is short, clean at its edges, levelled, repeatable,
// and sounds like its family (a thud is low, a tink is bright, growing rises, shrinking falls).
#include <gtest/gtest.h>

#include <cmath>

#include "audio/synth/dsp.hpp"
#include "audio/synth/effect_clips.hpp"

namespace {

// Zero crossings per second: a rough, robust measure of how high a sound is.
double CrossingRate(const std::vector<float>& s, size_t from, size_t to) {
    // Counts sign flips between neighbours in [from, to), with zero taken as positive, so silence
    // scores 0. A pure tone flips twice a cycle: 440 Hz gives about 880.
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    // Dividing by the window's length makes windows of different sizes comparable. The caller must
    // pass to greater than from, or the unsigned difference is zero or wraps.
    return static_cast<double>(n) * synth::kSampleRate / static_cast<double>(to - from);
}

// Synthesises the full set once for the suite and shares it between the tests, which must
// therefore only read it. A test that needs a fresh render makes its own.
class EffectClipsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { clips_ = new std::vector<synth::ClipData>(synth::MakeEffectClips()); }
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
    }
    // Looks a clip up by name. A miss records a failure without stopping the test, and the static
    // empty clip keeps the returned reference valid after the call.
    static const synth::ClipData& Clip(std::string_view name) {
        for (const auto& c : *clips_) {
            if (c.name == name) return c;
        }
        static const synth::ClipData none;
        ADD_FAILURE() << "no clip " << name;
        return none;
    }
    static std::vector<synth::ClipData>* clips_;
};

std::vector<synth::ClipData>* EffectClipsTest::clips_ = nullptr;

TEST_F(EffectClipsTest, EveryClipOfTheSoundManagerExistsInOrder) {
    const std::vector<std::string_view> expected = {"audioClipBallHitBrickColoured",
                                                    "audioClipBallHitBrickStone",
                                                    "audioClipBallHitBrickIce",
                                                    "audioClipBallHitBrickGold",
                                                    "audioClipBallHitBrickOneway",
                                                    "audioClipBallHitBrickSolid",
                                                    "audioClipBallHitBrickInvisible",
                                                    "audioClipBallHitBrickSpeedup",
                                                    "audioClipBallHitBrickRainbow",
                                                    "audioClipBallHitBrickTimer",
                                                    "audioClipBallHitBat",
                                                    "audioClipBallHitBackground",
                                                    "audioClipBatBig",
                                                    "audioClipBatSmall",
                                                    "audioClipBulletHitBackground",
                                                    "audioClipBulletFire",
                                                    "audioClipCountTick",
                                                    "audioClipStarChime"};
    EXPECT_EQ(synth::EffectClipNames(), expected);
    // Fatal on a mismatch, because the loop below indexes clips_ by the length of expected.
    ASSERT_EQ(clips_->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ((*clips_)[i].name, expected[i]);
}

TEST_F(EffectClipsTest, TheCountUpsTickSitsWellUnderEverySoundOfPlay) {
    EXPECT_LT(synth::EffectPeak("audioClipCountTick"), synth::kEffectPeak * 0.5f);
    EXPECT_EQ(synth::EffectPeak("audioClipStarChime"), synth::kEffectPeak);
}

TEST_F(EffectClipsTest, ClipsAreShortCleanAndLevelled) {
    for (const synth::ClipData& c : *clips_) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.sampleRate, 44100);
        EXPECT_GE(c.Seconds(), 0.05);
        // A star's chime rings on a little; every sound of play is short.
        EXPECT_LE(c.Seconds(), (c.name == "audioClipStarChime" ? 1.0 : 0.4) + 1e-9);
        // Fatal, since front() and back() further down are undefined on an empty vector. The
        // finite check precedes the level checks because a NaN would make their figures
        // meaningless.
        ASSERT_FALSE(c.samples.empty());
        for (float v : c.samples) ASSERT_TRUE(std::isfinite(v));
        EXPECT_LE(synth::Peak(c.samples), 1.0f);
        const float peak = synth::EffectPeak(c.name);
        EXPECT_NEAR(synth::Peak(c.samples), peak, 1e-4f);                     // -3 dBFS, the tick well under
        // The floor scales with the clip's own peak: 0.03 at the full kEffectPeak, 0.015 for a
        // clip levelled at half of it.
        EXPECT_GT(synth::Rms(c.samples), 0.03f * peak / synth::kEffectPeak);  // a sound, not a click
        // No click at either end: both edges start and finish at silence.
        EXPECT_LT(std::fabs(c.samples.front()), 1e-3f);
        EXPECT_LT(std::fabs(c.samples.back()), 1e-3f);
        // The last 40 samples are about 0.9 ms at 44100 Hz. The unsigned subtraction needs a clip
        // at least that long; the 0.05 s minimum above amounts to 2205 samples.
        const size_t tail = c.samples.size() - 40;
        for (size_t i = tail; i < c.samples.size(); ++i) ASSERT_LT(std::fabs(c.samples[i]), 0.05f);
    }
}

TEST_F(EffectClipsTest, GenerationIsRepeatable) {
    // A second run is compared float for float with the shared set, so any random state carried
    // over from the first run would show up here.
    const std::vector<synth::ClipData> again = synth::MakeEffectClips();
    ASSERT_EQ(again.size(), clips_->size());
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].samples, (*clips_)[i].samples) << again[i].name;
    // Made alone, a clip must match its twin from the full set, so its samples cannot depend on
    // the clips rendered before it.
    EXPECT_EQ(synth::MakeEffectClip("audioClipBulletFire").samples, Clip("audioClipBulletFire").samples);
}

TEST_F(EffectClipsTest, EachClipSoundsDifferent) {
    for (size_t i = 0; i < clips_->size(); ++i) {
        // Starting j at i + 1 visits each pair once and never sets a clip against itself: 18 clips
        // give 153 comparisons.
        for (size_t j = i + 1; j < clips_->size(); ++j) EXPECT_NE((*clips_)[i].samples, (*clips_)[j].samples);
    }
}

TEST_F(EffectClipsTest, FamiliesHaveTheirCharacter) {
    auto rate = [](const synth::ClipData& c) { return CrossingRate(c.samples, 0, c.samples.size() / 2); };
    // Stone thuds; glass, ice and coins ring high.
    const double stone = rate(Clip("audioClipBallHitBrickStone"));
    EXPECT_LT(stone * 3.0, rate(Clip("audioClipBallHitBrickColoured")));
    EXPECT_LT(stone * 3.0, rate(Clip("audioClipBallHitBrickIce")));
    EXPECT_LT(stone * 3.0, rate(Clip("audioClipBallHitBrickGold")));

    // Growing rises, shrinking falls, the speed-up zips upwards.
    for (std::string_view name : {"audioClipBatBig", "audioClipBallHitBrickSpeedup"}) {
        const auto& s = Clip(name).samples;
        // Compares the first quarter with the third; the last quarter, where the clip dies away to
        // silence, is left out.
        EXPECT_LT(CrossingRate(s, 0, s.size() / 4), CrossingRate(s, s.size() / 2, s.size() * 3 / 4)) << name;
    }
    const auto& small = Clip("audioClipBatSmall").samples;
    EXPECT_GT(CrossingRate(small, 0, small.size() / 4),
              CrossingRate(small, small.size() / 2, small.size() * 3 / 4));

    // The timer ticks twice: two separate bursts with a quiet gap between.
    const auto& tick = Clip("audioClipBallHitBrickTimer").samples;
    // Sums the squared samples over a span given in seconds. This is a total, not a mean: the gap
    // lasts 0.06 s against 0.03 s for a burst, so the factor of 20 below asks for 40 times the
    // average power. The clip must last at least 0.19 s for these spans to lie inside it.
    auto energy = [&tick](double from, double to) {
        double e = 0.0;
        for (size_t i = static_cast<size_t>(from * 44100); i < static_cast<size_t>(to * 44100); ++i)
            e += tick[i] * tick[i];
        return e;
    };
    EXPECT_GT(energy(0.0, 0.03), 20.0 * energy(0.09, 0.15));
    EXPECT_GT(energy(0.16, 0.19), 20.0 * energy(0.09, 0.15));
}

TEST(EffectClip, UnknownNameGivesAnEmptyClip) {
    const synth::ClipData c = synth::MakeEffectClip("audioClipNothing");
    EXPECT_EQ(c.name, "audioClipNothing");
    EXPECT_TRUE(c.samples.empty());
    EXPECT_EQ(c.Seconds(), 0.0);
}

}  // namespace
