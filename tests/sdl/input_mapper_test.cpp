// Input mapping: SDL events to the per-frame pointer state, back key, focus loss and fullscreen requests.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/sdl/input_mapper.hpp"

namespace {

using engine::InputState;
using engine::sdl::InputMapper;

// Builds SDL events by hand, feeds them to an InputMapper and checks what lands in an InputState.
// beginFrame() opens a frame by clearing one-frame values such as pointerPressed and wheel while
// pointerHeld stays; handle() then applies each event to the state and returns window signals such
// as a resize, a quit or a lost focus. Mouse positions are multiplied by the scale given to
// setDrawable(), while finger positions are fractions of the drawable size.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions from 0 to 1, not pixels. The id ties the down, motion
// and up events of one finger together.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the key code is set; the scancode stays 0, so the mapper must know Escape, Android's back
// and F11 by their key codes.
SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class InputMapperTest : public ::testing::Test {
  protected:
    // With these numbers the mouse at (100, 300) becomes (200, 600), and a finger at (0.25, 0.5)
    // becomes (200, 640).
    void SetUp() override { mapper.setDrawable(2.f, 2.f, 800, 1280); }  // a double-density window
    InputMapper mapper;
    InputState in;
};

TEST_F(InputMapperTest, MousePressAndReleaseGiveOneEdgeEachInDrawablePixels) {
    mapper.beginFrame(in);
    mapper.handle(MouseButton(true, 100, 300), in);
    EXPECT_TRUE(in.pointerPressed);
    EXPECT_TRUE(in.pointerHeld);
    EXPECT_EQ(in.pointerScreen, (engine::Vec2{200.f, 600.f}));

    mapper.beginFrame(in);
    EXPECT_FALSE(in.pointerPressed);
    EXPECT_TRUE(in.pointerHeld);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 150;
    move.motion.y = 310;
    mapper.handle(move, in);
    EXPECT_EQ(in.pointerScreen, (engine::Vec2{300.f, 620.f}));

    // The release comes in the same frame as the motion; it sets its own edge and drops the held
    // state at once, without waiting for the next beginFrame().
    mapper.handle(MouseButton(false, 150, 310), in);
    EXPECT_TRUE(in.pointerReleased);
    EXPECT_FALSE(in.pointerHeld);
}

TEST_F(InputMapperTest, TapWithinOneFrameKeepsBothEdges) {
    mapper.beginFrame(in);
    mapper.handle(MouseButton(true, 10, 10), in);
    mapper.handle(MouseButton(false, 10, 10), in);
    // The button is already up when the frame is read, so pointerHeld alone would miss this tap;
    // the two edges are what tell of it.
    EXPECT_TRUE(in.pointerPressed);
    EXPECT_TRUE(in.pointerReleased);
    EXPECT_FALSE(in.pointerHeld);
}

TEST_F(InputMapperTest, OtherButtonsAndTouchMadeMouseEventsAreIgnored) {
    mapper.beginFrame(in);
    mapper.handle(MouseButton(true, 10, 10, SDL_BUTTON_RIGHT), in);
    // SDL also makes mouse events out of touches and marks them with SDL_TOUCH_MOUSEID. Taking
    // them as well as the finger events would count one touch twice.
    mapper.handle(MouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), in);
    EXPECT_FALSE(in.pointerPressed);
    EXPECT_FALSE(in.pointerHeld);
}

TEST_F(InputMapperTest, FirstFingerIsThePointerAndOthersAreIgnored) {
    mapper.beginFrame(in);
    mapper.handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), in);
    EXPECT_TRUE(in.pointerPressed);
    EXPECT_EQ(in.pointerScreen, (engine::Vec2{200.f, 640.f}));
    mapper.handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), in);
    mapper.handle(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), in);
    EXPECT_EQ(in.pointerScreen, (engine::Vec2{200.f, 640.f}));
    mapper.handle(MouseButton(false, 1, 1), in);  // a mouse cannot end a touch
    EXPECT_TRUE(in.pointerHeld);

    mapper.beginFrame(in);
    // The second finger's lift must not release the pointer, which belongs to finger 7 until that
    // finger goes up.
    mapper.handle(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f), in);
    EXPECT_TRUE(in.pointerHeld);
    mapper.handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), in);
    mapper.handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), in);
    EXPECT_TRUE(in.pointerReleased);
    EXPECT_FALSE(in.pointerHeld);
    EXPECT_EQ(in.pointerScreen, (engine::Vec2{400.f, 640.f}));
    EXPECT_FALSE(mapper.fingerDown());
}

TEST_F(InputMapperTest, WheelNotchesAddUpWithinAFrameAwayFromThePlayerPositive) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only preciseY is filled in and the whole-number y stays 0, so the mapper has to read the
    // precise value: 1.5 + 1.5 gives 3.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.mouseX = 40;
    wheel.wheel.mouseY = 60;
    mapper.beginFrame(in);
    mapper.handle(wheel, in);
    mapper.handle(wheel, in);
    EXPECT_FLOAT_EQ(in.wheel, 3.f);
    EXPECT_EQ(in.pointerScreen, (engine::Vec2{80.f, 120.f}));  // what is under the mouse scrolls
    // A system set to turn the other way reports flipped notches; the game sees the same direction.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.preciseY = -1.f;
    mapper.beginFrame(in);
    mapper.handle(wheel, in);
    // A flipped event is negated, so -1 becomes 1.
    EXPECT_FLOAT_EQ(in.wheel, 1.f);
    mapper.beginFrame(in);
    EXPECT_EQ(in.wheel, 0.f);
}

TEST_F(InputMapperTest, EscapeAndAndroidBackAreTheBackKeyOnRelease) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        mapper.beginFrame(in);
        mapper.handle(Key(SDL_KEYDOWN, key), in);
        EXPECT_FALSE(in.backReleased);
        mapper.handle(Key(SDL_KEYUP, key), in);
        EXPECT_TRUE(in.backReleased) << key;
    }
}

TEST_F(InputMapperTest, LosingFocusLetsGoWithoutAReleaseAndAsksForAPause) {
    mapper.beginFrame(in);
    mapper.handle(MouseButton(true, 10, 10), in);
    // Clears the press edge but keeps the button held, so the focus is lost in the middle of a
    // hold.
    mapper.beginFrame(in);
    // The second event finds nothing held any more and must still report the loss.
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        const engine::sdl::WindowSignals s = mapper.handle(Window(what), in);
        EXPECT_TRUE(s.focusLost);
    }
    EXPECT_FALSE(in.pointerHeld);
    EXPECT_FALSE(in.pointerReleased);  // a held ball is not launched by switching windows
}

TEST_F(InputMapperTest, WindowSignals) {
    EXPECT_TRUE(mapper.handle(Key(SDL_KEYDOWN, SDLK_F11), in).toggleFullscreen);
    EXPECT_TRUE(mapper.handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED), in).resized);
    EXPECT_TRUE(mapper.handle(Window(SDL_WINDOWEVENT_CLOSE), in).quit);
    // Closing the window is told twice: in the returned signals and in the input state.
    EXPECT_TRUE(in.quitRequested);
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_F11);
    repeat.key.repeat = 1;
    EXPECT_FALSE(mapper.handle(repeat, in).toggleFullscreen);  // holding F11 does not flicker
}

}  // namespace
