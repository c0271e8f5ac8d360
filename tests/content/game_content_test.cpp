// Game content: every scene key resolves to art, every clip exists with sound, effect looks reach emitters.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio_stream.hpp"
#include "engine/particle_effect.hpp"
#include "engine/world.hpp"
#include "visuals/art/palette.hpp"
#include "visuals/content/art_scale.hpp"
#include "visuals/content/content_keys.hpp"
#include "visuals/content/game_content.hpp"

namespace {

// Builds one content object on the first call and hands the same one to each later caller. It is
// never deleted, so sprite and clip pointers taken from it stay valid until the process ends. It
// is handed out as const because the tests that use it depend on finding it unchanged; those that
// release pictures, adopt art or run the music build their own.
const content::GameContent& Shared() {
    static const content::GameContent* c = [] {
        content::ContentOptions o;
        // With music off, the effect clip test can expect a music clip's name to give null.
        o.music = false;
        o.voiceDirectory = std::string(ASTRO_SOURCE_DIR) + "/audio/voices";
        return new content::GameContent(o);
    }();
    return *c;
}

TEST(GameContent, EverySpriteKeyOfThePlayFieldResolves) {
    const auto& c = Shared();
    std::vector<std::string> keys = {"CBullet.sprite", "CBackdrop.sprite0", "CBackdrop.sprite1"};
    for (const char* kind : {"Red",    "Orange", "Yellow",    "Green",   "Cyan",   "Blue",    "Magenta",
                             "Violet", "Pink",   "Grey",      "Stone1",  "Stone2", "Stone3",  "Ice",
                             "Oneway", "Solid",  "Invisible", "Speedup", "Gold",   "Rainbow", "Timer"}) {
        keys.push_back(std::string("CBrick.sprite") + kind + "Big");
        keys.push_back(std::string("CBrick.sprite") + kind + "Small");
        // Only the big level brick is looked up here; BrickKindsArt compares the small level-brick
        // keys with their sprite names.
        keys.push_back(std::string("CLevelBrick.sprite") + kind + "Big");
    }
    for (int i = 0; i < 10; ++i) keys.push_back("CBall.sprite" + std::to_string(i));
    // Thirty keys are three bat pieces in ten colours each.
    for (int i = 0; i < 30; ++i) keys.push_back("CBat.sprite" + std::to_string(i));
    for (int i = 0; i < 6; ++i) keys.push_back("CSpaceship.sprite" + std::to_string(i));
    // Indices 0 to 10 are the scores and 11 to 20 the ten bonuses, which makes 21.
    for (int i = 0; i < 21; ++i) keys.push_back("CBrickScore.sprite" + std::to_string(i));
    for (const std::string& key : keys) {
        const engine::Sprite* s = c.sprite(key);
        // This has to be an ASSERT, since the next lines dereference the sprite.
        ASSERT_NE(s, nullptr) << key;
        EXPECT_GT(s->rect.w, 0) << key;
        EXPECT_GT(s->size.x, 0.f) << key;
    }
    EXPECT_EQ(c.sprite("CBrick.spriteBogusBig"), nullptr);
    EXPECT_EQ(c.sprite("CBall.sprite10"), nullptr);
}

TEST(GameContent, KeysPickTheRightPieces) {
    const auto& c = Shared();
    // Bat groups of ten: left ends, centres, right ends, each RED ... GREY.
    EXPECT_EQ(c.sprite("CBat.sprite0")->name, "batLeftRed");
    // The index is group * 10 + colour: 13 is group 1 (centres) and colour 3 (green), 29 is group
    // 2 (right ends) and colour 9 (grey). The balls use the same colour order, so index 3 is green
    // there too.
    EXPECT_EQ(c.sprite("CBat.sprite13")->name, "batCentreGreen");
    EXPECT_EQ(c.sprite("CBat.sprite29")->name, "batRightGrey");
    EXPECT_EQ(c.sprite("CBall.sprite3")->name, "ballGreen");
    EXPECT_EQ(c.sprite("CSpaceship.sprite0")->name, "spaceshipLaser");
    // Indices 9 and 10 lie either side of the step from 100 to 1000; 11 and 20 are the two ends of
    // the bonus run. A list shifted by one entry fails here.
    EXPECT_EQ(c.sprite("CBrickScore.sprite9")->name, "score100");
    EXPECT_EQ(c.sprite("CBrickScore.sprite10")->name, "score1000");
    EXPECT_EQ(c.sprite("CBrickScore.sprite11")->name, "bonus1");
    EXPECT_EQ(c.sprite("CBrickScore.sprite20")->name, "bonus10");
    // A small brick is half as wide as a big one and as tall.
    const engine::Sprite* big = c.sprite("CBrick.spriteStone2Big");
    const engine::Sprite* small = c.sprite("CBrick.spriteStone2Small");
    EXPECT_FLOAT_EQ(small->size.x * 2.f, big->size.x);
    EXPECT_FLOAT_EQ(small->size.y, big->size.y);
    // Pointers are compared, so both keys must lead to the same sprite object; an equal copy would
    // not pass.
    EXPECT_EQ(c.sprite("CLevelBrick.spriteGoldBig"), c.sprite("CBrick.spriteGoldBig"));
    // Backdrops are whole pictures of the canvas on textures of their own.
    EXPECT_EQ(c.sprite("CBackdrop.sprite1")->atlas, content::kBackdropTexture1);
    // The size is in world units, not pixels: a view 864 pixels high at 38.571 pixels per unit is
    // 22.4 units high.
    EXPECT_FLOAT_EQ(c.sprite("CBackdrop.sprite1")->size.y, 22.4f);
}

TEST(GameContent, TexturesCoverEverySpriteRectangle) {
    const auto& c = Shared();
    const auto textures = c.textures();
    // The count is asserted first because each sprite's atlas number is used below as an index
    // into this list. The textures must therefore stay in atlas-number order.
    ASSERT_EQ(textures.size(), 3u);
    for (const auto& [key, name] : content::SpriteKeys()) {
        const engine::Sprite* s = c.sprite(key);
        ASSERT_NE(s, nullptr) << key;
        const art::Image& image = *textures[static_cast<size_t>(s->atlas)].image;
        // The right edge is exclusive, so a sprite may end exactly at the image width. The same
        // goes for the bottom edge and the height.
        EXPECT_LE(s->rect.x + s->rect.w, image.width) << key;
        EXPECT_LE(s->rect.y + s->rect.h, image.height) << key;
    }
}

// Once uploaded the pixels go; what the scene holds stays, and adopted art brings pixels again.
TEST(GameContent, ReleasedPicturesKeepTheirSizesAndSprites) {
    content::ContentOptions o;
    o.music = false;
    o.pixelsPerUnit = 20.f;
    o.backdropWidth = 108;
    o.backdropHeight = 172;
    // The test needs its own content, because releasing the pictures would empty the shared
    // object's images for the other tests.
    content::GameContent c(o);
    const engine::Sprite* brick = c.sprite("CBrick.spriteRedBig");
    // The pointer shows that the sprite stays at its address; this copy shows that its values stay
    // too.
    const engine::Sprite before = *brick;
    c.ReleasePictures();
    for (const auto& t : c.textures()) {
        EXPECT_TRUE(t.image->rgba.empty()) << t.id;
        // Clearing a vector leaves its memory allocated, so an empty one is not enough: zero
        // capacity shows that the memory was given back.
        EXPECT_EQ(t.image->rgba.capacity(), 0u) << t.id;
        EXPECT_GT(t.image->width * t.image->height, 0) << t.id;
    }
    EXPECT_EQ(c.sprite("CBrick.spriteRedBig"), brick);
    EXPECT_EQ(brick->rect.w, before.rect.w);
    EXPECT_EQ(c.sprite("CBackdrop.sprite1")->rect.w, 108);

    // The fields are pixels per unit, then backdrop width and height. They differ from the options
    // above, so the width of 162 at the end can only come from the adopted art.
    content::ArtScale scale{30.f, 162, 259};
    ASSERT_TRUE(c.AdoptArt(content::GameContent::PaintArt(scale), scale.pixelsPerUnit));
    for (const auto& t : c.textures()) {
        // The image holds one 32-bit value per pixel, so its element count is width times height,
        // with no factor of four.
        EXPECT_EQ(t.image->rgba.size(), static_cast<size_t>(t.image->width * t.image->height)) << t.id;
    }
    EXPECT_EQ(c.sprite("CBackdrop.sprite1")->rect.w, 162);
}

TEST(GameContent, EveryEffectAndVoiceClipHasSound) {
    const auto& c = Shared();
    for (const char* name :
         {"audioClipBallHitBrickColoured", "audioClipBallHitBrickStone", "audioClipBallHitBrickIce",
          "audioClipBallHitBrickGold", "audioClipBallHitBrickOneway", "audioClipBallHitBrickSolid",
          "audioClipBallHitBrickInvisible", "audioClipBallHitBrickSpeedup", "audioClipBallHitBrickRainbow",
          "audioClipBallHitBrickTimer", "audioClipVoiceAlienDetected", "audioClipVoiceComplete",
          "audioClipVoiceMalfunction", "audioClipBallHitBat", "audioClipBallHitBackground", "audioClipBatBig",
          "audioClipBatSmall", "audioClipBulletHitBackground", "audioClipBulletFire"}) {
        const engine::AudioClip* clip = c.clip(name);
        ASSERT_NE(clip, nullptr) << name;
        ASSERT_TRUE(clip->samples) << name;
        EXPECT_FALSE(clip->samples->empty()) << name;
        // Length in seconds is the sample count over the rate, which holds for a single channel;
        // counting two interleaved channels this way would double it.
        EXPECT_NEAR(clip->length, static_cast<float>(clip->samples->size()) / engine::kAudioSampleRate, 1e-3f)
            << name;
    }
    EXPECT_EQ(c.clip("audioClipNothing"), nullptr);
    EXPECT_EQ(c.clip("audioClipSpaceEpic"), nullptr);  // music was not asked for
}

TEST(GameContent, EffectLooksReachTheEmitter) {
    const auto& c = Shared();
    engine::World world;
    engine::GameObject& o = world.createObject("Burst");
    auto& fx = o.addComponent<engine::ParticleEffect>();
    // Copied by value before any styling, as the default settings that the unknown key is compared
    // with at the end.
    const engine::EmitterSettings before = fx.settings;

    c.styleEffect("effectBurstRed", fx);
    const art::Colour red = art::PaletteColour(1);
    EXPECT_NEAR(fx.settings.startColor.r, red.r, 0.05f);
    EXPECT_NEAR(fx.settings.startColor.g, red.g, 0.05f);
    // A burst emits its particles at once, so its count is positive and its steady rate is zero.
    EXPECT_GT(fx.settings.burstCount, 0);
    EXPECT_EQ(fx.settings.rate, 0.f);
    EXPECT_GT(fx.startLifetime(), 0.f);
    // If the limit were below the burst count, part of the burst would have no room.
    EXPECT_GE(fx.settings.maxParticles, fx.settings.burstCount);
    EXPECT_NE(c.effectStyle(fx).sprite, nullptr);

    engine::GameObject& t = world.createObject("Thruster");
    auto& thruster = t.addComponent<engine::ParticleEffect>();
    c.styleEffect("templateSpaceThruster", thruster);
    EXPECT_GT(thruster.settings.rate, 0.f);  // a stream, not a burst
    // A steady stream has about rate times lifetime particles alive at once. At 50 a second living
    // 0.4 seconds, for example, that is 20, and a lower limit would leave gaps in the stream.
    EXPECT_GE(static_cast<float>(thruster.settings.maxParticles),
              thruster.settings.rate * thruster.startLifetime());

    engine::GameObject& u = world.createObject("Unknown");
    auto& untouched = u.addComponent<engine::ParticleEffect>();
    // An unknown key must leave the settings alone and record no style.
    c.styleEffect("effectNothing", untouched);
    EXPECT_EQ(untouched.settings.burstCount, before.burstCount);
    EXPECT_EQ(c.effectStyle(untouched).sprite, nullptr);
}

TEST(GameContent, EveryEffectKeyHasALook) {
    const auto& c = Shared();
    engine::World world;
    std::vector<std::string> keys = {"effectSparks",          "effectFlash",   "effectFairyDust",
                                     "templateSpaceThruster", "HitBackground", "HitBrick",
                                     "effectBurstStone"};
    for (const char* colour :
         {"Red", "Orange", "Yellow", "Green", "Cyan", "Blue", "Magenta", "Violet", "Pink", "Grey", "Ice",
          "Oneway", "Solid", "Invisible", "Speedup", "Gold", "Rainbow", "Timer"}) {
        keys.push_back(std::string("effectBurst") + colour);
    }
    for (const char* colour : {"Red", "Orange", "Yellow", "Green", "Blue", "Magenta"}) {
        keys.push_back(std::string("SpaceshipExplosion") + colour);
    }
    for (const std::string& key : keys) {
        // Each key gets a component of its own, so a sprite found for it cannot be left over from
        // the key before.
        auto& fx = world.createObject(key).addComponent<engine::ParticleEffect>();
        c.styleEffect(key, fx);
        EXPECT_NE(c.effectStyle(fx).sprite, nullptr) << key;
    }
}

TEST(GameContent, MusicClipsKnowTheirLengthAtOnceAndStreamOncePrepared) {
    content::ContentOptions o;
    o.firstMusicTrack = 3;
    content::GameContent c(o);
    // The order matters: names[3] has to be the track chosen by firstMusicTrack above.
    const char* names[] = {"audioClipSpaceEpic", "audioClipAbsolutionCinematicTrailer", "audioClipEarth",
                           "audioClipChosen", "audioClipEpicCinematicTrailer"};
    for (const char* name : names) {
        const engine::AudioClip* clip = c.clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length, 30.f) << name;
        EXPECT_FALSE(clip->samples) << name;  // made while it plays, never held whole
        ASSERT_TRUE(clip->stream) << name;
    }
    // Only the first track is prepared unasked (the others wait for the track before them to be played);
    // asking for the others by opening them brings them on too. Preparing runs on its own thread; wait for
    // it. The bound only turns a hang into a failure before the test runner's own timeout, so it is
    // generous: a sanitizer build on a busy machine needs minutes.
    for (int i = 0; i < 4800 && !c.clip(names[3])->stream->ready(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(c.clip(names[3])->stream->ready());
    for (const char* name : names) {
        if (!c.clip(name)->stream->ready()) {
            // Opening a track that is not ready returns null, but the call also counts as the
            // request that gets it prepared.
            EXPECT_EQ(c.clip(name)->stream->open(0), nullptr) << name;
        }
    }
    // 4800 waits of 50 ms allow up to 240 seconds, and the loop ends as soon as all tracks are
    // ready.
    for (int i = 0; i < 4800 && !c.MusicReady(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(c.MusicReady());
    for (const char* name : names) {
        const engine::AudioClip* clip = c.clip(name);
        std::unique_ptr<engine::AudioStream> stream = clip->stream->open(0);
        ASSERT_NE(stream, nullptr) << name;
        std::vector<float> opening(1000, 0.0f);
        EXPECT_EQ(stream->read(opening.data(), opening.size()), opening.size())
            << name;  // no wait at the start
    }
}

TEST(GameContent, WithoutStartingTheMusicNoTrackIsPrepared) {
    content::ContentOptions o;
    // The clips and their streams still exist, but nothing prepares them, so opening one gives
    // null however often it is asked for.
    o.renderMusic = false;
    content::GameContent c(o);
    const engine::AudioClip* clip = c.clip("audioClipEarth");
    ASSERT_TRUE(clip && clip->stream);
    EXPECT_FALSE(clip->stream->ready());
    EXPECT_EQ(clip->stream->open(0), nullptr);
    EXPECT_FALSE(c.MusicReady());
}

TEST(GameContent, WithoutAMusicThreadTracksArePreparedByFrameStepsInTheSameTurns) {
    content::ContentOptions o;
    o.renderMusic = false;
    // Without the thread, tracks advance only inside StepMusic, so the loops below control exactly
    // how much work is done.
    o.musicThread = false;
    content::GameContent c(o);
    const engine::AudioClip* chosen = c.clip("audioClipChosen");   // track 3
    const engine::AudioClip* epic = c.clip("audioClipSpaceEpic");  // track 0
    ASSERT_TRUE(chosen && chosen->stream && epic && epic->stream);
    // This budget is 1,048,576, or 128 times the step used below, so a track that is still not
    // ready was held back by the missing start and not by too little work.
    c.StepMusic(1 << 20);
    EXPECT_FALSE(chosen->stream->ready());  // nothing before StartMusic
    c.StartMusic(3);
    int steps = 0;
    // The bound of 100000 steps turns a track that never finishes into a failed assertion instead
    // of an endless loop.
    for (; steps < 100000 && !chosen->stream->ready(); ++steps) c.StepMusic(8192);
    ASSERT_TRUE(chosen->stream->ready());
    EXPECT_GT(steps, 10);  // spread over frames, not done in one
    // The others wait their turn: none is due until one is asked for.
    for (int i = 0; i < 50; ++i) c.StepMusic(8192);
    EXPECT_FALSE(epic->stream->ready());
    EXPECT_EQ(epic->stream->open(0), nullptr);  // asks for it
    for (int i = 0; i < 100000 && !epic->stream->ready(); ++i) c.StepMusic(8192);
    EXPECT_TRUE(epic->stream->ready());
    // The same call gave null before the track was prepared; now it must give a stream.
    EXPECT_NE(epic->stream->open(0), nullptr);
}

}  // namespace
