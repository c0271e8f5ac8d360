// Tests of the music: five named tracks of at least a minute, clean and unclipped, with the intro-A-B-A-outro
// shape the composer promises, rendered the same way every time.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/synth/composer.hpp"
#include "audio/synth/dsp.hpp"
#include "audio/synth/music_tracks.hpp"
#include "audio/synth/score.hpp"
#include "audio/synth/score_render.hpp"
#include "audio/synth/score_stream.hpp"

namespace {

const synth::ScorePart* PartOf(const synth::Score& s, std::string_view role) {
    for (const auto& p : s.parts) {
        if (p.role == role) return &p;
    }
    return nullptr;
}

TEST(MusicTracks, NamesFollowTheRotation) {
    const std::vector<std::string_view> expected = {"audioClipSpaceEpic",
                                                    "audioClipAbsolutionCinematicTrailer", "audioClipEarth",
                                                    "audioClipChosen", "audioClipEpicCinematicTrailer"};
    EXPECT_EQ(synth::MusicTrackNames(), expected);
    for (int i = 0; i < synth::kMusicTracks; ++i)
        EXPECT_EQ(synth::MusicTrackPlan(i).name, expected[static_cast<size_t>(i)]);
    EXPECT_TRUE(synth::MakeMusicTrack(5).samples.empty());
    EXPECT_TRUE(synth::MakeMusicTrack(-1).samples.empty());
}

TEST(MusicTracks, EveryTrackIsLongCleanAndNeverClips) {
    for (int i = 0; i < synth::kMusicTracks; ++i) {
        const synth::ClipData clip = synth::MakeMusicTrack(i);
        SCOPED_TRACE(clip.name);
        EXPECT_EQ(clip.name, synth::MusicTrackNames()[static_cast<size_t>(i)]);
        EXPECT_GE(clip.Seconds(), 60.0);
        EXPECT_LE(clip.Seconds(), 180.0);
        float peak = 0.0f;
        for (float v : clip.samples) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_LE(peak, synth::kMusicPeak + 1e-6f);
        EXPECT_GT(peak, 0.5f);
        EXPECT_LT(std::fabs(clip.samples.front()), 1e-3f);
        EXPECT_LT(std::fabs(clip.samples.back()), 1e-3f);
        // No dropouts: every ten seconds of the body carries sound.
        const size_t window = static_cast<size_t>(10 * clip.sampleRate);
        for (size_t at = 0; at + window < clip.samples.size() - 3 * static_cast<size_t>(clip.sampleRate);
             at += window) {
            const std::vector<float> part(clip.samples.begin() + static_cast<long>(at),
                                          clip.samples.begin() + static_cast<long>(at + window));
            EXPECT_GT(synth::Rms(part), 0.03f) << "quiet at " << at / clip.sampleRate << " s";
        }
    }
}

TEST(MusicTracks, RenderingIsRepeatableWhateverTheThreadCount) {
    const synth::Score score = synth::Compose(synth::MusicTrackPlan(2));
    const synth::ClipData one = synth::RenderScore(score, 1);
    EXPECT_EQ(synth::RenderScore(score, 3).samples, one.samples);
    EXPECT_EQ(synth::MakeMusicTrack(2).samples, one.samples);
}

// The plain way to mix: every part into its own buffer, three whole-length buses, effects afterwards.
// The streamed renderer must sound the same to within float rounding.
std::vector<float> MixWhole(const synth::Score& score) {
    const size_t n = static_cast<size_t>(synth::SamplesOf(score.seconds));
    std::vector<float> dry(n, 0.0f), rev(n, 0.0f), del(n, 0.0f);
    uint32_t seed = 1;
    for (const synth::ScorePart& p : score.parts) {
        std::vector<float> part(n, 0.0f);
        for (const synth::NoteEvent& note : p.notes)
            synth::RenderNote(p.instrument, note, 1.0f, part, seed++);
        for (size_t i = 0; i < n; ++i) {
            const float x = part[i] * p.gain;
            dry[i] += x;
            rev[i] += x * p.reverbSend;
            del[i] += x * p.delaySend;
        }
    }
    synth::Reverb reverb(score.reverbSize, 0.45f);
    synth::Delay echo(static_cast<float>(score.echoSeconds), 0.35f, 1.0f);
    synth::OnePole dc;
    dc.SetCutoff(20.0f);
    for (size_t i = 0; i < n; ++i) {
        const float echoed = echo.Process(del[i]) - del[i];
        const float wet = reverb.Process(rev[i] + echoed * 0.3f);
        dry[i] = dc.High(dry[i] + 0.9f * wet + echoed * 0.6f);
    }
    const float k = 0.18f / synth::Rms(dry);
    for (float& v : dry) v *= k;
    synth::SoftLimit(dry, 0.6f);
    synth::Normalise(dry, synth::kMusicPeak);
    synth::FadeEdges(dry, synth::SamplesOf(0.01), synth::SamplesOf(1.5));
    return dry;
}

TEST(MusicTracks, StreamedMixMatchesAWholeBufferMix) {
    // Parts out of time order, one long pad under everything, echo and reverb tails past the last note, and
    // a crash cut off by the end of the piece.
    synth::Score score;
    score.seconds = 4.0;
    score.parts.push_back(
        {"lead", synth::Instrument::kLead, 0.3f, 0.2f, 0.4f, {{2.0, 0.3, 72}, {0.1, 0.2, 67}}});
    score.parts.push_back({"pad", synth::Instrument::kPad, 0.2f, 0.6f, 0.0f, {{0.0, 3.0, 55}}});
    score.parts.push_back(
        {"drums", synth::Instrument::kCrash, 0.4f, 0.3f, 0.2f, {{0.5, 0.0, 49}, {3.5, 0.0, 49, 0.7f}}});
    score.parts.push_back(
        {"bass", synth::Instrument::kBass, 0.5f, 0.0f, 0.0f, {{0.25, 0.5, 40}, {1.0, 1.0, 43}}});
    const std::vector<float> want = MixWhole(score);
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        const synth::ClipData got = synth::RenderScore(score, threads);
        ASSERT_EQ(got.samples.size(), want.size());
        float worst = 0.0f;
        for (size_t i = 0; i < want.size(); ++i) worst = std::max(worst, std::fabs(got.samples[i] - want[i]));
        EXPECT_LT(worst, 0.5f / 32767.0f);
    }
}

// What a track sounds like streamed: blocks of uneven sizes, a skip, and the levels and opening measured
// ahead must give RenderScore's piece sample for sample.
TEST(MusicTracks, BlockByBlockRenderingConcatenatesToTheWholeTrack) {
    for (int track : {1, 3}) {
        SCOPED_TRACE(track);
        const synth::Score score = synth::Compose(synth::MusicTrackPlan(track));
        const std::vector<float> whole = synth::RenderScore(score, 2).samples;
        std::vector<float> head(30000);
        const synth::ScoreLevels levels = synth::MeasureScore(score, 3, &head);
        ASSERT_EQ(head.size(), 30000u);
        EXPECT_TRUE(std::equal(head.begin(), head.end(), whole.begin()));

        synth::ScoreStream stream(score, levels);
        ASSERT_EQ(stream.Length(), whole.size());
        std::vector<float> got(whole.size(), 7.0f);
        const size_t skipped = 100000;
        EXPECT_EQ(stream.Skip(skipped), skipped);
        const size_t sizes[] = {1, 11025, 4096, 777, 65536};
        size_t at = skipped;
        for (size_t k = 0; at < whole.size(); ++k) {
            const size_t want = std::min(sizes[k % 5], whole.size() - at);
            ASSERT_EQ(stream.Render(got.data() + at, sizes[k % 5]), want);
            at += want;
        }
        EXPECT_EQ(stream.Render(got.data(), 10), 0u);  // nothing past the end
        float worst = 0.0f;
        for (size_t i = skipped; i < whole.size(); ++i) worst = std::max(worst, std::fabs(got[i] - whole[i]));
        EXPECT_LT(worst, 0.5f / 32767.0f);
        EXPECT_EQ(got.back(), whole.back());  // the fade ends at exact zero here too
    }
}

// A piece shorter than its fades, and one with no notes: the stream levels them as the whole render does.
TEST(MusicTracks, StreamsOfTinyAndSilentScoresMatchTheWholeRender) {
    synth::Score tiny;
    tiny.seconds = 0.005;
    tiny.parts.push_back({"lead", synth::Instrument::kLead, 0.3f, 0.2f, 0.4f, {{0.0, 0.004, 72}}});
    synth::Score silent;
    silent.seconds = 0.5;
    for (const synth::Score* score : {&tiny, &silent}) {
        const std::vector<float> whole = synth::RenderScore(*score, 1).samples;
        synth::ScoreStream stream(*score, synth::MeasureScore(*score, 1));
        std::vector<float> got(whole.size() + 5, 7.0f);
        ASSERT_EQ(stream.Render(got.data(), got.size()), whole.size());
        got.resize(whole.size());
        EXPECT_EQ(got, whole);
    }
}

TEST(Composer, TracksHaveIntroThemeContrastReprise) {
    for (int i = 0; i < synth::kMusicTracks; ++i) {
        const synth::SongPlan plan = synth::MusicTrackPlan(i);
        SCOPED_TRACE(plan.name);
        ASSERT_EQ(plan.sections.size(), 5u);
        const synth::Score score = synth::Compose(plan);
        const synth::ScorePart* lead = PartOf(score, "lead");
        ASSERT_NE(lead, nullptr);
        EXPECT_EQ(lead->instrument, plan.lead);

        const double bar = synth::BarSeconds(plan.bpm);
        auto barOf = [&](int section) {
            int b = 0;
            for (int s = 0; s < section; ++s) b += plan.sections[static_cast<size_t>(s)].bars;
            return b;
        };
        auto tuneIn = [&](int section) {
            const double from = barOf(section) * bar,
                         to = (barOf(section) + plan.sections[static_cast<size_t>(section)].bars) * bar;
            // Notes as (sixteenth within the section, pitch), so rounding of absolute times cannot matter.
            std::vector<std::pair<long, float>> notes;
            for (const auto& n : lead->notes) {
                if (n.start >= from - 1e-6 && n.start < to - 1e-6)
                    notes.push_back({std::lround((n.start - from) / (bar / 16)), n.pitch});
            }
            return notes;
        };
        const auto a1 = tuneIn(1), b = tuneIn(2), a2 = tuneIn(3);
        EXPECT_GE(a1.size(), 8u);
        EXPECT_EQ(a1, a2);  // the theme comes back note for note
        EXPECT_NE(a1, b);   // the middle section is a different tune
        // The length covers every bar plus a tail for the last chord to ring out.
        EXPECT_NEAR(score.seconds, barOf(5) * bar + 3.0, 1e-9);
        for (const auto& p : score.parts) {
            for (const auto& n : p.notes) {
                ASSERT_GE(n.start, 0.0);
                ASSERT_LT(n.start, score.seconds);
            }
        }
    }
}

TEST(Composer, MelodyStaysInTheKey) {
    const synth::SongPlan plan = synth::MusicTrackPlan(0);
    const synth::Score score = synth::Compose(plan);
    const synth::ScorePart* lead = PartOf(score, "lead");
    ASSERT_NE(lead, nullptr);
    for (const auto& n : lead->notes) {
        const int rel = ((static_cast<int>(n.pitch) - plan.root) % 12 + 12) % 12;
        EXPECT_NE(std::find(plan.scale.begin(), plan.scale.end(), rel), plan.scale.end()) << n.pitch;
        EXPECT_GE(n.pitch, 55.0f);
        EXPECT_LE(n.pitch, 96.0f);
    }
}

TEST(Composer, EmptyPlansGiveSilenceNotACrash) {
    synth::SongPlan plan;
    EXPECT_TRUE(synth::Compose(plan).parts.empty());
    plan.sections.push_back({.bars = 2, .chords = {}, .tune = 0, .bass = true, .arp = true, .drums = 2});
    const synth::Score s = synth::Compose(plan);  // no chords: the tonic is used
    EXPECT_FALSE(s.parts.empty());
    EXPECT_TRUE(synth::RenderScore(synth::Score{}).samples.empty());
}

}  // namespace
