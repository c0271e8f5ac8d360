// Game content: the procedural art, effect looks and synthesised sounds served to the scene by key.
#pragma once

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "audio/music_stream.hpp"
#include "audio/synth/clip_data.hpp"
#include "engine/audio_clip.hpp"
#include "engine/sprite.hpp"
#include "engine/threads.hpp"
#include "visuals/art/art_book.hpp"
#include "visuals/content/art_scale.hpp"
#include "visuals/scene_content.hpp"

namespace engine {
class ParticleEffect;
}

namespace content {

/// What to make.
struct ContentOptions {
    float pixelsPerUnit = 100.f;  ///< sprite pixel density (a window's own: ArtScaleFor)
    int backdropWidth = 540;      ///< backdrop width in pixels
    int backdropHeight = 0;       ///< backdrop height in pixels; 0 is 1.6 times the width
    std::string voiceDirectory;   ///< folder of the voice WAVs ("" : the built-in stand-ins)
    bool music = true;            ///< make the five music clips (their lengths are known at once)
    bool renderMusic = true;      ///< start preparing their streams on a background thread at once
    int firstMusicTrack = 0;      ///< the track prepared first (the one the rotation plays next)
    int musicThreads = 0;  ///< threads measuring one track (0: as many as help); each holds a few notes
    /// Music is prepared on a thread of its own; false: by StepMusic, a little each frame.
    bool musicThread = engine::kThreadsAvailable;
};

/// Texture numbers of the sprites' pictures.
inline constexpr int kAtlasTexture = 0;
inline constexpr int kBackdropTexture0 = 1;
inline constexpr int kBackdropTexture1 = 2;

/// How a styled effect's particles are drawn (what emitter settings cannot say).
struct EffectStyle {
    const engine::Sprite* sprite = nullptr;
    bool additive = false;
    bool stretch = false;
};

/// Owns the art atlas, the backdrops, every sprite and clip handed to the scene, and the music thread.
/// Everything but the music is ready when the constructor returns; music clips exist from the start with
/// their final length and are streamed while they play, each once the music thread has prepared it.
class GameContent : public SceneContent {
  public:
    explicit GameContent(const ContentOptions& options = {});
    ~GameContent() override;
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    // ---- Scene content ----

    /// The sprite of a scene key ("CBrick.spriteRedBig", "CBackdrop.sprite1", ...) or an atlas name
    /// ("uiPanel"); nullptr for an unknown key.
    const engine::Sprite* sprite(std::string_view key) const override;
    /// The clip of a field name ("audioClipBallHitBat", "audioClipSpaceEpic", ...); nullptr when unknown.
    engine::AudioClip* clip(std::string_view key) const override;
    /// Applies the look of an effect key to an effect's emitter settings and start lifetime.
    void styleEffect(std::string_view key, engine::ParticleEffect& fx) const override;

    // ---- For the back end ----

    /// A picture to upload as texture `id`.
    struct Texture {
        int id;
        const art::Image* image;
    };
    /// The atlas and the two backdrops.
    [[nodiscard]] std::vector<Texture> textures() const;
    /// Every clip played from samples (effects and voices; the music is streamed), for a sound device to
    /// take in before play rather than at each one's first sound.
    [[nodiscard]] std::vector<const engine::AudioClip*> soundClips() const;
    /// The drawing style of an effect styled by styleEffect (defaults for others).
    [[nodiscard]] EffectStyle effectStyle(const engine::ParticleEffect& fx) const;
    /// Starts preparing the music's streams on a background thread (once; later calls and calls without
    /// music clips do nothing): track `first` at once, each later one in the last seconds of the track before
    /// it, or at once when asked for (a stream opened before it is ready). Without a sound device there is no
    /// need to.
    void StartMusic(int first);
    /// Without a music thread: prepares music for at least `samples` more (StartMusic first); call once a
    /// frame. Does nothing with the thread.
    void StepMusic(size_t samples);
    /// True when every music clip can be streamed.
    [[nodiscard]] bool MusicReady() const;
    /// The art book (atlas, sprite catalogue).
    [[nodiscard]] const art::ArtBook& book() const { return book_; }
    /// The density the art is painted at now.
    [[nodiscard]] float pixelsPerUnit() const { return pixelsPerUnit_; }

    /// Paints the art at `scale`; touches nothing shared, so it may run on any thread while the old art
    /// is still drawn.
    [[nodiscard]] static art::ArtBook PaintArt(const ArtScale& scale);
    /// Main thread: takes freshly painted art; every sprite handed out keeps its address and now names
    /// its place in the new pictures, which must then be uploaded again (textures()). False, and nothing
    /// changed, when the book does not hold the same sprites.
    bool AdoptArt(art::ArtBook book, float pixelsPerUnit);
    /// Frees the pixels of the atlas and the backdrops (7 MB at a phone's size) once the back end holds
    /// them as textures; their sizes and the sprites stay. textures() hands out empty pictures until the
    /// next AdoptArt.
    void ReleasePictures();

  private:
    void AddClip(synth::ClipData data);
    void MakeMusicClips();

    art::ArtBook book_;
    float pixelsPerUnit_ = 0.f;
    std::vector<engine::Sprite> sprites_;  // reserved once; pointers stay valid
    std::map<std::string, const engine::Sprite*, std::less<>> byKey_;
    std::map<std::string, std::unique_ptr<engine::AudioClip>, std::less<>> clips_;
    mutable std::unordered_map<const engine::ParticleEffect*, EffectStyle> styles_;

    std::shared_ptr<MusicTurns> turns_ = std::make_shared<MusicTurns>(5);
    std::array<std::shared_ptr<MusicTrackSource>, 5> music_{};
    std::atomic<bool> stopMusic_{false};
    std::thread musicThread_;
    int musicThreads_ = 0;
    bool useMusicThread_ = true;
    int steppedTrack_ = -1;  // StepMusic's track being prepared (-1: none due)
    bool steppedStarted_ = false;
};

}  // namespace content
