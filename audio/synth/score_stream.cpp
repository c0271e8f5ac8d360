// Score stream: the mixer's samples with the whole piece's gains, limiter and edge fades applied per sample.
#include "audio/synth/score_stream.hpp"

#include <algorithm>
#include <utility>

#include "audio/synth/dsp.hpp"

namespace synth {

ScoreStream::ScoreStream(Score score, ScoreLevels levels, int threads)
    : score_(std::move(score)), mixer_(score_, threads), levels_(levels) {}

size_t ScoreStream::Render(float* out, size_t n) {
    const size_t first = mixer_.Position();
    const size_t got = mixer_.Mix(out, n);
    Level(levels_, first, mixer_.Length(), out, got);
    return got;
}

size_t ScoreStream::Skip(size_t n) {
    scratch_.resize(4096);
    size_t skipped = 0;
    while (skipped < n) {
        const size_t got = mixer_.Mix(scratch_.data(), std::min(n - skipped, scratch_.size()));
        if (got == 0) break;
        skipped += got;
    }
    return skipped;
}

void ScoreStream::Level(const ScoreLevels& levels, size_t first, size_t length, std::vector<float>& samples) {
    Level(levels, first, length, samples.data(), samples.size());
}

void ScoreStream::Level(const ScoreLevels& levels, size_t first, size_t length, float* out, size_t n) {
    // The fades as FadeEdges makes them over the whole piece, so the numbers match RenderScore's.
    const size_t fadeIn = std::min(static_cast<size_t>(SamplesOf(0.01)), length);
    const size_t fadeOut = std::min(static_cast<size_t>(SamplesOf(1.5)), length);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = first + i;
        float v = SoftLimitSample(out[i] * levels.body, kMusicKnee) * levels.peak;
        if (at < fadeIn) v *= static_cast<float>(at) / static_cast<float>(fadeIn);
        const size_t fromEnd = length - 1 - at;
        if (fromEnd < fadeOut) v *= static_cast<float>(fromEnd) / static_cast<float>(fadeOut);
        out[i] = v;
    }
}

}  // namespace synth
