// The dialogs and the map under the engine's own pointer routing: what a finger on the screen reaches once
// the dialogs' touch targets are prepared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/build_dialogs.hpp"
#include "app/dialogs/dialog_options.hpp"
#include "app/dialogs/dialog_play.hpp"
#include "app/map/build_map.hpp"
#include "app/map/map.hpp"
#include "engine/ui_slider.hpp"
#include "tests/app/app_fixture.hpp"

namespace {

class DialogTouch : public astro::test::AppScene {
  protected:
    DialogTouch() {
        world.setScreenSize({540.0f, 864.0f});  // no camera: the canvas at half size, its centre mid-screen
        map = &BuildMap(world, *root, SceneContent{});
        BuildDialogs(world, *root, SceneContent{});
        map->Run();
    }
    /// Screen pixel of a canvas point.
    static engine::Vec2 Px(engine::Vec2 canvas) {
        return {270.0f + canvas.x * 0.5f, 432.0f - canvas.y * 0.5f};
    }
    engine::Vec2 PxOf(std::string_view name) const {
        engine::UIButton* button = ActiveButton(name);
        return button != nullptr ? Px(button->gameObject().position()) : engine::Vec2{-1.0f, -1.0f};
    }
    void Pointer(engine::Vec2 px, bool held) {
        engine::InputState& in = world.input();
        in.pointerScreen = px;
        in.pointerPressed = held && !in.pointerHeld;
        in.pointerReleased = !held && in.pointerHeld;
        in.pointerHeld = held;
        world.frame(kFrame);
        in.clearEdges();
    }
    void Tap(engine::Vec2 px) {
        Pointer(px, true);
        Pointer(px, false);
    }

    CMap* map = nullptr;
};

TEST_F(DialogTouch, ALevelButtonOnTheMapOpensToAFingerButNotThroughAnOpenDialog) {
    const engine::Vec2 level1 = PxOf("ButtonLevel1");
    Tap(level1);
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"MessageLevel"});

    Open<CDialogOptions>(0.0f, 0.3f);
    Run(0.4f);
    Tap(level1);  // behind the shadow
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"MessageLevel"});
}

TEST_F(DialogTouch, TheCaptionOfAButtonLetsTheTouchThroughToIt) {
    Open<CDialogPlay>(0.0f, 0.3f);
    Run(0.4f);
    Tap(PxOf("ButtonPlay"));  // the caption text lies over the middle of the button
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"MessagePlay"});
}

TEST_F(DialogTouch, DraggingAlongTheSoundGrooveSetsTheVolumeAndPlaysTheSample) {
    CDialogOptions& options = Open<CDialogOptions>(0.0f, 0.3f);
    Run(0.4f);
    const engine::Vec2 groove = options.sliderSounds->gameObject().position();
    // From near the left end to near the right end: the value follows the finger, the sample plays.
    Pointer(Px({groove.x - 250.0f, groove.y}), true);
    const float low = options.sliderSounds->value();
    Pointer(Px({groove.x + 250.0f, groove.y}), true);
    Pointer(Px({groove.x + 250.0f, groove.y}), false);
    const float high = options.sliderSounds->value();
    EXPECT_LT(low, 0.2f);
    EXPECT_GT(high, 0.8f);
    EXPECT_FLOAT_EQ(prefs.getFloat("Sound Volume", -1.0f), high);
    bool sampled = false;
    for (const engine::AudioSource* source : sound->audioSources) sampled = sampled || source->isPlaying();
    EXPECT_TRUE(sampled);
    EXPECT_FLOAT_EQ(options.sliderMusic->value(), 0.4f);  // the other slider is left alone
}

}  // namespace
