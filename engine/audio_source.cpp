// AudioSource: the play clock shared by the null and the real back end.
#include "engine/audio_source.hpp"

#include <cmath>

#include "engine/audio_backend.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

// Runs the play state and clock of one source, with or without a back end. play() latches the clip
// and rewinds, update() moves the playhead by real frame time, and stop() ends the playing. A
// change is stored before the back end hears of it.
void AudioSource::setVolume(float volume) {
    // NaN fails both range tests and would pass through the clamp, so it keeps the old volume.
    volume_ = std::isnan(volume) ? volume_ : (volume < 0.f ? 0.f : (volume > 1.f ? 1.f : volume));
    notifyUpdate();
}

void AudioSource::setPitch(float pitch) {
    if (!std::isnan(pitch)) pitch_ = std::fabs(pitch);
    notifyUpdate();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    notifyUpdate();
}

void AudioSource::notifyUpdate() {
    if (!playing_) return;
    if (AudioBackend* backend = world().audioBackend()) backend->update(*this);
}

void AudioSource::play() {
    if (clip_ == nullptr || !gameObject().activeInHierarchy()) return;
    // Latched so that a later setClip() does not change the length update() measures against.
    playingClip_ = clip_;
    playhead_ = 0.f;
    playing_ = true;
    if (AudioBackend* backend = world().audioBackend()) backend->play(*this);
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    playingClip_ = nullptr;
    if (AudioBackend* backend = world().audioBackend()) backend->stop(*this);
}

void AudioSource::update() {
    if (!playing_ || playingClip_ == nullptr) return;
    playhead_ += world().clock().unscaledDeltaTime() * pitch_;
    const float length = playingClip_->length;
    if (playhead_ < length) return;
    if (loop_ && length > 0.f) {
        // Keeps the overshoot: at length 2, a playhead of 5.5 wraps to 1.5.
        playhead_ = std::fmod(playhead_, length);
    } else {
        stop();
    }
}

void AudioSource::onDisable() {
    stop();
}
void AudioSource::onDestroy() {
    stop();
}

}  // namespace engine
