// Benchmarks of streamed music: measuring a track's levels before it plays, and rendering it block by block
// as the music thread does while it plays. The label gives the rendering's share of one core in real time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "audio/synth/composer.hpp"
#include "audio/synth/music_tracks.hpp"
#include "audio/synth/score.hpp"
#include "audio/synth/score_render.hpp"
#include "audio/synth/score_stream.hpp"

namespace {

// What stands between the start and the first track's first note: its levels, on `threads` threads.
void BM_MusicMeasure(benchmark::State& state) {
    const synth::Score score = synth::Compose(synth::MusicTrackPlan(static_cast<int>(state.range(0))));
    std::vector<float> head(22050);
    for (auto _ : state) {
        synth::ScoreLevels levels = synth::MeasureScore(score, static_cast<int>(state.range(1)), &head);
        benchmark::DoNotOptimize(levels);
    }
}
BENCHMARK(BM_MusicMeasure)->ArgsProduct({{0, 1}, {1, 2}})->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole track streamed in the music thread's blocks on one thread.
void BM_MusicStream(benchmark::State& state) {
    const int track = static_cast<int>(state.range(0));
    const synth::Score score = synth::Compose(synth::MusicTrackPlan(track));
    const synth::ScoreLevels levels = synth::MeasureScore(score, 1);
    std::vector<float> block(4096);
    for (auto _ : state) {
        synth::ScoreStream stream(score, levels);
        while (stream.Render(block.data(), block.size()) > 0) benchmark::DoNotOptimize(block.data());
    }
    state.SetLabel(std::string(synth::MusicTrackNames()[static_cast<size_t>(track)]) + ", " +
                   std::to_string(score.seconds).substr(0, 5) + " s of music");
}
BENCHMARK(BM_MusicStream)->DenseRange(0, synth::kMusicTracks - 1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
