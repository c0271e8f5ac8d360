// Benchmarks of start-up content generation: the sprite atlas with both backdrops, the effect clips, and one
// music track (each track is made on a background thread at start-up).
#include <benchmark/benchmark.h>

#include "audio/synth/effect_clips.hpp"
#include "audio/synth/music_tracks.hpp"
#include "audio/synth/voice_lines.hpp"
#include "visuals/art/art_book.hpp"

namespace {

// Everything the game draws, as at start-up: every core the machine offers (up to eight).
void BM_ArtAtlasAndBackdrops(benchmark::State& state) {
    for (auto _ : state) {
        art::ArtBook book = art::GenerateArt();
        benchmark::DoNotOptimize(book.atlas.rgba.data());
    }
}
BENCHMARK(BM_ArtAtlasAndBackdrops)->Unit(benchmark::kMillisecond);

// The same on one thread: the cost on the smallest machine we expect.
void BM_ArtOneThread(benchmark::State& state) {
    art::ArtOptions o;
    o.threads = 1;
    for (auto _ : state) {
        art::ArtBook book = art::GenerateArt(o);
        benchmark::DoNotOptimize(book.atlas.rgba.data());
    }
}
BENCHMARK(BM_ArtOneThread)->Unit(benchmark::kMillisecond);

// A high-density window asks for twice the pixels per unit.
void BM_ArtAtlasDoubleDensity(benchmark::State& state) {
    art::ArtOptions o;
    o.pixelsPerUnit = 200.0f;
    o.backdrops = false;
    for (auto _ : state) {
        art::ArtBook book = art::GenerateArt(o);
        benchmark::DoNotOptimize(book.atlas.rgba.data());
    }
}
BENCHMARK(BM_ArtAtlasDoubleDensity)->Unit(benchmark::kMillisecond);

void BM_EffectClips(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<synth::ClipData> clips = synth::MakeEffectClips();
        for (const synth::VoiceLine& line : synth::VoiceLines())
            clips.push_back(synth::MakeVoiceFallback(line.clipName));
        benchmark::DoNotOptimize(clips.data());
    }
}
BENCHMARK(BM_EffectClips)->Unit(benchmark::kMillisecond);

void BM_MusicTrack(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        synth::ClipData clip = synth::MakeMusicTrack(index);
        benchmark::DoNotOptimize(clip.samples.data());
    }
    state.SetLabel(std::string(synth::MusicTrackNames()[static_cast<size_t>(index)]));
}
BENCHMARK(BM_MusicTrack)->DenseRange(0, synth::kMusicTracks - 1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
