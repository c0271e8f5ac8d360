// Keys and pads to the per-frame input: steering, the launch and press controls, focus moves, pause, mute,
// and a pad pulled out.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/sdl/input_mapper.hpp"

namespace {

using engine::FocusMove;
using engine::InputState;
using engine::sdl::Gamepads;
using engine::sdl::InputMapper;

// The key a US layout gives for a scancode (SDL's own table needs its video started).
SDL_Keycode Sym(SDL_Scancode code) {
    // Letters, Space, Tab and Enter have their character as key code, so they need their own
    // cases. Keys without a character, such as the arrows, have a key code made from the scancode
    // plus a mask bit, which the default builds.
    switch (code) {
        case SDL_SCANCODE_RETURN:
            return SDLK_RETURN;
        case SDL_SCANCODE_SPACE:
            return SDLK_SPACE;
        case SDL_SCANCODE_TAB:
            return SDLK_TAB;
        case SDL_SCANCODE_P:
            return SDLK_p;
        case SDL_SCANCODE_M:
            return SDLK_m;
        case SDL_SCANCODE_A:
            return SDLK_a;
        case SDL_SCANCODE_D:
            return SDLK_d;
        default:
            return SDL_SCANCODE_TO_KEYCODE(code);
    }
}

// Sets both the scancode and the key code, as a real key event does, along with the modifiers and
// the repeat flag that tells a held key's repeats from its first press.
SDL_Event Key(bool down, SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = Sym(code);
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// The pad number is the joystick's instance id. Most tests leave it at 3, so their events all come
// from one pad.
SDL_Event PadButton(bool down, SDL_GameControllerButton button, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// Moves the left stick sideways only; x runs from -32768 at full left to 32767 at full right.
SDL_Event Stick(int16_t x, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = x;
    return e;
}

// For a removal SDL puts the instance id in cdevice.which, the same number the button and axis
// events carry, so the mapper can compare it with the pad in use.
SDL_Event Unplug(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

// The mapper and the input last for the whole test, so held keys and pads carry over from one
// Send() to the next, and one-frame edges stay set until NextFrame(). No drawable size is set
// because no test here moves the pointer.
class KeyPadMapper : public ::testing::Test {
  protected:
    engine::sdl::WindowSignals Send(const SDL_Event& e) { return mapper.handle(e, input); }
    void NextFrame() { mapper.beginFrame(input); }

    InputMapper mapper;
    InputState input;
};

TEST_F(KeyPadMapper, ArrowsAndLettersSteerAndTheSideHeldLastWins) {
    Send(Key(true, SDL_SCANCODE_LEFT));
    EXPECT_EQ(input.steer, -1.f);
    Send(Key(true, SDL_SCANCODE_D));
    EXPECT_EQ(input.steer, 1.f) << "both sides held: the later one";
    Send(Key(false, SDL_SCANCODE_D));
    EXPECT_EQ(input.steer, -1.f) << "the first side is still held";
    // Two keys for one side: letting go of one keeps steering.
    Send(Key(true, SDL_SCANCODE_A));
    // A now holds the left side alone. A single flag for each side would drop to 0 here, so the
    // mapper has to know which keys are down.
    Send(Key(false, SDL_SCANCODE_LEFT));
    EXPECT_EQ(input.steer, -1.f);
    Send(Key(false, SDL_SCANCODE_A));
    EXPECT_EQ(input.steer, 0.f);
}

TEST_F(KeyPadMapper, SpaceAndUpShareTheLaunchControlWhichGoesUpWithTheLastKey) {
    Send(Key(true, SDL_SCANCODE_SPACE));
    EXPECT_TRUE(input.actionPressed);
    EXPECT_TRUE(input.actionHeld);
    EXPECT_TRUE(input.confirmPressed) << "Space also presses the focused control";
    NextFrame();
    Send(Key(true, SDL_SCANCODE_UP));
    // Up joins a control that Space already holds and Space then repeats; neither may count as a
    // new press.
    Send(Key(true, SDL_SCANCODE_SPACE, KMOD_NONE, 1));  // key repeat
    EXPECT_FALSE(input.actionPressed) << "already held: no second press";
    Send(Key(false, SDL_SCANCODE_SPACE));
    EXPECT_FALSE(input.actionReleased) << "Up still holds it";
    Send(Key(false, SDL_SCANCODE_UP));
    EXPECT_TRUE(input.actionReleased);
    EXPECT_FALSE(input.actionHeld);
    NextFrame();
    EXPECT_FALSE(input.actionReleased);
}

TEST_F(KeyPadMapper, KeysGiveFocusMovesPressesPauseAndMute) {
    struct Case {
        SDL_Scancode code;
        Uint16 mod;
        FocusMove move;
    };
    // The two Tab cases differ only in Shift, which turns Next into Previous.
    const Case cases[] = {{SDL_SCANCODE_UP, KMOD_NONE, FocusMove::Up},
                          {SDL_SCANCODE_DOWN, KMOD_NONE, FocusMove::Down},
                          {SDL_SCANCODE_LEFT, KMOD_NONE, FocusMove::Left},
                          {SDL_SCANCODE_RIGHT, KMOD_NONE, FocusMove::Right},
                          {SDL_SCANCODE_TAB, KMOD_NONE, FocusMove::Next},
                          {SDL_SCANCODE_TAB, KMOD_LSHIFT, FocusMove::Previous}};
    // Each round opens a new frame and lets its key go, so neither a move nor a held key leaks
    // into the next case.
    for (const Case& c : cases) {
        NextFrame();
        Send(Key(true, c.code, c.mod, 1));  // a held key repeats its move
        EXPECT_EQ(input.focusMove, c.move) << SDL_GetScancodeName(c.code);
        EXPECT_TRUE(input.keyUsed);
        Send(Key(false, c.code));
    }
    NextFrame();
    Send(Key(true, SDL_SCANCODE_RETURN));
    EXPECT_TRUE(input.confirmPressed);
    EXPECT_FALSE(input.actionPressed) << "Enter presses the focus but does not launch";
    Send(Key(false, SDL_SCANCODE_RETURN));
    EXPECT_FALSE(input.confirmHeld);

    NextFrame();
    Send(Key(true, SDL_SCANCODE_P));
    EXPECT_FALSE(input.pauseReleased) << "pause goes on the key's release, as the back key does";
    Send(Key(false, SDL_SCANCODE_P));
    EXPECT_TRUE(input.pauseReleased);
    // Pause and back are separate edges, so P must not also act as the back key.
    EXPECT_FALSE(input.backReleased);

    NextFrame();
    Send(Key(true, SDL_SCANCODE_M));
    EXPECT_TRUE(input.muteToggled);
    NextFrame();
    // M was not let go in between, so this is the repeat of the same press, now in a new frame.
    Send(Key(true, SDL_SCANCODE_M, KMOD_NONE, 1));
    EXPECT_FALSE(input.muteToggled) << "holding M does not flicker the sound";

    NextFrame();
    EXPECT_TRUE(Send(Key(true, SDL_SCANCODE_RETURN, KMOD_LALT)).toggleFullscreen);
    EXPECT_FALSE(input.confirmPressed) << "Alt+Enter is fullscreen, not a press";
}

TEST_F(KeyPadMapper, LosingTheFocusLetsGoOfKeysWithoutLaunching) {
    Send(Key(true, SDL_SCANCODE_RIGHT));
    Send(Key(true, SDL_SCANCODE_SPACE));
    // Ends the frame of the press, leaving Right and Space held with no fresh edges.
    NextFrame();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(Send(lost).focusLost);
    EXPECT_EQ(input.steer, 0.f);
    EXPECT_FALSE(input.actionHeld);
    // A release edge here would look like the player letting go of Space, so the held state is
    // dropped without one.
    EXPECT_FALSE(input.actionReleased);
    // The key-ups that arrive when the window comes back change nothing.
    Send(Key(false, SDL_SCANCODE_SPACE));
    EXPECT_FALSE(input.actionReleased);
}

TEST_F(KeyPadMapper, TheStickHasADeadZoneAndTheDpadWinsOverIt) {
    EXPECT_EQ(Gamepads::shapeAxis(0), 0.f);
    // 0.2 of full travel is still inside the dead zone.
    EXPECT_EQ(Gamepads::shapeAxis(static_cast<int16_t>(0.2f * 32767)), 0.f);
    EXPECT_NEAR(Gamepads::shapeAxis(32767), 1.f, 1e-6f);
    // -32768 / 32767 is about -1.00003, outside this tolerance, so the negative end has to be
    // brought to -1 exactly.
    EXPECT_NEAR(Gamepads::shapeAxis(-32768), -1.f, 1e-6f);
    // Past the dead zone the travel is stretched to the full range. The numbers fit a zone of
    // 0.25: (0.625 - 0.25) / 0.75 = 0.5. The cast drops a fraction, hence the wider tolerance.
    EXPECT_NEAR(Gamepads::shapeAxis(static_cast<int16_t>(0.625f * 32767)), 0.5f, 1e-3f);

    Send(Stick(-32768));
    EXPECT_NEAR(input.steer, -1.f, 1e-6f);
    EXPECT_TRUE(input.keyUsed);
    // The stick is still at full left when the D-pad goes right, so the two disagree and the D-pad
    // decides. The same press also moves the focus.
    Send(PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    EXPECT_EQ(input.steer, 1.f);
    EXPECT_EQ(input.focusMove, FocusMove::Right);
    Send(PadButton(false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    // 1000 of 32767 is about 0.03, well inside the dead zone.
    Send(Stick(1000));
    EXPECT_EQ(input.steer, 0.f) << "a stick resting near the centre does not creep";
    // Keys still steer while a pad is in use.
    Send(Key(true, SDL_SCANCODE_LEFT));
    EXPECT_EQ(input.steer, -1.f);
}

TEST_F(KeyPadMapper, PadButtonsLaunchPressGoBackAndPause) {
    Send(PadButton(true, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.actionPressed);
    EXPECT_TRUE(input.confirmPressed);
    Send(PadButton(false, SDL_CONTROLLER_BUTTON_A));
    // No frame passes between A going down and up, so both edges show in the same frame.
    EXPECT_TRUE(input.actionReleased);
    NextFrame();
    Send(PadButton(true, SDL_CONTROLLER_BUTTON_B));
    EXPECT_FALSE(input.backReleased);
    // Back and pause on a pad go on the release, as their keys do.
    Send(PadButton(false, SDL_CONTROLLER_BUTTON_B));
    EXPECT_TRUE(input.backReleased);
    Send(PadButton(true, SDL_CONTROLLER_BUTTON_START));
    Send(PadButton(false, SDL_CONTROLLER_BUTTON_START));
    EXPECT_TRUE(input.pauseReleased);
    NextFrame();
    Send(PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_UP));
    EXPECT_EQ(input.focusMove, FocusMove::Up);
    EXPECT_FALSE(input.actionPressed) << "the D-pad's up moves the focus only";
}

TEST_F(KeyPadMapper, PullingOutThePadInUsePausesAndAnotherPadDoesNot) {
    // Using pad 3 makes it the pad in use, with both the stick and A held when it is pulled out.
    Send(Stick(-32768, 3));
    Send(PadButton(true, SDL_CONTROLLER_BUTTON_A, 3));
    NextFrame();
    EXPECT_FALSE(Send(Unplug(7)).focusLost) << "a pad nobody used";
    // The stick's steering must survive the removal of a pad that was not in use.
    EXPECT_NEAR(input.steer, -1.f, 1e-6f);
    const auto signals = Send(Unplug(3));
    // A pulled pad is reported with the same signal as a lost window focus, so whoever handles
    // that signal needs no separate case for pads.
    EXPECT_TRUE(signals.focusLost);
    EXPECT_EQ(input.steer, 0.f);
    EXPECT_FALSE(input.actionHeld);
    EXPECT_FALSE(input.actionReleased) << "the ball held on the bat stays held";
    // A second pad takes over from nothing held.
    NextFrame();
    Send(PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 5));
    EXPECT_EQ(input.steer, -1.f);
    // Pad 5 holds the same D-pad side that pad 3 now releases. Without a check of the pad's id
    // this event would stop pad 5's steering.
    EXPECT_FALSE(Send(PadButton(false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 3)).focusLost);
    EXPECT_EQ(input.steer, -1.f) << "the unplugged pad's late release is ignored";
}

}  // namespace
