// Headless models the back end draws and plays: camera conversions, audio timing, particle effects, UI.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio_backend.hpp"
#include "engine/audio_source.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/particle_effect.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_scroll_view.hpp"
#include "engine/ui_slider.hpp"
#include "engine/world.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;

// Runs the camera, audio, particle and widget models without a window or sound device and reads
// their state directly. Time advances only through world.frame, so audio and particle tests count
// frames of 1/60 s to land just before and just after an expected end. Several tests create an
// object inactive, fill in the settings and then activate it, because an effect starts to play
// when it is enabled.
constexpr float kDt = 1.f / 60.f;

// Compares each axis with a tolerance, since conversions between screen and world go through
// divisions that need not come out exact.
void expectNear(Vec2 a, Vec2 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

TEST(Camera, ScreenToWorldThroughALetterboxedViewportAndBack) {
    World world;
    world.setScreenSize({1080.f, 2400.f});
    GameObject& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    world.createObject("other camera").addComponent<engine::Camera>();
    auto& camera = cameraObject.addComponent<engine::Camera>();
    EXPECT_EQ(world.mainCamera(), &camera);  // the tagged one wins over the earlier one
    // This is half the visible height in world units, so the view reaches from -11.2 to 11.2
    // vertically. Half the width is that times the aspect: 11.2 * 0.625 = 7.
    camera.setOrthographicSize(11.2f);
    // Bars above and below: the play field's 1:1.6 fills the middle 72 % of the height.
    camera.setViewport({0.f, 0.14f, 1.f, 0.72f});
    // The aspect is that of the viewport, not of the screen: 2400 * 0.72 = 1728 pixels high, and
    // 1080 / 1728 = 0.625.
    EXPECT_NEAR(camera.aspect(), 1080.f / (2400.f * 0.72f), 1e-5f);
    expectNear(camera.screenToWorld({540.f, 1200.f}), {0.f, 0.f});
    // The top edge of the viewport is 14 % below the top of the screen.
    expectNear(camera.screenToWorld({1080.f, 2400.f * 0.14f}), {7.f, 11.2f});
    // The bottom edge lies at 0.14 + 0.72 = 0.86 of the screen's height. Screen y grows downward
    // and world y upward, hence the negative result.
    expectNear(camera.screenToWorld({0.f, 2400.f * 0.86f}), {-7.f, -11.2f});
    const Vec2 p{-3.5f, 6.6f};
    expectNear(camera.screenToWorld(camera.worldToScreen(p)), p);
    cameraObject.setPosition({1.f, 2.f});
    // The centre of the viewport always maps to the camera's own position, so moving the camera
    // shifts the result by the same amount.
    expectNear(camera.screenToWorld({540.f, 1200.f}), {1.f, 2.f});
}

// Keeps the calls in order so a test can compare the whole sequence, which also reveals calls that
// should not have come. play reads the clip's name, so the source needs a clip by then.
struct CountingBackend : engine::AudioBackend {
    std::vector<std::string> events;
    void play(engine::AudioSource& s) override { events.push_back("play " + s.clip()->name); }
    void stop(engine::AudioSource&) override { events.emplace_back("stop"); }
    void update(engine::AudioSource&) override { events.emplace_back("update"); }
};

TEST(AudioSource, NonLoopingClipEndsAfterLengthOverPitchOfRealTime) {
    World world;
    CountingBackend backend;
    world.setAudioBackend(&backend);
    engine::AudioClip clip{"hit", 0.5f, nullptr, nullptr};
    auto& source = world.createObject("audio").addComponent<engine::AudioSource>();
    source.setClip(&clip);
    source.setPitch(2.f);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    world.clock().setTimeScale(0.f);  // sounds keep time while the game is paused
    // At pitch 2 the 0.5 s clip lasts 0.25 s, which is 15 frames. After 14 frames, about 0.233 s,
    // it must still play; the two frames that follow leave room for rounding in the summed frame
    // times.
    for (int i = 0; i < 14; ++i) world.frame(kDt);
    EXPECT_TRUE(source.isPlaying());
    world.frame(kDt);
    world.frame(kDt);  // 0.25 s of real time at pitch 2
    EXPECT_FALSE(source.isPlaying());
    // The source itself notices the end of the clip and tells the back end to stop.
    EXPECT_EQ(backend.events, (std::vector<std::string>{"play hit", "stop"}));
}

TEST(AudioSource, LoopingKeepsPlayingAndDeactivationStops) {
    World world;
    engine::AudioClip clip{"music", 0.1f, nullptr, nullptr};
    GameObject& object = world.createObject("music");
    auto& source = object.addComponent<engine::AudioSource>();
    source.setClip(&clip);
    source.setLoop(true);
    source.play();
    // One second over a 0.1 s clip wraps the playhead about ten times, and it has to stay below
    // the clip's length. No back end is set here, so the model keeps time by itself.
    for (int i = 0; i < 60; ++i) world.frame(kDt);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.playhead(), 0.1f);
    object.setActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.play();  // inactive: refused
    EXPECT_FALSE(source.isPlaying());
}

TEST(ParticleEffect, BurstEndsAndReturnsItsObjectToThePool) {
    World world;
    GameObject& object = world.createObject("burst");
    // Inactive before the effect is added, so that the burst does not start with default settings.
    object.setActive(false);
    auto& fx = object.addComponent<engine::ParticleEffect>();
    fx.settings.burstCount = 12;
    fx.settings.duration = 0.2f;
    fx.setStartLifetime(0.5f);
    fx.deactivateWhenDone = true;
    object.setPosition({2.f, 3.f});
    object.setActive(true);  // plays on enable
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_EQ(fx.particles().size(), 12u);
    // Particles hold world positions: the burst starts where the object was moved to before it was
    // activated.
    EXPECT_EQ(fx.particles()[0].position, (Vec2{2.f, 3.f}));
    // 29 frames are about 0.483 s. The effect's duration of 0.2 s is long over, but particles live
    // for 0.5 s and the object must stay active until they are gone. Three more frames reach about
    // 0.533 s.
    for (int i = 0; i < 29; ++i) world.frame(kDt);
    EXPECT_TRUE(object.activeSelf());
    for (int i = 0; i < 3; ++i) world.frame(kDt);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_FALSE(object.activeSelf());
}

TEST(ParticleEffect, RadiusSpreadsAndDragShapeTheBurst) {
    World world;
    GameObject& object = world.createObject("burst");
    object.setActive(false);
    auto& fx = object.addComponent<engine::ParticleEffect>();
    fx.settings.burstCount = 200;
    // Raised along with the burst count so that the limit cannot cut the burst short.
    fx.settings.maxParticles = 200;
    fx.settings.speed = 4.f;
    // With no spread every particle starts at speed 4, so the drag check at the end can look at
    // the first one alone: 4 * (1 - 2/60) is about 3.867.
    fx.settings.speedSpread = 0.f;
    fx.settings.emitRadius = 0.5f;
    fx.settings.lifetimeSpread = 0.5f;
    fx.settings.drag = 2.f;
    fx.settings.sizeSpread = 0.25f;
    fx.setStartLifetime(1.f);
    object.setPosition({1.f, -1.f});
    object.setActive(true);
    ASSERT_EQ(fx.particles().size(), 200u);
    // The starting values lie outside the possible range on the far side, so the first particle
    // replaces them.
    float shortest = 10.f, longest = 0.f, farthest = 0.f;
    float smallest = 10.f, largest = 0.f;
    for (const auto& p : fx.particles()) {
        shortest = std::min(shortest, p.lifetime);
        longest = std::max(longest, p.lifetime);
        farthest = std::max(farthest, (p.position - Vec2{1.f, -1.f}).length());
        smallest = std::min(smallest, p.size);
        largest = std::max(largest, p.size);
    }
    // Lifetimes spread over 0.5 ... 1.5 s, starts over the whole disc but never outside it.
    EXPECT_GE(shortest, 0.5f);
    EXPECT_LE(longest, 1.5f);
    // The limits above would also hold if the spread were ignored and every lifetime were 1. These
    // two fail in that case: among 200 particles some have to fall near each end.
    EXPECT_LT(shortest, 0.7f);
    EXPECT_GT(longest, 1.3f);
    EXPECT_LE(farthest, 0.5f + 1e-5f);
    // Rules out a burst that starts at the centre or bunches close to it.
    EXPECT_GT(farthest, 0.4f);
    // Sizes spread over 0.75 ... 1.25 of the settings' sizes.
    EXPECT_GE(smallest, 0.75f);
    EXPECT_LE(largest, 1.25f);
    EXPECT_LT(smallest, 0.8f);
    EXPECT_GT(largest, 1.2f);
    world.frame(kDt);
    // Drag 2 takes a thirtieth of the speed per 1/60 s frame.
    EXPECT_NEAR(fx.particles()[0].velocity.length(), 4.f * (1.f - 2.f * kDt), 1e-4f);
}

TEST(ParticleEffect, ClearAndPlayWithChildren) {
    World world;
    GameObject& root = world.createObject("star");
    GameObject& child = world.createObject("sparkle", &root);
    auto& parent = root.addComponent<engine::ParticleEffect>();
    auto& inner = child.addComponent<engine::ParticleEffect>();
    // Both effects loop, so neither can end by itself and only the calls on the parent change
    // their state.
    parent.settings.looping = true;
    inner.settings.looping = true;
    parent.clear();
    EXPECT_TRUE(parent.particles().empty());
    EXPECT_TRUE(inner.particles().empty());
    parent.stop();
    EXPECT_FALSE(inner.isPlaying());
    parent.play();
    EXPECT_TRUE(inner.isPlaying());
    // No frame runs between play and this check, so the child has to emit as soon as it is started
    // through its parent.
    EXPECT_FALSE(inner.particles().empty());
}

// Stands on the button's parent and counts what arrives, which shows that a click sends its
// message up the tree.
struct MapControl : engine::Component {
    int quits = 0;
    void MessageQuit() { ++quits; }
    static constexpr engine::MessageHandler<MapControl> kMessages[] = {
        {"MessageQuit", &MapControl::MessageQuit}};
    ENGINE_MESSAGES(kMessages)
};

TEST(UIWidgets, ButtonSendsItsMessageUpwardOnlyWhileLive) {
    World world;
    GameObject& root = world.createObject("app");
    auto& control = root.addComponent<MapControl>();
    GameObject& buttonObject = world.createObject("ButtonQuit", &root);
    auto& button = buttonObject.addComponent<engine::UIButton>();
    button.setMessage("MessageQuit");
    int callbacks = 0;
    button.setOnClick([&] { ++callbacks; });
    EXPECT_TRUE(button.click());
    button.setInteractable(false);
    EXPECT_FALSE(button.click());
    button.setInteractable(true);
    buttonObject.setActive(false);
    EXPECT_FALSE(button.click());
    // Of the three clicks only the first counts. The refused ones must reach neither the message
    // receiver nor the callback, so both counts stay at 1.
    EXPECT_EQ(control.quits, 1);
    EXPECT_EQ(callbacks, 1);
}

// The callback hears the stored value, not the requested one: 7 is clamped to 1 before it is
// reported. Repeating 0.5 is no change and stays silent.
TEST(UIWidgets, SliderClampsAndNotifiesOnlyOnChange) {
    World world;
    auto& slider = world.createObject("slider").addComponent<engine::UISlider>();
    std::vector<float> seen;
    slider.setOnValueChanged([&](float v) { seen.push_back(v); });
    slider.setValue(0.5f);
    slider.setValue(0.5f);
    slider.setValue(7.f);
    // NaN has to be turned away explicitly, as it differs from every value, itself included, and
    // so would always look like a change.
    slider.setValue(std::numeric_limits<float>::quiet_NaN());
    // Stores the value without calling back, so 0.25 shows up in value() but not in `seen`.
    slider.setValueWithoutNotify(0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.f}));
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);

    auto& scroll = world.createObject("scroll").addComponent<engine::UIScrollView>();
    // The scroll position is held to 0 ... 1 at both ends, so a request beyond the content stops
    // at its edge.
    scroll.setVerticalNormalizedPosition(1.4f);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.f);
    scroll.setVerticalNormalizedPosition(-0.2f);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 0.f);
}

}  // namespace
