// Pointer routing in the frame's input stage: clicks, capture of a gesture, the topmost graphic, sliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui_slider.hpp"
#include "engine/ui_text.hpp"
#include "tests/engine/ui_test_support.hpp"

namespace {

using astro::test::UiWorld;
using engine::GameObject;
using engine::Vec2;

class UiPointer : public ::testing::Test, public UiWorld {
  protected:
    astro::test::PointerWitness& game =
        world.createObject("Game").addComponent<astro::test::PointerWitness>();
};

TEST_F(UiPointer, ClickNeedsPressAndReleaseOnTheSameButton) {
    GameObject& a = Panel("A", {-300.f, 0.f}, {300.f, 200.f});
    GameObject& b = Panel("B", {300.f, 0.f}, {300.f, 200.f});
    int& clicksA = MakeButton(a);
    int& clicksB = MakeButton(b);
    const Vec2 onA = Px({-300.f, 0.f});
    const Vec2 onB = Px({300.f, 0.f});

    Tap(onA);
    EXPECT_EQ(clicksA, 1);

    Down(onA);
    Move(onB);
    Up(onB);  // slid off onto another button: neither clicks
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);

    Down(onA);
    Move(Px({0.f, 500.f}));
    Move(onA);
    Up(onA);  // dragged off and back on before letting go
    EXPECT_EQ(clicksA, 2);

    ButtonOf(b).setInteractable(false);
    Tap(onB);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(UiPointer, AGestureStartedOnAButtonBelongsToTheUiUntilItsRelease) {
    MakeButton(Panel("Button", {0.f, 0.f}, {300.f, 200.f}));
    const Vec2 on = Px({0.f, 0.f});
    const Vec2 off = Px({-400.f, -700.f});

    Down(on);
    EXPECT_TRUE(game.uiOwned);
    EXPECT_FALSE(game.pressed || game.held);
    // The input the source wrote is back after the frame, so a source that keeps its state still holds.
    EXPECT_TRUE(world.input().pointerHeld);
    Move(off);  // dragged away: still the UI's
    EXPECT_TRUE(game.uiOwned);
    EXPECT_FALSE(game.held);
    Up(off);  // its release too
    EXPECT_TRUE(game.uiOwned);
    EXPECT_FALSE(game.released);
    Frame();
    EXPECT_FALSE(game.uiOwned);

    // A press beside every control is the game's from start to end, even when released on a button.
    Down(off);
    EXPECT_FALSE(game.uiOwned);
    EXPECT_TRUE(game.pressed && game.held);
    Up(on);
    EXPECT_FALSE(game.uiOwned);
    EXPECT_TRUE(game.released);
}

TEST_F(UiPointer, ATapWithinOneFrameClicksAndStaysHiddenFromTheGame) {
    int& clicks = MakeButton(Panel("Button", {0.f, 0.f}, {300.f, 200.f}));
    auto& in = world.input();
    in.pointerScreen = Px({0.f, 0.f});
    in.pointerPressed = true;
    in.pointerReleased = true;
    in.pointerHeld = false;
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(game.uiOwned);
    EXPECT_FALSE(game.pressed || game.released);
}

// Records, in its own update, whether the click of this frame has already run.
struct ClickOrder : engine::Component {
    std::vector<std::string>* log = nullptr;
    void MessageClick() { log->push_back("click"); }
    void update() override { log->push_back("update"); }
    static constexpr engine::MessageHandler<ClickOrder> kMessages[] = {
        {"MessageClick", &ClickOrder::MessageClick}};
    ENGINE_MESSAGES(kMessages)
};

TEST_F(UiPointer, ClicksRunBeforeTheFramesUpdatesAndWhileTheClockIsStopped) {
    std::vector<std::string> log;
    GameObject& button = Panel("Button", {0.f, 0.f}, {300.f, 200.f});
    button.addComponent<engine::UIButton>().setMessage("MessageClick");
    button.addComponentWith<ClickOrder>([&](ClickOrder& c) { c.log = &log; });
    world.clock().setTimeScale(0.f);
    Down(Px({0.f, 0.f}));
    log.clear();
    Up(Px({0.f, 0.f}));
    EXPECT_EQ(log, (std::vector<std::string>{"click", "update"}));
}

TEST_F(UiPointer, TheTopmostGraphicThatCatchesTouchesDecides) {
    GameObject& under = Panel("Under", {0.f, 0.f}, {400.f, 400.f});
    int& underClicks = MakeButton(under);
    const Vec2 centre = Px({0.f, 0.f});

    // A label drawn over the button lets touches through.
    GameObject& label = world.createObject("Label");
    label.addComponent<engine::RectTransform>().setSize({400.f, 400.f});
    label.addComponent<engine::UIText>().setText("Play");
    Tap(centre);
    EXPECT_EQ(underClicks, 1);

    // A disabled button over it swallows the touch: nothing clicks and the game does not get it either.
    GameObject& over = Panel("Over", {0.f, 0.f}, {400.f, 400.f});
    int& overClicks = MakeButton(over);
    ButtonOf(over).setInteractable(false);
    Down(centre);
    EXPECT_TRUE(game.uiOwned);
    Up(centre);
    EXPECT_EQ(underClicks, 1);
    EXPECT_EQ(overClicks, 0);

    // A plain image over it catches the touch too, but is no control: the game gets it.
    over.setActive(false);
    GameObject& shade = Panel("Shade", {0.f, 0.f}, {400.f, 400.f});
    Down(centre);
    EXPECT_FALSE(game.uiOwned);
    Up(centre);
    EXPECT_EQ(underClicks, 1);

    // Hidden, the shade is not there at all.
    shade.setActive(false);
    Tap(centre);
    EXPECT_EQ(underClicks, 2);
}

TEST_F(UiPointer, AButtonThatGoesAwayDuringThePressDoesNotClick) {
    // The app above the dialog counts, so the count outlives the dialog.
    GameObject& app = world.createObject("App");
    const int& clicks = app.addComponent<astro::test::ClickCounter>().clicks;
    GameObject& dialog = world.createObject("Dialog", &app);
    Panel("ButtonClose", {0.f, 0.f}, {300.f, 200.f}, &dialog)
        .addComponent<engine::UIButton>()
        .setMessage("MessageClick");
    const Vec2 on = Px({0.f, 0.f});

    Down(on);
    dialog.setActive(false);
    Frame();
    dialog.setActive(true);  // back in time for the release: still not the same press
    Up(on);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(game.released);  // the gesture stayed the UI's

    Down(on);
    dialog.destroy();
    Up(on);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointer, ASliderFollowsThePointerFromThePressToTheRelease) {
    GameObject& s = Panel("Slider", {0.f, 0.f}, {800.f, 80.f});
    auto& slider = s.addComponent<engine::UISlider>();
    // The handle is a child image: a press on it moves the slider too.
    Panel("Handle", {0.f, 0.f}, {60.f, 60.f}, &s);
    std::vector<float> seen;
    slider.setOnValueChanged([&](float v) { seen.push_back(v); });
    world.clock().setTimeScale(0.f);  // the options dialog works over a paused game

    Down(Px({-200.f, 0.f}));
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
    Move(Px({800.f, -600.f}));  // past the end and off the slider
    EXPECT_NEAR(slider.value(), 1.f, 1e-4f);
    EXPECT_TRUE(game.uiOwned);
    Up(Px({800.f, -600.f}));
    Move(Px({-400.f, 0.f}));  // after the release the pointer no longer drags it
    EXPECT_NEAR(slider.value(), 1.f, 1e-4f);
    Tap(Px({0.f, 0.f}));  // a press on the handle
    EXPECT_NEAR(slider.value(), 0.5f, 1e-4f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.f, 0.5f}));
}

}  // namespace
