// Music streams: a track streamed from its start or from later on gives the whole render's samples, the
// opening comes at once, closing a stream midway lets its thread go, and tracks take turns to be measured.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "audio/music_stream.hpp"
#include "audio/synth/composer.hpp"
#include "audio/synth/music_tracks.hpp"
#include "audio/synth/score.hpp"
#include "audio/synth/score_render.hpp"

namespace {

constexpr int kTrack = 3;  // the quickest to render

const std::vector<float>& Whole() {
    static const std::vector<float> whole = synth::MakeMusicTrack(kTrack).samples;
    return whole;
}

MusicTrackSource& Prepared() {
    static MusicTrackSource* source = [] {
        auto* s = new MusicTrackSource(synth::Compose(synth::MusicTrackPlan(kTrack)));
        s->Prepare(2);
        return s;
    }();
    return *source;
}

// Reads n samples, waiting for the renderer as a sound device would; fewer only when the stream ends.
std::vector<float> ReadAll(engine::AudioStream& stream, size_t n) {
    std::vector<float> out(n);
    size_t got = 0;
    for (int idle = 0; got < n && !stream.ended() && idle < 20000;) {
        const size_t k = stream.read(out.data() + got, std::min<size_t>(n - got, 11025));
        got += k;
        if (k == 0) {
            ++idle;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    out.resize(got);
    return out;
}

float WorstDifference(const std::vector<float>& got, size_t from) {
    float worst = 0.0f;
    for (size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::fabs(got[i] - Whole()[from + i]));
    return worst;
}

TEST(MusicStreams, NothingOpensBeforeTheLevelsAreKnown) {
    MusicTrackSource source(synth::Compose(synth::MusicTrackPlan(kTrack)));
    EXPECT_FALSE(source.ready());
    EXPECT_EQ(source.open(0), nullptr);
    EXPECT_EQ(source.length(), Whole().size());
}

TEST(MusicStreams, AStreamFromTheStartIsTheWholeTrackAndItsOpeningIsThereAtOnce) {
    MusicTrackSource& source = Prepared();
    ASSERT_TRUE(source.ready());
    std::unique_ptr<engine::AudioStream> stream = source.open(0);
    ASSERT_NE(stream, nullptr);
    std::vector<float> opening(MusicTrackSource::kHeadSamples);
    ASSERT_EQ(stream->read(opening.data(), opening.size()), opening.size());
    // Asking for more than is left gives exactly the rest.
    std::vector<float> got = ReadAll(*stream, Whole().size());
    got.insert(got.begin(), opening.begin(), opening.end());
    ASSERT_EQ(got.size(), Whole().size());
    EXPECT_TRUE(stream->ended());
    float sample = 0.0f;
    EXPECT_EQ(stream->read(&sample, 1), 0u);
    EXPECT_LT(WorstDifference(got, 0), 0.5f / 32767.0f);
}

TEST(MusicStreams, ALateStartBeginsThereAndClosingMidwayLetsTheThreadGo) {
    MusicTrackSource& source = Prepared();
    for (size_t start : {size_t{1000}, size_t{2000000}}) {
        SCOPED_TRACE(start);
        std::unique_ptr<engine::AudioStream> stream = source.open(start);
        ASSERT_NE(stream, nullptr);
        const std::vector<float> got = ReadAll(*stream, 5 * 44100);
        ASSERT_EQ(got.size(), 5u * 44100u);
        EXPECT_LT(WorstDifference(got, start), 0.5f / 32767.0f);
        EXPECT_FALSE(stream->ended());
        stream.reset();  // would hang here if the renderer did not stop while its queue is full
    }
    std::unique_ptr<engine::AudioStream> past = source.open(source.length() + 5);
    ASSERT_NE(past, nullptr);
    EXPECT_TRUE(past->ended());
}

TEST(MusicTurns, TheTrackAfterOneStreamedComesNextAndOneAskedForComesFirst) {
    MusicTurns turns(5);
    std::vector<bool> ready(5, false);
    auto isReady = [&](int t) { return static_cast<bool>(ready[static_cast<size_t>(t)]); };
    turns.Done(4);
    EXPECT_EQ(turns.Next(isReady), 0);  // the rotation wraps
    turns.Done(1);
    turns.Ask(3);
    EXPECT_EQ(turns.Next(isReady), 3);
    EXPECT_EQ(turns.Next(isReady), 2);
    // Nothing is measured twice: a track already prepared is skipped.
    ready[2] = true;
    turns.Done(1);
    turns.Ask(2);
    turns.Done(2);
    EXPECT_EQ(turns.Next(isReady), 3);
    std::thread stopper([&turns] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        turns.Stop();
    });
    EXPECT_EQ(turns.Next(isReady), -1);  // waits until stopped
    stopper.join();
}

TEST(MusicTurns, AStreamTellsItsTurnsWhenItStopsRendering) {
    auto turns = std::make_shared<MusicTurns>(5);
    MusicTrackSource source(synth::Compose(synth::MusicTrackPlan(kTrack)), turns, kTrack);
    std::vector<bool> ready(5, false);
    auto isReady = [&](int t) { return static_cast<bool>(ready[static_cast<size_t>(t)]); };
    EXPECT_EQ(source.open(0), nullptr);
    EXPECT_EQ(turns->Next(isReady), kTrack);  // asked for before it was ready
    source.Prepare(1);
    ready[kTrack] = true;
    source.open(30 * 44100).reset();  // closed while it renders
    EXPECT_EQ(turns->Next(isReady), kTrack + 1);
}

}  // namespace

// Without a thread (the browser build) the same samples come in steps on the caller's own thread.
TEST(MusicWithoutThreads, MeasuringInStepsGivesTheLevelsAndOpeningOfOneMeasure) {
    const synth::Score score = synth::Compose(synth::MusicTrackPlan(kTrack));
    std::vector<float> head(MusicTrackSource::kHeadSamples);
    const synth::ScoreLevels whole = synth::MeasureScore(score, 1, &head);
    synth::ScoreMeasure measure(score, 1, MusicTrackSource::kHeadSamples);
    int steps = 0;
    while (!measure.Step(5000)) ++steps;
    EXPECT_GT(steps, 100);  // many small steps, not one call that did it all
    EXPECT_EQ(measure.Levels().body, whole.body);
    EXPECT_EQ(measure.Levels().peak, whole.peak);
    EXPECT_EQ(measure.TakeHead(), head);
}

TEST(MusicWithoutThreads, AStreamRenderedByItsReaderIsTheWholeTrackFromAnyStart) {
    MusicTrackSource source(synth::Compose(synth::MusicTrackPlan(kTrack)));
    while (!source.PrepareStep(44100)) {
    }
    ASSERT_TRUE(source.ready());
    const synth::Score score = synth::Compose(synth::MusicTrackPlan(kTrack));
    synth::ScoreLevels levels = synth::MeasureScore(score, 1);
    for (size_t start : {size_t{0}, size_t{1000}, size_t{2000000}}) {
        SCOPED_TRACE(start);
        auto head = std::make_shared<std::vector<float>>(MusicTrackSource::kHeadSamples);
        synth::MeasureScore(score, 1, head.get());
        MusicTrackStream stream(score, levels, head, start, nullptr, 0, false);
        std::vector<float> got;
        std::vector<float> block(3000);
        // A late start skips a few blocks a read and gives nothing meanwhile: a reader asks again.
        for (int reads = 0; got.size() < 5u * 44100u && reads < 10000; ++reads) {
            const size_t n = stream.read(block.data(), block.size());
            got.insert(got.end(), block.begin(), block.begin() + static_cast<long>(n));
        }
        ASSERT_GE(got.size(), 5u * 44100u);
        EXPECT_LT(WorstDifference(got, start), 0.5f / 32767.0f);
    }
}

TEST(MusicWithoutThreads, AStreamToldItsTurnsStopsRenderingAtTheEndOrWhenClosed) {
    auto turns = std::make_shared<MusicTurns>(5);
    const synth::Score score = synth::Compose(synth::MusicTrackPlan(kTrack));
    const synth::ScoreLevels levels = synth::MeasureScore(score, 1);
    std::vector<bool> ready(5, false);
    auto isReady = [&](int t) { return static_cast<bool>(ready[static_cast<size_t>(t)]); };
    {
        MusicTrackStream stream(score, levels, nullptr, 0, turns, kTrack, false);
        EXPECT_EQ(turns->TryNext(isReady), -1);  // still rendering: nothing is due
    }
    EXPECT_EQ(turns->TryNext(isReady), kTrack + 1);
    MusicTrackStream nearEnd(score, levels, nullptr, Whole().size() - 100, turns, kTrack, false);
    std::vector<float> block(4096);
    for (int reads = 0; !nearEnd.ended() && reads < 5000; ++reads) nearEnd.read(block.data(), block.size());
    EXPECT_TRUE(nearEnd.ended());
    EXPECT_EQ(turns->TryNext(isReady), kTrack + 1);
}
