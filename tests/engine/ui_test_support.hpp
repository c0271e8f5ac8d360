// Test support for the engine's UI: a world whose screen is half the canvas, panels, counted buttons, and a
// pointer that plays whole frames the way a back end fills the input.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/world.hpp"

namespace astro::test {

inline constexpr float kUiFrame = 1.f / 60.f;

/// Counts the clicks a button sends as its named message.
class ClickCounter : public engine::Component {
  public:
    void MessageClick() { ++clicks; }
    int clicks = 0;
    static constexpr engine::MessageHandler<ClickCounter> kMessages[] = {
        {"MessageClick", &ClickCounter::MessageClick}};
    ENGINE_MESSAGES(kMessages)
};

/// What the game saw of the pointer in the last update().
class PointerWitness : public engine::Component {
  public:
    void update() override {
        const engine::InputState& in = world().input();
        held = in.pointerHeld;
        pressed = in.pointerPressed;
        released = in.pointerReleased;
        uiOwned = world().ui().ownsPointer();
    }
    bool held = false, pressed = false, released = false, uiOwned = false;
};

/// A 540 x 864 screen without a camera: the canvas maps onto it at half size, canvas (0, 0) at (270, 432).
class UiWorld {
  public:
    UiWorld() { world.setScreenSize({540.f, 864.f}); }

    /// Screen pixel of a canvas point.
    static engine::Vec2 Px(engine::Vec2 canvas) { return {270.f + canvas.x * 0.5f, 432.f - canvas.y * 0.5f}; }

    /// An image of `size` canvas units centred at canvas `position`.
    engine::GameObject& Panel(std::string name, engine::Vec2 position, engine::Vec2 size,
                              engine::GameObject* parent = nullptr) {
        engine::GameObject& o = world.createObject(std::move(name), parent);
        o.setPosition(position);
        o.addComponent<engine::RectTransform>().setSize(size);
        o.addComponent<engine::UIImage>();
        return o;
    }

    /// Makes `o` a button counting its clicks; returns the counter.
    static int& MakeButton(engine::GameObject& o) {
        o.addComponent<engine::UIButton>().setMessage("MessageClick");
        return o.addComponent<ClickCounter>().clicks;
    }

    /// The button on `o` (the test's own wiring, so it is there).
    static engine::UIButton& ButtonOf(engine::GameObject& o) {
        auto* button = o.getComponent<engine::UIButton>();
        if (!button) throw std::logic_error("no button on " + o.name());
        return *button;
    }

    // ---- The pointer, one frame per call, at screen pixels ----

    void Down(engine::Vec2 px) {
        auto& in = world.input();
        in.pointerScreen = px;
        in.pointerPressed = !in.pointerHeld;
        in.pointerHeld = true;
        Frame();
    }
    void Move(engine::Vec2 px) {
        world.input().pointerScreen = px;
        Frame();
    }
    void Up(engine::Vec2 px) {
        auto& in = world.input();
        in.pointerScreen = px;
        in.pointerReleased = in.pointerHeld;
        in.pointerHeld = false;
        Frame();
    }
    void Tap(engine::Vec2 px) {
        Down(px);
        Up(px);
    }
    void Wheel(engine::Vec2 px, float notches) {
        world.input().pointerScreen = px;
        world.input().wheel = notches;
        Frame();
    }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.frame(kUiFrame);
            world.input().clearEdges();
        }
    }

    engine::World world;
};

}  // namespace astro::test
