// CMusicManager: the music rotation: five tracks in turn, two seconds apart, continued across runs.
#pragma once

#include <cstdint>

#include "engine/lazy_singleton.hpp"
#include "engine/message_table.hpp"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

class CMusicManager : public engine::CLazySingleton<CMusicManager> {
  public:
    // ---- Scene settings -----------------------------------------------------------------------------------
    engine::AudioSource* audioSource = nullptr;                        ///< plays the music
    engine::AudioClip* audioClipSpaceEpic = nullptr;                   ///< track 0
    engine::AudioClip* audioClipAbsolutionCinematicTrailer = nullptr;  ///< track 1
    engine::AudioClip* audioClipEarth = nullptr;                       ///< track 2
    engine::AudioClip* audioClipChosen = nullptr;                      ///< track 3
    engine::AudioClip* audioClipEpicCinematicTrailer = nullptr;        ///< track 4

    /// Number of tracks in the rotation.
    static constexpr int32_t TOTAL_TRACKS = 5;
    /// Silence between two tracks, in game seconds.
    static constexpr float TRACK_GAP = 2.0f;
    /// The music volume of a fresh install: played, and shown by the options slider, until one is stored.
    static constexpr float DEFAULT_VOLUME = 0.4f;

    // ---- Operations ---------------------------------------------------------------------------------------
    /// Starts the track stored under "Music Track" (if it exists and is set), schedules "Play" again after
    /// its length plus the gap, then stores and saves the next index.
    void Play();
    /// Sets the music volume now (storing it is the options dialog's job); while muted it is kept for when
    /// the music comes back.
    void Volume(float fVolume);
    /// Silences the music (true) or gives it back the volume last set (false); the rotation goes on.
    void SetMuted(bool bMuted);
    [[nodiscard]] bool muted() const { return _bMuted; }
    /// The volume last set, muted or not.
    [[nodiscard]] float volume() const { return _fVolume; }
    /// The clip of track n, or nullptr for an index outside 0 .. 4 or a track not set.
    [[nodiscard]] engine::AudioClip* Track(int32_t n) const;

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    /// The source gets the stored "Music Volume" (DEFAULT_VOLUME when absent).
    void awake() override;
    /// The first track plays before the first frame.
    void start() override;

    static constexpr engine::MessageHandler<CMusicManager> kMessages[] = {{"Play", &CMusicManager::Play}};
    ENGINE_MESSAGES(kMessages)

  private:
    float _fVolume = DEFAULT_VOLUME;
    bool _bMuted = false;
};
