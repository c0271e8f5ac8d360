// Effect clips: the sixteen synthesised sound effects of play, under the clip names the sound manager uses.
#pragma once

#include <string_view>
#include <vector>

#include "audio/synth/clip_data.hpp"

namespace synth {

/// Peak level of every effect: -3 dBFS.
inline constexpr float kEffectPeak = 0.70794576f;

/// Names of the effect clips in the order MakeEffectClips returns them: the ten brick hits
/// ("audioClipBallHitBrickColoured" ... "audioClipBallHitBrickTimer"), then "audioClipBallHitBat",
/// "audioClipBallHitBackground", "audioClipBatBig", "audioClipBatSmall", "audioClipBulletHitBackground",
/// "audioClipBulletFire".
const std::vector<std::string_view>& EffectClipNames();

/// Synthesises one effect by name; an unknown name gives an empty clip with that name.
ClipData MakeEffectClip(std::string_view name);

/// Synthesises every effect; the same bytes on every call.
std::vector<ClipData> MakeEffectClips();

}  // namespace synth
