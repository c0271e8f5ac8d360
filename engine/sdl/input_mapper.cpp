// Input mapping.
#include "engine/sdl/input_mapper.hpp"

#include <SDL.h>

namespace engine::sdl {

void InputMapper::setDrawable(float pixelsPerPointX, float pixelsPerPointY, int drawableWidth,
                              int drawableHeight) {
    scaleX_ = pixelsPerPointX > 0.f ? pixelsPerPointX : 1.f;
    scaleY_ = pixelsPerPointY > 0.f ? pixelsPerPointY : 1.f;
    drawableW_ = static_cast<float>(drawableWidth > 0 ? drawableWidth : 1);
    drawableH_ = static_cast<float>(drawableHeight > 0 ? drawableHeight : 1);
}

void InputMapper::press(InputState& input, Vec2 at) const {
    input.pointerScreen = at;
    if (!input.pointerHeld) input.pointerPressed = true;
    input.pointerHeld = true;
}

void InputMapper::release(InputState& input, Vec2 at) const {
    input.pointerScreen = at;
    if (input.pointerHeld) input.pointerReleased = true;
    input.pointerHeld = false;
}

WindowSignals InputMapper::handle(const SDL_Event& event, InputState& input) {
    WindowSignals signals;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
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
            if (!fingerActive_ && !input.pointerHeld) {
                fingerActive_ = true;
                finger_ = event.tfinger.fingerId;
                press(input, {event.tfinger.x * drawableW_, event.tfinger.y * drawableH_});
            }
            break;
        case SDL_FINGERMOTION:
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
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                input.backReleased = true;
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0) {
                const SDL_Keycode key = event.key.keysym.sym;
                const bool altEnter =
                    (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
                if (key == SDLK_F11 || altEnter) signals.toggleFullscreen = true;
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Let go without a release edge: a lost focus must not launch a held ball.
                    input.pointerHeld = false;
                    fingerActive_ = false;
                    signals.focusLost = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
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
            signals.focusLost = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            signals.resized = true;
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            signals.quit = true;
            break;
        default:
            break;
    }
    if (signals.quit) input.quitRequested = true;
    return signals;
}

}  // namespace engine::sdl
