// Score rendering: one dry bus and two send buses; the limiter works on the sum so loud passages bend instead
// of clip.
#include "audio/synth/score_render.hpp"

#include <algorithm>
#include <cmath>
#include <thread>

#include "audio/synth/dsp.hpp"
#include "audio/synth/score_mixer.hpp"
#include "audio/synth/score_stream.hpp"

namespace synth {

namespace {

constexpr float kBodyRms = 0.18f;

int MixThreads(const Score& score, int threads) {
    size_t notes = 0;
    for (const ScorePart& p : score.parts) notes += p.notes.size();
    const int want = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(want, 1, std::min(6, static_cast<int>(std::max<size_t>(notes, 1))));
}

}  // namespace

ClipData RenderScore(const Score& score, int threads) {
    ScoreMixer mixer(score, MixThreads(score, threads));
    ClipData clip{score.name, kSampleRate, std::vector<float>(mixer.Length(), 0.0f)};
    mixer.Mix(clip.samples.data(), clip.samples.size());
    // Bring the body to a common loudness, round off what sticks out, then set the peak.
    const float rms = Rms(clip.samples);
    if (rms > 1e-6f) {
        const float k = kBodyRms / rms;
        for (float& v : clip.samples) v *= k;
    }
    SoftLimit(clip.samples, kMusicKnee);
    Normalise(clip.samples, kMusicPeak);
    FadeEdges(clip.samples, SamplesOf(0.01), SamplesOf(1.5));
    return clip;
}

ScoreLevels MeasureScore(const Score& score, int threads, std::vector<float>* head) {
    ScoreMixer mixer(score, MixThreads(score, threads));
    const size_t keep = head ? std::min(head->size(), mixer.Length()) : 0;
    if (head) head->resize(keep);
    std::vector<float> block(8192);
    double sum = 0.0;
    float loudest = 0.0f;
    for (size_t got; (got = mixer.Mix(block.data(), block.size())) > 0;) {
        const size_t at = mixer.Position() - got;
        if (at < keep)
            std::copy_n(block.begin(), std::min(got, keep - at), head->begin() + static_cast<long>(at));
        // The same sums in the same order as Rms and Peak over the whole piece.
        for (size_t i = 0; i < got; ++i) {
            sum += static_cast<double>(block[i]) * block[i];
            loudest = std::max(loudest, std::fabs(block[i]));
        }
    }
    ScoreLevels levels;
    const size_t n = mixer.Length();
    const float rms = n > 0 ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
    if (rms > 1e-6f) levels.body = kBodyRms / rms;
    // The limiter keeps the order of magnitudes, so the loudest sample before it is the loudest after it.
    const float limited = std::fabs(SoftLimitSample(loudest * levels.body, kMusicKnee));
    if (limited > 1e-9f) levels.peak = kMusicPeak / limited;
    if (head) ScoreStream::Level(levels, 0, n, *head);
    return levels;
}

}  // namespace synth
