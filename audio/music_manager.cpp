// CMusicManager: volume at creation and the stored rotation.
#include "audio/music_manager.hpp"

#include "engine/audio_clip.hpp"
#include "engine/audio_source.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/world.hpp"

namespace {
// Play both reads and writes this key; no field holds the index, so the stored value alone decides
// which track comes next.
constexpr const char* kTrackKey = "Music Track";
}  // namespace

// Going through Volume sets the field and the source together, so volume() agrees with what is
// played.
void CMusicManager::awake() {
    const engine::Preferences* prefs = world().preferences();
    Volume(prefs != nullptr ? prefs->getFloat("Music Volume", DEFAULT_VOLUME) : DEFAULT_VOLUME);
}

void CMusicManager::start() {
    Play();
}

// The cases must cover 0 .. TOTAL_TRACKS - 1, the range in which Play wraps; a negative stored
// index ends in the default.
engine::AudioClip* CMusicManager::Track(int32_t n) const {
    switch (n) {
        case 0:
            return audioClipSpaceEpic;
        case 1:
            return audioClipAbsolutionCinematicTrailer;
        case 2:
            return audioClipEarth;
        case 3:
            return audioClipChosen;
        case 4:
            return audioClipEpicCinematicTrailer;
        default:
            return nullptr;
    }
}

void CMusicManager::Play() {
    engine::Preferences* prefs = world().preferences();
    const int32_t n = prefs != nullptr ? prefs->getInt(kTrackKey, 0) : 0;
    engine::AudioClip* track = Track(n);
    if (track != nullptr && audioSource != nullptr) {
        audioSource->setClip(track);
        audioSource->setLoop(false);
        audioSource->play();
        // A track of 180 seconds calls Play again after 182. With no clip or no source nothing is
        // scheduled, yet the index below still moves on.
        invoke("Play", track->length + TRACK_GAP);
    }
    if (prefs != nullptr) {
        // Computed in 64 bits so that a stored INT32_MAX cannot overflow; % keeps the sign of n + 1.
        const auto next = static_cast<int32_t>((static_cast<int64_t>(n) + 1) % TOTAL_TRACKS);
        // After track 4 comes (4 + 1) % 5 = 0. A stored -7 gives -1 and then 0, so a negative
        // index returns to the range.
        prefs->setInt(kTrackKey, next);
        prefs->save();
    }
}

void CMusicManager::Volume(float fVolume) {
    _fVolume = fVolume;
    if (audioSource != nullptr) audioSource->setVolume(_bMuted ? 0.0f : fVolume);
}

void CMusicManager::SetMuted(bool bMuted) {
    _bMuted = bMuted;
    // Applies the kept volume again, now under the new flag.
    Volume(_fVolume);
}
