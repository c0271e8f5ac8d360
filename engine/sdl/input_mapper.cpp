// Input mapping.
#include "engine/sdl/input_mapper.hpp"

#include <SDL.h>

namespace engine::sdl {

// Mouse positions arrive in window points and are multiplied by the scale, while finger positions
// arrive as fractions of the window and are multiplied by the drawable size. With 2 pixels per
// point a click at (100, 50) becomes (200, 100); on a drawable 1920 wide a touch at x 0.5 becomes
// 960.
void InputMapper::setDrawable(float pixelsPerPointX, float pixelsPerPointY, int drawableWidth,
                              int drawableHeight) {
    // A zero, negative or NaN scale fails the comparison and falls back to 1, so pointer positions
    // never collapse onto the origin.
    scaleX_ = pixelsPerPointX > 0.f ? pixelsPerPointX : 1.f;
    scaleY_ = pixelsPerPointY > 0.f ? pixelsPerPointY : 1.f;
    drawableW_ = static_cast<float>(drawableWidth > 0 ? drawableWidth : 1);
    drawableH_ = static_cast<float>(drawableHeight > 0 ? drawableHeight : 1);
}

void InputMapper::press(InputState& input, Vec2 at) const {
    input.lastDevice = InputDevice::Pointer;
    input.pointerScreen = at;
    // The edge is raised only when going from up to down; a second press while held just moves the
    // pointer.
    if (!input.pointerHeld) input.pointerPressed = true;
    input.pointerHeld = true;
}

void InputMapper::release(InputState& input, Vec2 at) const {
    input.pointerScreen = at;
    // A release with nothing held gives no edge. When a lost focus has already cleared
    // pointerHeld, the button's later up event therefore only moves the pointer.
    if (input.pointerHeld) input.pointerReleased = true;
    input.pointerHeld = false;
}

namespace {

// Bits of the keys that share a control.
enum : uint32_t { kArrow = 1, kLetter = 2, kSpace = 4, kUp = 8, kEnter = 16, kPadEnter = 32 };

}  // namespace

// Works out steering, action and confirm afresh from the key bits and the pad state. Edges come
// from comparing the result with the held flags already in `input`, so the same InputState has to
// be passed from frame to frame. Edges are only ever set here; beginFrame clears them.
void InputMapper::refreshHeld(InputState& input) {
    const PadState& pad = pads_.state();
    float steer = 0.f;
    if (leftKeys_ != 0 && rightKeys_ != 0) {
        // Hold Left, then Right as well: steering goes from -1 to 1. Let go of Right and only the
        // left bits remain, so it returns to -1 without a new press.
        steer = lastKeySteer_;
    } else if (leftKeys_ != 0 || rightKeys_ != 0) {
        steer = leftKeys_ != 0 ? -1.f : 1.f;
    } else if (pad.left != pad.right) {
        // Keys come before the D-pad and the D-pad before the stick. The stick counts only when
        // the D-pad shows neither direction, or both.
        steer = pad.left ? -1.f : 1.f;
    } else {
        steer = pad.stickX;
    }
    input.steer = steer;
    // Keys and pad A are joined before the edges are taken: letting go of Space while pad A is
    // still down gives no release.
    const bool action = actionKeys_ != 0 || pad.a;
    if (action && !input.actionHeld) input.actionPressed = true;
    if (!action && input.actionHeld) input.actionReleased = true;
    input.actionHeld = action;
    const bool confirm = confirmKeys_ != 0 || pad.a;
    if (confirm && !input.confirmHeld) input.confirmPressed = true;
    input.confirmHeld = confirm;
}

// The held flags are cleared directly instead of through refreshHeld, which would find actionHeld
// set with no key down and raise actionReleased. The pointer is left alone; the window events that
// need it dropped do so themselves.
void InputMapper::letGo(InputState& input) {
    // Nothing stays held, and nothing goes up either: a lost focus must not launch a held ball.
    leftKeys_ = rightKeys_ = actionKeys_ = confirmKeys_ = 0;
    pads_.release();
    input.steer = 0.f;
    input.actionHeld = false;
    input.confirmHeld = false;
}

void InputMapper::key(const SDL_Event& event, InputState& input, WindowSignals& signals) {
    const bool down = event.type == SDL_KEYDOWN;
    // `down` is also true for auto-repeats, `first` is not. Focus moves test `down` and so repeat
    // while a key is held; fullscreen, mute and the steering order react once per press.
    const bool first = down && event.key.repeat == 0;
    const SDL_Keycode sym = event.key.keysym.sym;
    const SDL_Scancode code = event.key.keysym.scancode;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    // Returning before any bit is set keeps Alt+Enter from also pressing the focused control. The
    // later key up clears a bit that was never set, which changes nothing.
    if (first && (sym == SDLK_F11 || (enter && alt))) {
        signals.toggleFullscreen = true;
        return;
    }
    // With Left and A both down leftKeys_ is 1 | 2 = 3; letting go of A leaves 1, so the bat keeps
    // steering left.
    auto hold = [down](uint32_t& keys, uint32_t bit) { keys = down ? (keys | bit) : (keys & ~bit); };
    input.keyUsed = true;
    input.lastDevice = InputDevice::Keyboard;
    // Scancodes name physical positions, so A and D stay in the same place on any keyboard layout.
    // The keys tested by `sym` below follow the layout's letters instead.
    switch (code) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            hold(leftKeys_, code == SDL_SCANCODE_LEFT ? kArrow : kLetter);
            if (first) lastKeySteer_ = -1.f;
            // Only the arrow moves the focus; A steers without touching it.
            if (down && code == SDL_SCANCODE_LEFT) input.focusMove = FocusMove::Left;
            break;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            hold(rightKeys_, code == SDL_SCANCODE_RIGHT ? kArrow : kLetter);
            if (first) lastKeySteer_ = 1.f;
            if (down && code == SDL_SCANCODE_RIGHT) input.focusMove = FocusMove::Right;
            break;
        case SDL_SCANCODE_UP:
            hold(actionKeys_, kUp);
            if (down) input.focusMove = FocusMove::Up;
            break;
        case SDL_SCANCODE_DOWN:
            if (down) input.focusMove = FocusMove::Down;
            break;
        case SDL_SCANCODE_TAB:
            if (down)
                input.focusMove = (event.key.keysym.mod & KMOD_SHIFT) ? FocusMove::Previous : FocusMove::Next;
            break;
        case SDL_SCANCODE_SPACE:
            // Space has a bit in both masks, so one press can raise actionPressed and
            // confirmPressed together.
            hold(actionKeys_, kSpace);
            hold(confirmKeys_, kSpace);
            break;
        default:
            break;
    }
    if (enter) hold(confirmKeys_, sym == SDLK_RETURN ? kEnter : kPadEnter);
    // Back and pause fire when the key goes up, mute on the first key down, so holding any of them
    // cannot repeat it.
    if (!down && (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK)) input.backReleased = true;
    if (!down && sym == SDLK_p) input.pauseReleased = true;
    if (first && sym == SDLK_m) input.muteToggled = true;
    refreshHeld(input);
}

void InputMapper::pad(const PadEdges& edges, InputState& input) {
    if (edges.used) {
        input.keyUsed = true;
        input.lastDevice = InputDevice::Pad;
    }
    if (edges.backReleased) input.backReleased = true;
    if (edges.pauseReleased) input.pauseReleased = true;
    if (edges.focusX != 0) input.focusMove = edges.focusX < 0 ? FocusMove::Left : FocusMove::Right;
    // There is one focusMove per frame, so when both axes report a move the vertical one replaces
    // the horizontal.
    if (edges.focusY != 0) input.focusMove = edges.focusY < 0 ? FocusMove::Up : FocusMove::Down;
    // Runs even when `used` is false, so that steering and held buttons follow the pad state after
    // every event passed here.
    refreshHeld(input);
}

// The returned signals describe this one event, while `input` gathers the edges and wheel notches
// of all events since beginFrame.
WindowSignals InputMapper::handle(const SDL_Event& event, InputState& input) {
    WindowSignals signals;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can send made-up mouse events for touches, marked SDL_TOUCH_MOUSEID. Taking them
            // as well as the finger events would handle one touch twice. A real mouse is ignored
            // too while a finger is the pointer.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                !fingerActive_) {
                press(input, {static_cast<float>(event.button.x) * scaleX_,
                              static_cast<float>(event.button.y) * scaleY_});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                !fingerActive_) {
                release(input, {static_cast<float>(event.button.x) * scaleX_,
                                static_cast<float>(event.button.y) * scaleY_});
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && !fingerActive_) {
                input.pointerScreen = {static_cast<float>(event.motion.x) * scaleX_,
                                       static_cast<float>(event.motion.y) * scaleY_};
            }
            break;
        case SDL_MOUSEWHEEL: {
            // Notches away from the player are positive, whatever way the system turns them.
            const float notches = event.wheel.preciseY;
            input.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
#if SDL_VERSION_ATLEAST(2, 26, 0)
            // The wheel scrolls what is under the mouse, even before the mouse has moved in the window.
            if (event.wheel.which != SDL_TOUCH_MOUSEID && !fingerActive_) {
                input.pointerScreen = {static_cast<float>(event.wheel.mouseX) * scaleX_,
                                       static_cast<float>(event.wheel.mouseY) * scaleY_};
            }
#endif
            break;
        }
        case SDL_FINGERDOWN:
            // A finger cannot take over while the mouse button holds the pointer, so the mouse's
            // own release still passes the fingerActive_ test above.
            if (!fingerActive_ && !input.pointerHeld) {
                fingerActive_ = true;
                finger_ = event.tfinger.fingerId;
                press(input, {event.tfinger.x * drawableW_, event.tfinger.y * drawableH_});
            }
            break;
        case SDL_FINGERMOTION:
            // A second finger that was already down does not take over when the first lifts: its
            // motion stays ignored, and it must go down again to become the pointer.
            if (fingerActive_ && event.tfinger.fingerId == finger_) {
                input.pointerScreen = {event.tfinger.x * drawableW_, event.tfinger.y * drawableH_};
            }
            break;
        case SDL_FINGERUP:
            if (fingerActive_ && event.tfinger.fingerId == finger_) {
                fingerActive_ = false;
                release(input, {event.tfinger.x * drawableW_, event.tfinger.y * drawableH_});
            }
            break;
        case SDL_KEYUP:
        case SDL_KEYDOWN:
            key(event, input, signals);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Let go without a release edge: a lost focus must not launch a held ball.
                    input.pointerHeld = false;
                    // Forgetting the finger lets the next one down become the pointer even if the
                    // old finger's up event never arrives.
                    fingerActive_ = false;
                    letGo(input);
                    signals.focusLost = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    // Nothing is rescaled here; positions use the old sizes until setDrawable is
                    // called with the new ones.
                    signals.resized = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    signals.quit = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            input.pointerHeld = false;
            fingerActive_ = false;
            letGo(input);
            signals.focusLost = true;
            break;
        // SDL sends these when render target contents or the textures themselves are lost, so
        // `resized` can be set although the size is the same.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            signals.resized = true;
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            signals.quit = true;
            break;
        default: {
            PadEdges edges;
            if (pads_.handle(event, edges)) {
                if (edges.activeLost) {
                    // Pulling out the pad in use mid-level pauses, as losing the window does, and what it
                    // held goes without a release: the ball on the bat stays there.
                    letGo(input);
                    // This branch skips pad(), whose refreshHeld could raise edges, and reports
                    // the loss through the same signal as the window's.
                    signals.focusLost = true;
                } else {
                    pad(edges, input);
                }
            }
            break;
        }
    }
    if (signals.quit) input.quitRequested = true;
    return signals;
}

}  // namespace engine::sdl
