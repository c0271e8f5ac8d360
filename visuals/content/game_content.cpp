// Game content: builds sprites from the art book, clips from the synth, and styles effects from their looks.
#include "visuals/content/game_content.hpp"

#include <algorithm>
#include <cmath>

#include "audio/synth/composer.hpp"
#include "audio/synth/effect_clips.hpp"
#include "audio/synth/music_tracks.hpp"
#include "audio/synth/voice_lines.hpp"
#include "engine/particle_effect.hpp"
#include "visuals/art/effect_looks.hpp"
#include "visuals/content/content_keys.hpp"

namespace content {

namespace {

// Turns painted art and synthesised audio into the sprites, clips and emitter settings that the
// scene looks up by key. The constructor paints the art book, fills the sprite list, indexes it by
// name and scene key, and then adds effect, voice and music clips. The index holds pointers into
// the sprite list, so AdoptArt rewrites sprites in place instead of rebuilding them. Music is
// prepared either by a thread that StartMusic launches or in slices by StepMusic, and both take
// their next track from the shared turns object.
engine::Color ToColor(const art::Colour& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

GameContent::GameContent(const ContentOptions& options)
    : musicThreads_(options.musicThreads), useMusicThread_(options.musicThread) {
    art::ArtOptions artOptions;
    artOptions.pixelsPerUnit = options.pixelsPerUnit;
    artOptions.backdropWidth = options.backdropWidth;
    artOptions.backdropHeight = options.backdropHeight;
    book_ = art::GenerateArt(artOptions);
    pixelsPerUnit_ = options.pixelsPerUnit;

    // Sprites: every atlas entry under its own name, then the backdrops, then the scene keys on top.
    sprites_.reserve(book_.sprites.size() + book_.backdrops.size());
    // The reserve above covers both loops, so no push_back moves the sprites that byKey_ will
    // point at.
    for (const art::SpriteEntry& e : book_.sprites) {
        sprites_.push_back({e.name, {e.worldWidth, e.worldHeight}, kAtlasTexture, {e.x, e.y, e.w, e.h}});
    }
    for (size_t i = 0; i < book_.backdrops.size() && i < 2; ++i) {
        const art::BackdropImage& b = book_.backdrops[i];
        sprites_.push_back({b.name,
                            {b.worldWidth, b.worldHeight},
                            static_cast<int>(kBackdropTexture0 + i),
                            {0, 0, b.image.width, b.image.height}});
    }
    for (const engine::Sprite& s : sprites_) byKey_.emplace(s.name, &s);
    // A key whose atlas sprite does not exist is left out, and sprite() then returns nullptr for
    // it. As emplace keeps an existing entry, a sprite's own name wins over an equal scene key.
    for (const auto& [key, name] : SpriteKeys()) {
        if (auto it = byKey_.find(name); it != byKey_.end()) byKey_.emplace(key, it->second);
    }
    if (auto it = byKey_.find(art::kBackdropMenu); it != byKey_.end())
        byKey_.emplace("CBackdrop.sprite0", it->second);
    if (auto it = byKey_.find(art::kBackdropSpace); it != byKey_.end())
        byKey_.emplace("CBackdrop.sprite1", it->second);

    for (synth::ClipData& data : synth::MakeEffectClips()) AddClip(std::move(data));
    for (const synth::VoiceLine& line : synth::VoiceLines()) {
        synth::ClipData voice = options.voiceDirectory.empty()
                                    ? synth::MakeVoiceFallback(line.clipName)
                                    : synth::LoadVoiceClip(line.clipName, options.voiceDirectory);
        // Set after loading, so the clip is filed under the line's name whatever name the loader
        // gave it.
        voice.name = std::string(line.clipName);
        AddClip(std::move(voice));
    }
    // The clips must exist before StartMusic, which returns at once while music_ is empty.
    if (options.music) MakeMusicClips();
    if (options.music && options.renderMusic) StartMusic(options.firstMusicTrack);
}

art::ArtBook GameContent::PaintArt(const ArtScale& scale) {
    art::ArtOptions o;
    o.pixelsPerUnit = scale.pixelsPerUnit;
    o.backdropWidth = scale.backdropWidth;
    o.backdropHeight = scale.backdropHeight;
    return art::GenerateArt(o);
}

bool GameContent::AdoptArt(art::ArtBook book, float pixelsPerUnit) {
    // The checks come before any change, so a refused book leaves the old art and its sprites
    // intact. Names are compared position by position because the sprites below are updated by
    // index.
    if (book.sprites.size() != book_.sprites.size() || book.backdrops.size() != book_.backdrops.size())
        return false;
    for (size_t i = 0; i < book.sprites.size(); ++i) {
        if (book.sprites[i].name != book_.sprites[i].name) return false;
    }
    book_ = std::move(book);
    pixelsPerUnit_ = pixelsPerUnit;
    // The sprites were made in catalogue order, then the backdrops (see the constructor).
    size_t k = 0;
    for (const art::SpriteEntry& e : book_.sprites) {
        engine::Sprite& s = sprites_[k++];
        s.size = {e.worldWidth, e.worldHeight};
        s.rect = {e.x, e.y, e.w, e.h};
    }
    // k runs on from the atlas sprites: with 40 of them, the backdrops are sprites_[40] and
    // sprites_[41]. Only their pixel rectangle changes; the world size stays.
    for (size_t i = 0; i < book_.backdrops.size() && i < 2; ++i) {
        const art::Image& image = book_.backdrops[i].image;
        sprites_[k++].rect = {0, 0, image.width, image.height};
    }
    return true;
}

void GameContent::ReleasePictures() {
    // Swapping with an empty temporary gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<uint32_t>().swap(book_.atlas.rgba);
    for (art::BackdropImage& b : book_.backdrops) std::vector<uint32_t>().swap(b.image.rgba);
}

GameContent::~GameContent() {
    // The flag is raised before Stop, so the music loop finds it set when it next tests its
    // condition. The join must come before the members go, as the thread reaches music_ and turns_
    // through this object.
    stopMusic_ = true;
    turns_->Stop();
    if (musicThread_.joinable()) musicThread_.join();
}

std::vector<const engine::AudioClip*> GameContent::soundClips() const {
    std::vector<const engine::AudioClip*> out;
    for (const auto& [name, clip] : clips_) {
        // Music clips carry a stream and no samples, so this test leaves them out. The pointers
        // still belong to clips_.
        if (clip->samples && !clip->samples->empty()) out.push_back(clip.get());
    }
    return out;
}

void GameContent::AddClip(synth::ClipData data) {
    auto clip = std::make_unique<engine::AudioClip>();
    clip->name = data.name;
    // Taken before the resampling and before the samples are moved out of data.
    clip->length = static_cast<float>(data.Seconds());
    if (data.sampleRate != engine::kAudioSampleRate) data = synth::Resample(data, engine::kAudioSampleRate);
    clip->samples = std::make_shared<const std::vector<float>>(std::move(data.samples));
    // A second clip of the same name replaces and destroys the first, so names must be distinct
    // once pointers have been handed out.
    clips_[data.name] = std::move(clip);
}

void GameContent::MakeMusicClips() {
    const auto& names = synth::MusicTrackNames();
    for (int i = 0; i < synth::kMusicTracks; ++i) {
        auto source = std::make_shared<MusicTrackSource>(synth::Compose(synth::MusicTrackPlan(i)), turns_, i);
        auto clip = std::make_unique<engine::AudioClip>();
        clip->name = std::string(names[static_cast<size_t>(i)]);
        // The rotation schedules the next track from this length before a sample exists; the score knows it
        // exactly.
        clip->length = static_cast<float>(source->seconds());
        clip->stream = source;
        // The source is shared: the clip plays from it while music_ keeps it for preparing.
        music_[static_cast<size_t>(i)] = std::move(source);
        // std::move is only a cast here, so the name is still readable as the key before the
        // assignment takes the clip.
        clips_[clip->name] = std::move(clip);
    }
}

void GameContent::StartMusic(int first) {
    // Ignores a second start in either mode, and a start without music clips.
    if (musicThread_.joinable() || steppedStarted_ || !music_[0]) return;
    // Wraps any number into the track range, negatives included: with five tracks, 7 becomes 2 and
    // -1 becomes 4.
    first = ((first % synth::kMusicTracks) + synth::kMusicTracks) % synth::kMusicTracks;
    if (!useMusicThread_) {
        steppedStarted_ = true;
        steppedTrack_ = first;
        return;
    }
    musicThread_ = std::thread([this, first, threads = musicThreads_] {
        // The first track at once; each later one while the track before it ends, so that two mixes never
        // hold memory at the same time and the start pays for one track only.
        music_[static_cast<size_t>(first)]->Prepare(threads);
        auto ready = [this](int t) { return music_[static_cast<size_t>(t)]->ready(); };
        // Ends on shutdown, when each track is ready, or when Next returns a negative number.
        while (!stopMusic_ && !MusicReady()) {
            const int track = turns_->Next(ready);
            if (track < 0) break;
            music_[static_cast<size_t>(track)]->Prepare(threads);
        }
    });
}

void GameContent::StepMusic(size_t samples) {
    if (!steppedStarted_) return;
    // The same order as the music thread's: the first track, then each as the one before it ends.
    if (steppedTrack_ < 0) {
        // A negative answer means no track is due yet; the next call asks again.
        steppedTrack_ = turns_->TryNext([this](int t) { return music_[static_cast<size_t>(t)]->ready(); });
        if (steppedTrack_ < 0) return;
    }
    // True means the track is finished, so -1 makes the following call ask for another.
    if (music_[static_cast<size_t>(steppedTrack_)]->PrepareStep(samples)) steppedTrack_ = -1;
}

bool GameContent::MusicReady() const {
    // An empty slot counts as not ready, so this stays false when no music was made.
    return std::all_of(music_.begin(), music_.end(), [](const auto& m) { return m && m->ready(); });
}

const engine::Sprite* GameContent::sprite(std::string_view key) const {
    const auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
}

engine::AudioClip* GameContent::clip(std::string_view key) const {
    const auto it = clips_.find(key);
    return it == clips_.end() ? nullptr : it->second.get();
}

void GameContent::styleEffect(std::string_view key, engine::ParticleEffect& fx) const {
    const art::EffectLook* look = art::FindEffectLook(EffectLookName(key));
    // An unknown look leaves the effect's settings and any stored style as they were.
    if (!look) return;
    engine::EmitterSettings& s = fx.settings;
    s.startColor = ToColor(look->colourStart);
    s.endColor = ToColor(look->colourEnd);
    s.looping = look->loop;
    if (look->burst) {
        s.burstCount = look->count;
        s.rate = 0.f;
        s.duration = 0.f;  // a burst emits once and ends with its last particle
    } else {
        s.burstCount = look->count;
        s.rate = look->rate;
        s.duration = look->duration;
    }
    // A minimum and maximum become a mean and a relative spread: 2 and 6 give speed 4 and spread 4
    // / 8 = 0.5, and 4 x (1 ± 0.5) gives 2 and 6 back. Size and lifetime work the same way. A sum
    // of zero gives spread 0 instead of a division by zero.
    const float speedSum = look->speedMin + look->speedMax;
    s.speed = speedSum * 0.5f;
    s.speedSpread = speedSum > 0.f ? (look->speedMax - look->speedMin) / speedSum : 0.f;
    s.direction = look->direction;
    s.spread = look->spread;
    const float sizeSum = look->sizeMin + look->sizeMax;
    s.startSize = sizeSum * 0.5f;
    s.sizeSpread = sizeSum > 0.f ? (look->sizeMax - look->sizeMin) / sizeSum : 0.f;
    // sizeEnd is a factor on the mean start size, not a size of its own.
    s.endSize = s.startSize * look->sizeEnd;
    s.gravity = look->gravity;
    s.drag = look->drag;
    s.emitRadius = look->emitRadius;
    const float lifetimeSum = look->lifetimeMin + look->lifetimeMax;
    s.lifetimeSpread = lifetimeSum > 0.f ? (look->lifetimeMax - look->lifetimeMin) / lifetimeSum : 0.f;
    fx.setStartLifetime(lifetimeSum * 0.5f);
    // Rate times longest life is how many streamed particles can be alive together, rounded up
    // with two to spare: 15 a second living 0.5 s give 8 + 2 = 10.
    const int streamed = static_cast<int>(std::ceil(look->rate * look->lifetimeMax)) + 2;
    s.maxParticles = std::max({look->count, streamed, 1});
    // Stored by the effect's address, so styling the same effect again replaces its entry. styles_
    // is mutable because this method is const.
    styles_[&fx] = EffectStyle{sprite(look->texture), look->additive, look->stretch};
}

EffectStyle GameContent::effectStyle(const engine::ParticleEffect& fx) const {
    const auto it = styles_.find(&fx);
    return it == styles_.end() ? EffectStyle{} : it->second;
}

std::vector<GameContent::Texture> GameContent::textures() const {
    std::vector<Texture> out;
    // The pictures are pointed at, not copied, so fetch the list again after AdoptArt replaces the
    // book. The ids match those given to the sprites in the constructor.
    out.push_back({kAtlasTexture, &book_.atlas});
    for (size_t i = 0; i < book_.backdrops.size() && i < 2; ++i) {
        out.push_back({static_cast<int>(kBackdropTexture0 + i), &book_.backdrops[i].image});
    }
    return out;
}

}  // namespace content
