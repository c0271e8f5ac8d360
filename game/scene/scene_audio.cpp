// The audio managers: a fixed set of effect sources, the music source, and every clip by its field name.
#include <string>

#include "audio/music_manager.hpp"
#include "audio/sound_manager.hpp"
#include "engine/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "game/scene/game_scene.hpp"
#include "game/scene/play_field_layout.hpp"
#include "game/scene/scene_assets.hpp"
#include "model/brick_kinds.hpp"

namespace game_scene {

namespace {

// Lengths of the silent stand-ins, close to what the real clips last, so that sources are busy as long.
constexpr float kHitLength = 0.25f;
// Used for the three announcements in the table below: alien detected, level complete and
// malfunction.
constexpr float kVoiceLength = 1.5f;
// One length does for the five music tracks, since it only matters when the content has no clip
// for a key.
constexpr float kMusicLength = 150.0f;

}  // namespace

// Builds two objects under the root, one for each manager. The managers get plain pointers to
// sources and clips; silent clips belong to the assets on that same root, so both sides share one
// lifetime.
void BuildAudio(engine::World& world, engine::GameObject& root, CSceneAssets& assets) {
    engine::GameObject& effects = world.createObject("SoundManager", &root);
    std::vector<engine::AudioSource*> sources;
    for (size_t i = 0; i < play_layout::kSoundSources; ++i) {
        // The names run from Source0 to Source7, and the vector keeps that order.
        engine::GameObject& source = world.createObject("Source" + std::to_string(i), &effects);
        sources.push_back(&source.addComponent<engine::AudioSource>());
    }
    // The callback captures the local vector by reference, so it relies on being run before this
    // function returns.
    effects.addComponentWith<CSoundManager>([&](CSoundManager& sound) {
        sound.audioSources = sources;
        struct Entry {
            // A pointer to member lets one loop fill many differently named fields.
            engine::AudioClip* CSoundManager::*field;
            const char* key;
            float length;
        };
        // Each row ties a field to the key of the same name. For the brick hits the macro makes
        // both from one token, so they cannot drift apart; the rows written by hand must be kept
        // in step.
        const Entry clips[] = {
// The brick hits, one per sound of the kinds table.
#define ASTRO_HIT_CLIP(Sound) \
    {&CSoundManager::audioClipBallHitBrick##Sound, "audioClipBallHitBrick" #Sound, kHitLength},
            ASTRO_BRICK_SOUNDS(ASTRO_HIT_CLIP)
#undef ASTRO_HIT_CLIP
                {&CSoundManager::audioClipVoiceAlienDetected, "audioClipVoiceAlienDetected", kVoiceLength},
            {&CSoundManager::audioClipVoiceComplete, "audioClipVoiceComplete", kVoiceLength},
            {&CSoundManager::audioClipVoiceMalfunction, "audioClipVoiceMalfunction", kVoiceLength},
            {&CSoundManager::audioClipBallHitBat, "audioClipBallHitBat", kHitLength},
            {&CSoundManager::audioClipBallHitBackground, "audioClipBallHitBackground", kHitLength},
            {&CSoundManager::audioClipBatBig, "audioClipBatBig", 0.6f},
            {&CSoundManager::audioClipBatSmall, "audioClipBatSmall", 0.6f},
            {&CSoundManager::audioClipBulletHitBackground, "audioClipBulletHitBackground", kHitLength},
            {&CSoundManager::audioClipBulletFire, "audioClipBulletFire", kHitLength},
            {&CSoundManager::audioClipCountTick, "audioClipCountTick", kHitLength},
            {&CSoundManager::audioClipStarChime, "audioClipStarChime", 1.0f},
        };
        // A key the content lacks still gives a clip, a silent one of the row's length.
        for (const Entry& entry : clips) sound.*entry.field = assets.Clip(entry.key, entry.length);
    });

    // Music has a single source of its own, so effects never take it over from the pool of eight.
    engine::GameObject& music = world.createObject("MusicManager", &root);
    engine::AudioSource& musicSource = music.addComponent<engine::AudioSource>();
    music.addComponentWith<CMusicManager>([&](CMusicManager& manager) {
        manager.audioSource = &musicSource;
        manager.audioClipSpaceEpic = assets.Clip("audioClipSpaceEpic", kMusicLength);
        manager.audioClipAbsolutionCinematicTrailer =
            assets.Clip("audioClipAbsolutionCinematicTrailer", kMusicLength);
        manager.audioClipEarth = assets.Clip("audioClipEarth", kMusicLength);
        manager.audioClipChosen = assets.Clip("audioClipChosen", kMusicLength);
        manager.audioClipEpicCinematicTrailer = assets.Clip("audioClipEpicCinematicTrailer", kMusicLength);
    });
}

}  // namespace game_scene
