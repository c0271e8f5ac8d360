// Music tracks: the five songs of the music rotation, composed and rendered by the synth.
#pragma once

#include <string_view>
#include <vector>

#include "audio/synth/clip_data.hpp"
#include "audio/synth/composer.hpp"

namespace synth {

/// Number of music tracks.
inline constexpr int kMusicTracks = 5;

/// Clip names in rotation order: "audioClipSpaceEpic", "audioClipAbsolutionCinematicTrailer",
/// "audioClipEarth", "audioClipChosen", "audioClipEpicCinematicTrailer".
const std::vector<std::string_view>& MusicTrackNames();

/// The plan of track 0 ... 4 (an empty plan for other numbers).
SongPlan MusicTrackPlan(int index);

/// Composes and renders track 0 ... 4 on `threads` threads (0: as many as help); other numbers give an empty
/// clip. Deterministic whatever the thread count; takes a fraction of a second, so run it off the main
/// thread at start-up.
ClipData MakeMusicTrack(int index, int threads = 0);

}  // namespace synth
