// Effect clips: the synthesised sound effects of play and of the reward, under the clip names the sound
// manager uses.
#pragma once

#include <string_view>
#include <vector>

#include "audio/synth/clip_data.hpp"

namespace synth {

/// Peak level of every effect but the count-up's soft tick: -3 dBFS.
inline constexpr float kEffectPeak = 0.70794576f;

/// Peak level of the count-up's tick, which plays ten times a second under everything else.
inline constexpr float kTickPeak = 0.25f;

/// The peak an effect is levelled to: kTickPeak for the tick, kEffectPeak for every other.
float EffectPeak(std::string_view name);

/// Names of the effect clips in the order MakeEffectClips returns them: the ten brick hits
/// ("audioClipBallHitBrickColoured" ... "audioClipBallHitBrickTimer"), then "audioClipBallHitBat",
/// "audioClipBallHitBackground", "audioClipBatBig", "audioClipBatSmall", "audioClipBulletHitBackground",
/// "audioClipBulletFire", then the reward's "audioClipCountTick" and "audioClipStarChime".
const std::vector<std::string_view>& EffectClipNames();

/// Synthesises one effect by name; an unknown name gives an empty clip with that name.
ClipData MakeEffectClip(std::string_view name);

/// Synthesises every effect; the same bytes on every call.
std::vector<ClipData> MakeEffectClips();

}  // namespace synth
