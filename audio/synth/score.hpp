// Score: notes grouped by instrument with mix settings, and the levels a whole piece is brought to.
#pragma once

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

/// The two gains RenderScore levels a score with: `body` brings it to the common loudness before the soft
/// limiter, `peak` sets its loudest sample after it. They depend on the whole piece, so a score played while
/// it renders needs them first.
struct ScoreLevels {
    float body = 1.0f;
    float peak = 1.0f;
};

}  // namespace synth
