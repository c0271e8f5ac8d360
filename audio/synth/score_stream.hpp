// Score stream: a score rendered block by block as it plays, levelled as RenderScore levels the whole piece.
#pragma once

#include <cstddef>
#include <vector>

#include "audio/synth/score.hpp"
#include "audio/synth/score_mixer.hpp"

namespace synth {

/// The samples of RenderScore(score), made in order a block at a time, given the score's levels
/// (MeasureScore). Holds the score, the mixer's rings and a few notes, never the piece.
class ScoreStream {
  public:
    ScoreStream(Score score, ScoreLevels levels, int threads = 1);
    ScoreStream(const ScoreStream&) = delete;
    ScoreStream& operator=(const ScoreStream&) = delete;

    /// Samples in the piece.
    [[nodiscard]] size_t Length() const { return mixer_.Length(); }
    /// Samples already rendered or skipped.
    [[nodiscard]] size_t Position() const { return mixer_.Position(); }
    /// Writes the next samples into out[0 .. n) and returns how many (fewer only at the end).
    size_t Render(float* out, size_t n);
    /// Renders the next n samples (fewer at the end) without keeping them; returns how many.
    size_t Skip(size_t n);

    /// Levels mixed samples in place: samples[0] is sample `first` of a piece `length` samples long.
    static void Level(const ScoreLevels& levels, size_t first, size_t length, std::vector<float>& samples);
    /// The same for out[0 .. n).
    static void Level(const ScoreLevels& levels, size_t first, size_t length, float* out, size_t n);

  private:
    Score score_;  // the mixer points into it
    ScoreMixer mixer_;
    ScoreLevels levels_;
    std::vector<float> scratch_;
};

}  // namespace synth
