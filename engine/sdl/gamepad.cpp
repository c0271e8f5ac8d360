// Gamepads.
#include "engine/sdl/gamepad.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

// Turns SDL's controller events into the state of one pad in use, plus edges for what just
// happened. A device event opens or closes a pad, and each handle kept in pads_ is closed once, on
// unplugging or here. Stick and button events pass through use(), which makes their pad the active
// one before state_ changes. Edges are only set, never cleared, so the caller decides when to
// start with fresh ones.
Gamepads::~Gamepads() {
    for (const Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
}

// The raw range reaches -32768, which would fall just past -1, hence the clamp. Half travel gives
// (0.5 - 0.25) / 0.75, about 0.33, so the value grows from 0 without a jump at the zone's edge.
float Gamepads::shapeAxis(int16_t raw) {
    const float v = std::max(-1.f, static_cast<float>(raw) / 32767.f);
    const float travel = std::fabs(v);
    if (travel <= kDeadZone) return 0.f;
    return std::copysign((travel - kDeadZone) / (1.f - kDeadZone), v);
}

void Gamepads::use(int32_t id, PadEdges& edges) {
    edges.used = true;
    // Another pad taking over starts from nothing held, so the old pad's stick does not stay on.
    if (id != active_) state_ = {};
    active_ = id;
}

bool Gamepads::handle(const SDL_Event& event, PadEdges& edges) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // Here which is a device index, while later events carry the instance id, so the id is
            // fetched from the opened pad.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            // Still true: the event was a controller's, even though no pad was opened.
            if (controller == nullptr) return true;
            const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            const bool known =
                std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
            if (known) {
                SDL_GameControllerClose(controller);  // SDL counts opens; keep one
            } else {
                pads_.push_back({id, controller});
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto id = static_cast<int32_t>(event.cdevice.which);
            auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->controller);
                pads_.erase(it);
            }
            // Checked apart from the list, so losing the active id clears held controls even when
            // no opened pad has it, as with a scripted one.
            if (id == active_) {
                active_ = -1;
                state_ = {};
                edges.activeLost = true;
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return true;
            const float x = shapeAxis(event.caxis.value);
            // A stick resting in its dead zone does not take over from the pad in use.
            if (x == 0.f && event.caxis.which != active_) return true;
            use(event.caxis.which, edges);
            state_.stickX = x;
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            // Letting go of a button on another pad must not take over from the pad in use.
            if (!down && event.cbutton.which != active_) return true;
            use(event.cbutton.which, edges);
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    // Compared with the held state, so a repeated press gives no second edge, and
                    // a release after release() has forgotten the hold gives none either.
                    if (down && !state_.a) edges.aPressed = true;
                    if (!down && state_.a) edges.aReleased = true;
                    state_.a = down;
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    if (!down) edges.backReleased = true;
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    if (!down) edges.pauseReleased = true;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    // The D-pad's sides feed both a held state and a one-time focus step; up and
                    // down give only the step.
                    state_.left = down;
                    if (down) edges.focusX = -1;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    state_.right = down;
                    if (down) edges.focusX = 1;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    if (down) edges.focusY = -1;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    if (down) edges.focusY = 1;
                    break;
                default:
                    break;
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine::sdl
