// AudioSource: plays one clip at a time with volume, pitch and loop; keeps its own play clock.
#pragma once

#include "engine/audio_clip.hpp"
#include "engine/component.hpp"

namespace engine {

/// A sound emitter. A non-looping clip ends after length / pitch seconds of real (unscaled) frame time,
/// so a paused game still lets sounds finish. Deactivation stops it.
class AudioSource : public Component {
  public:
    /// The clip, or nullptr.
    [[nodiscard]] const AudioClip* clip() const { return clip_; }
    /// Sets the clip (not owned); a playing source keeps playing the old one until play() or stop().
    void setClip(const AudioClip* clip) { clip_ = clip; }
    /// Volume 0..1.
    [[nodiscard]] float volume() const { return volume_; }
    /// Sets the volume (clamped to 0..1).
    void setVolume(float volume);
    /// Playback speed and pitch factor (1 = normal).
    [[nodiscard]] float pitch() const { return pitch_; }
    /// Sets the pitch (negative counts as its magnitude).
    void setPitch(float pitch);
    /// Loops when true.
    [[nodiscard]] bool loop() const { return loop_; }
    /// Sets looping.
    void setLoop(bool loop);

    /// Starts the clip from the beginning (nothing without a clip or while inactive).
    void play();
    /// Stops playing.
    void stop();
    /// True while the clip plays.
    [[nodiscard]] bool isPlaying() const { return playing_; }
    /// Seconds into the clip (at pitch 1 speed).
    [[nodiscard]] float playhead() const { return playhead_; }

    void update() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void notifyUpdate();

    const AudioClip* clip_ = nullptr;
    const AudioClip* playingClip_ = nullptr;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    float playhead_ = 0.f;
    bool loop_ = false;
    bool playing_ = false;
};

}  // namespace engine
