// Voice lines: the ship computer's three spoken lines, loaded from the committed WAV files, with a
// synthesised beep pattern in their place when a file is missing or damaged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "audio/synth/clip_data.hpp"

namespace synth {

/// One line: the clip name the sound manager uses, its file in the voices folder, and what it says.
struct VoiceLine {
    std::string_view clipName;
    std::string_view fileName;
    std::string_view text;
};

/// The three lines: "audioClipVoiceAlienDetected", "audioClipVoiceComplete", "audioClipVoiceMalfunction".
const std::vector<VoiceLine>& VoiceLines();

/// The folder of the committed voice files inside a source tree ("<root>/audio/voices").
std::string VoiceDirectory(const std::string& sourceRoot);

/// The line's WAV from `directory`, resampled to the synth rate; the fallback when it cannot be read.
/// `usedFallback`, when given, tells which one was returned. An unknown clip name gives an empty clip.
ClipData LoadVoiceClip(std::string_view clipName, const std::string& directory, bool* usedFallback = nullptr);

/// The synthesised stand-in of a line: an alert chirp, a rising fanfare or a falling buzz.
ClipData MakeVoiceFallback(std::string_view clipName);

/// Linear-interpolation resampling to `rate`.
ClipData Resample(const ClipData& clip, int rate);

}  // namespace synth
