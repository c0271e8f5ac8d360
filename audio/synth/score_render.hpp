// Score rendering: a whole score mixed into one clip, or measured for the levels a stream of it needs.
#pragma once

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

}  // namespace synth
