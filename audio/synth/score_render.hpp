// Score rendering: a whole score mixed into one clip, or measured for the levels a stream of it needs.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "audio/synth/clip_data.hpp"
#include "audio/synth/score.hpp"

namespace synth {

/// Renders the score: parts mixed with their sends, reverb and echo added, then levelled with a soft limiter,
/// peak-normalised and faded at both ends. Notes render on up to `threads` threads (0: the machine's cores,
/// at most six); the result is the same bytes whatever the thread count.
ClipData RenderScore(const Score& score, int threads = 0);

/// Mixes the whole score once, keeping nothing but its loudness and its peak (threads as for RenderScore).
/// `head`, when given, receives the first head->size() samples of the levelled piece (fewer for a shorter
/// one), as a stream of the score would begin.
ScoreLevels MeasureScore(const Score& score, int threads = 0, std::vector<float>* head = nullptr);

class ScoreMixer;

/// MeasureScore a little at a time, for a program that has no thread to give it: the same levels and head,
/// whatever the steps. The score must outlive the measure.
class ScoreMeasure {
  public:
    /// Measures `score` on up to `threads` threads, keeping its first `headSamples` levelled samples.
    ScoreMeasure(const Score& score, int threads, size_t headSamples);
    ~ScoreMeasure();
    ScoreMeasure(const ScoreMeasure&) = delete;
    ScoreMeasure& operator=(const ScoreMeasure&) = delete;

    /// Mixes at least `samples` more (whole blocks); true once the whole piece is measured.
    bool Step(size_t samples);
    /// True once the whole piece is measured.
    [[nodiscard]] bool Done() const { return done_; }
    /// The levels, once done.
    [[nodiscard]] const ScoreLevels& Levels() const { return levels_; }
    /// The levelled head, once done (then empty).
    std::vector<float> TakeHead() { return std::move(head_); }

  private:
    void Finish();

    std::unique_ptr<ScoreMixer> mixer_;
    std::vector<float> head_;
    std::vector<float> block_;
    double sum_ = 0.0;
    float loudest_ = 0.0f;
    ScoreLevels levels_;
    bool done_ = false;
};

}  // namespace synth
