// CSoundManager: the sound effects: a fixed set of sources, the first silent one plays, random pitch.
#pragma once

#include <vector>

#include "engine/lazy_singleton.hpp"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

class CSoundManager : public engine::CLazySingleton<CSoundManager> {
  public:
    // ---- Scene settings -----------------------------------------------------------------------------------
    std::vector<engine::AudioSource*> audioSources;               ///< at most this many effects sound at once
    engine::AudioClip* audioClipBallHitBrickColoured = nullptr;   ///< RED .. GREY brick hit
    engine::AudioClip* audioClipBallHitBrickStone = nullptr;      ///< STONE1 .. STONE3 brick hit
    engine::AudioClip* audioClipBallHitBrickIce = nullptr;        ///< ICE brick hit
    engine::AudioClip* audioClipBallHitBrickGold = nullptr;       ///< GOLD brick hit
    engine::AudioClip* audioClipBallHitBrickOneway = nullptr;     ///< ONEWAY brick hit
    engine::AudioClip* audioClipBallHitBrickSolid = nullptr;      ///< SOLID brick hit
    engine::AudioClip* audioClipBallHitBrickInvisible = nullptr;  ///< INVISIBLE brick hit
    engine::AudioClip* audioClipBallHitBrickSpeedup = nullptr;    ///< SPEEDUP brick hit
    engine::AudioClip* audioClipBallHitBrickRainbow = nullptr;    ///< RAINBOW brick hit
    engine::AudioClip* audioClipBallHitBrickTimer = nullptr;      ///< TIMER brick hit
    engine::AudioClip* audioClipVoiceAlienDetected = nullptr;     ///< a spaceship letter is used up
    engine::AudioClip* audioClipVoiceComplete = nullptr;          ///< level won
    engine::AudioClip* audioClipVoiceMalfunction = nullptr;       ///< level lost
    engine::AudioClip* audioClipBallHitBat = nullptr;             ///< ball on the bat
    engine::AudioClip* audioClipBallHitBackground = nullptr;      ///< ball on the top or a side wall
    engine::AudioClip* audioClipBatBig = nullptr;                 ///< bat grows to BIG
    engine::AudioClip* audioClipBatSmall = nullptr;               ///< bat leaves BIG
    engine::AudioClip* audioClipBulletHitBackground = nullptr;    ///< a bullet hits the top or a brick
    engine::AudioClip* audioClipBulletFire = nullptr;             ///< a pair of bullets fired
    engine::AudioClip* audioClipCountTick = nullptr;              ///< a won level's score counts on
    engine::AudioClip* audioClipStarChime = nullptr;              ///< a star is won in the count-up
    float LowPitchRange = 0.75f;                                  ///< lowest random pitch
    float HighPitchRange = 1.25f;                                 ///< highest random pitch

    // ---- Playing ------------------------------------------------------------------------------------------
    /// Plays the clip through the first source that is not playing and returns it; nullptr (and nothing
    /// played, nothing cut off) when all are busy or the clip is not set.
    engine::AudioSource* Play(engine::AudioClip* rClip, bool bPitch, bool bLoop);
    /// Plays the clip through that source: random pitch in LowPitchRange .. HighPitchRange when bPitch, else
    /// 1; loop as asked. Returns the source.
    engine::AudioSource* Play(engine::AudioSource* rAudioSource, engine::AudioClip* rAudioClip, bool bPitch,
                              bool bLoop);
    /// Plays one of the scene's manager's effect clips once, when there is a manager (the way play objects
    /// sound: a missing manager or clip plays nothing).
    static void PlayEffect(engine::AudioClip* CSoundManager::*clip, bool bPitch);
    /// Sets the volume of every source now (storing it is the options dialog's job); while muted it is kept
    /// for when the sound comes back.
    void Volume(float fVolume);
    /// Silences every source (true) or gives them back the volume last set (false).
    void SetMuted(bool bMuted);
    [[nodiscard]] bool muted() const { return _bMuted; }
    /// The volume last set, muted or not.
    [[nodiscard]] float volume() const { return _fVolume; }
    /// The effects volume of a fresh install: played, and shown by the options slider, until one is stored.
    static constexpr float DEFAULT_VOLUME = 0.5f;

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    /// Every source gets the stored "Sound Volume" (0.5 when absent).
    void awake() override;

  private:
    void ApplyVolume();
    float _fVolume = DEFAULT_VOLUME;
    bool _bMuted = false;
};
