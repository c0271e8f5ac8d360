// Score: notes grouped by instrument with mix settings, and the renderer that turns a score into a clip.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "audio/synth/clip_data.hpp"
#include "audio/synth/instruments.hpp"

namespace synth {

/// All notes one instrument plays, with its level and how much of it goes to the reverb and the echo.
struct ScorePart {
    std::string role;  ///< what the part does in the song ("lead", "bass", ...)
    Instrument instrument = Instrument::kPad;
    float gain = 0.3f;
    float reverbSend = 0.2f;
    float delaySend = 0.0f;
    std::vector<NoteEvent> notes;
};

/// A piece of music ready to render.
struct Score {
    std::string name;
    double seconds = 0.0;       ///< length of the clip (notes past it are cut, tails fade)
    double echoSeconds = 0.25;  ///< delay time of the echo
    float reverbSize = 0.75f;
    std::vector<ScorePart> parts;
};

/// Peak level of rendered music: -1 dBFS.
inline constexpr float kMusicPeak = 0.8912509f;
/// Where the soft limiter of the music starts to bend.
inline constexpr float kMusicKnee = 0.6f;

/// Renders the score: parts mixed with their sends, reverb and echo added, then levelled with a soft limiter,
/// peak-normalised and faded at both ends. Notes render on up to `threads` threads (0: the machine's cores,
/// at most six); the result is the same bytes whatever the thread count.
ClipData RenderScore(const Score& score, int threads = 0);

/// The two gains RenderScore levels a score with: `body` brings it to the common loudness before the soft
/// limiter, `peak` sets its loudest sample after it. They depend on the whole piece, so a score played while
/// it renders needs them first.
struct ScoreLevels {
    float body = 1.0f;
    float peak = 1.0f;
};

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
