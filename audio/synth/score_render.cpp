// Score rendering: one dry bus and two send buses; the limiter works on the sum so loud passages bend instead
// of clip.
#include "audio/synth/score_render.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>

#include "audio/synth/dsp.hpp"
#include "audio/synth/score_mixer.hpp"
#include "audio/synth/score_stream.hpp"
#include "engine/threads.hpp"

namespace synth {

namespace {

constexpr float kBodyRms = 0.18f;

int MixThreads(const Score& score, int threads) {
    size_t notes = 0;
    for (const ScorePart& p : score.parts) notes += p.notes.size();
    if (!engine::kThreadsAvailable) return 1;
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
    ScoreMeasure measure(score, threads, head ? head->size() : 0);
    measure.Step(SIZE_MAX);
    if (head) *head = measure.TakeHead();
    return measure.Levels();
}

ScoreMeasure::ScoreMeasure(const Score& score, int threads, size_t headSamples)
    : mixer_(std::make_unique<ScoreMixer>(score, MixThreads(score, threads))), block_(8192) {
    head_.resize(std::min(headSamples, mixer_->Length()));
}

ScoreMeasure::~ScoreMeasure() = default;

bool ScoreMeasure::Step(size_t samples) {
    for (size_t mixed = 0; !done_ && mixed < samples;) {
        const size_t got = mixer_->Mix(block_.data(), block_.size());
        if (got == 0) {
            Finish();
            break;
        }
        mixed += got;
        const size_t at = mixer_->Position() - got;
        const size_t keep = head_.size();
        if (at < keep)
            std::copy_n(block_.begin(), std::min(got, keep - at), head_.begin() + static_cast<long>(at));
        // The same sums in the same order as Rms and Peak over the whole piece.
        for (size_t i = 0; i < got; ++i) {
            sum_ += static_cast<double>(block_[i]) * block_[i];
            loudest_ = std::max(loudest_, std::fabs(block_[i]));
        }
    }
    return done_;
}

void ScoreMeasure::Finish() {
    const size_t n = mixer_->Length();
    const float rms = n > 0 ? static_cast<float>(std::sqrt(sum_ / static_cast<double>(n))) : 0.0f;
    if (rms > 1e-6f) levels_.body = kBodyRms / rms;
    // The limiter keeps the order of magnitudes, so the loudest sample before it is the loudest after it.
    const float limited = std::fabs(SoftLimitSample(loudest_ * levels_.body, kMusicKnee));
    if (limited > 1e-9f) levels_.peak = kMusicPeak / limited;
    if (!head_.empty()) ScoreStream::Level(levels_, 0, n, head_);
    mixer_.reset();  // its rings and notes go now, not with the measure
    std::vector<float>().swap(block_);
    done_ = true;
}

}  // namespace synth
