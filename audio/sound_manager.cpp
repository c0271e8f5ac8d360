// CSoundManager: source selection, pitch and volume.
#include "audio/sound_manager.hpp"

#include "engine/audio_source.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/world.hpp"

// Plays sound effects on a fixed pool of sources that share one volume. PlayEffect finds the
// manager, one Play picks an idle source, and the other sets it up before starting it. Volume and
// SetMuted each change their own field and then call ApplyVolume, so they can come in either
// order.
void CSoundManager::awake() {
    const engine::Preferences* prefs = world().preferences();
    Volume(prefs != nullptr ? prefs->getFloat("Sound Volume", DEFAULT_VOLUME) : DEFAULT_VOLUME);
}

// The pointer to member is resolved on the manager found at the call, so callers need no instance.
void CSoundManager::PlayEffect(engine::AudioClip* CSoundManager::*clip, bool bPitch) {
    if (CSoundManager* sound = Instance()) sound->Play(sound->*clip, bPitch, false);
}

engine::AudioSource* CSoundManager::Play(engine::AudioClip* rClip, bool bPitch, bool bLoop) {
    if (rClip == nullptr) return nullptr;
    for (engine::AudioSource* source : audioSources) {
        if (source != nullptr && !source->isPlaying()) return Play(source, rClip, bPitch, bLoop);
    }
    return nullptr;
}

engine::AudioSource* CSoundManager::Play(engine::AudioSource* rAudioSource, engine::AudioClip* rAudioClip,
                                         bool bPitch, bool bLoop) {
    if (rAudioSource == nullptr) return nullptr;
    rAudioSource->setClip(rAudioClip);
    // Set on each play, so that a reused source does not keep the last effect's random pitch.
    rAudioSource->setPitch(bPitch ? world().random().range(LowPitchRange, HighPitchRange) : 1.0f);
    rAudioSource->setLoop(bLoop);
    rAudioSource->play();
    return rAudioSource;
}

void CSoundManager::Volume(float fVolume) {
    _fVolume = fVolume;
    ApplyVolume();
}

void CSoundManager::SetMuted(bool bMuted) {
    _bMuted = bMuted;
    ApplyVolume();
}

void CSoundManager::ApplyVolume() {
    for (engine::AudioSource* source : audioSources) {
        if (source != nullptr) source->setVolume(_bMuted ? 0.0f : _fVolume);
    }
}
