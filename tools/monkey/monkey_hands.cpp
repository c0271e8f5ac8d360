// CMonkeyHands: the actions and how each reaches the input a back end would fill.
#include "tools/monkey/monkey_hands.hpp"

#include <cstdio>

#include "app/session/control_script.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"
#include "tools/monkey/monkey_screen.hpp"

namespace {

// Turns seeded random numbers into input, one frame per call, written straight into the world's
// input state. Frame clears the last edges and then does the first thing due: let go of a tap,
// carry on a held gesture, make a wanted pause, sit out the idle count, or start something new.
// New actions come from Choose, or from GoHome while the way back to the map is sought. Taps and
// gestures span several frames, so their state stays in members between calls. Actions are noted
// with their frame number for the report.
constexpr size_t kTailActions = 30;
// Quitting ends the app: a quit dialog's own button is the one control the monkey leaves alone.
constexpr const char* kNeverPressed = "ButtonQuit";
// What a player looking for the map presses first.
constexpr const char* kClosers[] = {"ButtonLevelEnd", "ButtonClose", "ButtonCancel", "ButtonNo",
                                    "ButtonResume"};

}  // namespace

void CMonkeyHands::Note(engine::World& world, const std::string& what) {
    char at[32];
    std::snprintf(at, sizeof at, "  frame %lld: ", static_cast<long long>(world.clock().frameCount()));
    tail_.push_back(at + what);
    if (tail_.size() > kTailActions) tail_.pop_front();
}

std::string CMonkeyHands::Tail() const {
    std::string text;
    for (const std::string& line : tail_) text += line + "\n";
    return text;
}

void CMonkeyHands::PauseWithin(double seconds) {
    // A pause already pending is kept, and three times in ten a new wish is dropped. At 60 frames
    // a second, 2.4 seconds gives a delay of 0 to 144 frames.
    if (pauseIn_ < 0 && Chance(0.7)) pauseIn_ = Frames(0, static_cast<int>(seconds * 60.0));
}

engine::Vec2 CMonkeyHands::Anywhere(engine::World& world) {
    const engine::Vec2 size = world.screenSize();
    return {std::uniform_real_distribution<float>(0.f, size.x)(random_),
            std::uniform_real_distribution<float>(0.f, size.y)(random_)};
}

void CMonkeyHands::Tap(engine::World& world, engine::Vec2 at) {
    engine::InputState& input = world.input();
    input.pointerScreen = at;
    input.pointerHeld = true;
    input.pointerPressed = true;
    // Only the press is written now; Frame lets go on its next call, so the app gets a frame with
    // the pointer down before the one with its release.
    releaseTap_ = true;
}

bool CMonkeyHands::Press(engine::World& world, const std::string& name) {
    const auto point = CControlScript::TapPoint(world, name);
    // Without a tap point the input stays untouched and nothing is noted; Pause and GoHome rely on
    // the false to try something else.
    if (!point) return false;
    Note(world, "press " + name);
    Tap(world, *point);
    return true;
}

// The pause control, the P key or pad Start, the back key, or the window losing focus (a pad pulled out
// does the same), which sends the controller its pause message as the window back end does.
void CMonkeyHands::Pause(engine::World& world) {
    // Four equally likely ways, except that a missing pause button falls through to the key, which
    // then comes up half the time.
    switch (Frames(0, 3)) {
        case 0:
            if (Press(world, "ButtonPause")) return;
            [[fallthrough]];
        case 1:
            Note(world, "pause key");
            world.input().pauseReleased = true;
            return;
        case 2:
            Note(world, "back key");
            world.input().backReleased = true;
            return;
        default:
            Note(world, "focus lost");
            // Without an active game there is no one to tell, and this pick leaves only its note.
            if (CGame* game = CGame::Instance(); game != nullptr && game->isActiveAndEnabled())
                game->gameObject().sendMessage("MessageIconPause");
            return;
    }
}

void CMonkeyHands::GoHome(engine::World& world) {
    // Set first because the steps below return early: whichever is taken, 10 to 20 idle frames
    // follow before the next try.
    idle_ = Frames(10, 20);
    for (const char* closer : kClosers) {
        if (Press(world, closer)) return;
    }
    // No closer is on screen, so a running level is paused first; a later call can then find a way
    // out on the pause panel.
    if (monkey_screen::InPlay(world) && !monkey_screen::PausedInPlay(world)) {
        Pause(world);
        return;
    }
    // With neither dialog nor card up the back key is not used, since on the bare map it would
    // open the quit dialog.
    if (monkey_screen::OpenDialogs(world) > 0 || monkey_screen::CardUp(world)) {
        Note(world, "back key (home)");
        world.input().backReleased = true;
    }
}

void CMonkeyHands::Continue(engine::World& world) {
    engine::InputState& input = world.input();
    // Taken before the count goes down, so a drag of 10 frames passes through t = 0, 0.1 and so on
    // to 0.9, and is released there, one step short of to_.
    const float t = static_cast<float>(heldTotal_ - heldFrames_) / static_cast<float>(heldTotal_);
    const bool last = --heldFrames_ <= 0;
    switch (held_) {
        case HELD::DRAG:
            input.pointerHeld = !last;
            input.pointerReleased = last;
            input.pointerScreen = from_ + (to_ - from_) * t;
            break;
        case HELD::STEER:
            if (last) input.steer = 0.f;
            break;
        case HELD::ACTION:
            input.actionHeld = !last;
            input.actionReleased = last;
            break;
        case HELD::NONE:
            break;
    }
    if (last) held_ = HELD::NONE;
}

void CMonkeyHands::Choose(engine::World& world) {
    engine::InputState& input = world.input();
    // While a bot plays beneath, the hands come less often, so that levels are won now and then.
    idle_ = calm_ && monkey_screen::InPlay(world) ? Frames(30, 300) : Frames(0, 40);
    // One roll from 0 to 99 picks by the width of each band: 40 press a control, 8 pause, 6 back
    // key, 10 tap, 12 drag, 6 steer, 5 action, 4 confirm, 4 focus move, 2 mute, 1 wheel, 2 wait.
    const int pick = Frames(0, 99);
    if (pick < 40) {
        std::vector<std::string> controls = monkey_screen::Controls(world);
        // This covers presses by name only; a random tap can still land on the button, and
        // RunMonkey then starts the app again.
        std::erase(controls, kNeverPressed);
        // Half the time an eager player: a level, then play, next or retry, whichever is on screen.
        std::vector<std::string> forward;
        for (const std::string& name : controls) {
            if (name.starts_with("ButtonLevel") || name == "ButtonPlay" || name == "ButtonNext" ||
                name == "ButtonRetry")
                forward.push_back(name);
        }
        if (!forward.empty() && Chance(0.5)) controls = forward;
        if (!controls.empty()) {
            Press(world, controls[static_cast<size_t>(Frames(0, static_cast<int>(controls.size()) - 1))]);
            // Two at once: a button and the back key in the same frame.
            if (Chance(0.1)) {
                Note(world, "back key with it");
                input.backReleased = true;
            }
        }
    } else if (pick < 48) {
        Pause(world);
    } else if (pick < 54) {
        Note(world, "back key");
        input.backReleased = true;
    } else if (pick < 64) {
        const engine::Vec2 at = Anywhere(world);
        Note(world,
             "tap " + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)));
        Tap(world, at);
    } else if (pick < 76) {
        from_ = Anywhere(world);
        to_ = Anywhere(world);
        held_ = HELD::DRAG;
        // Both counts start equal so that Continue begins at t = 0. This frame only puts the
        // pointer down; the movement starts with the next one.
        heldTotal_ = heldFrames_ = Frames(2, 90);
        Note(world, "drag over " + std::to_string(heldTotal_) + " frames");
        input.pointerScreen = from_;
        input.pointerHeld = true;
        input.pointerPressed = true;
    } else if (pick < 82) {
        held_ = HELD::STEER;
        heldTotal_ = heldFrames_ = Frames(5, 120);
        input.steer = std::uniform_real_distribution<float>(-1.f, 1.f)(random_);
        input.keyUsed = true;
        Note(world, "steer " + std::to_string(input.steer));
    } else if (pick < 87) {
        held_ = HELD::ACTION;
        heldTotal_ = heldFrames_ = Frames(1, 30);
        input.actionHeld = true;
        input.actionPressed = true;
        input.keyUsed = true;
        Note(world, "action (Space, pad A)");
    } else if (pick < 91) {
        input.confirmHeld = true;
        input.confirmPressed = true;
        input.keyUsed = true;
        Note(world, "confirm (Enter, pad A)");
    } else if (pick < 95) {
        input.focusMove = static_cast<engine::FocusMove>(Frames(1, 6));
        input.keyUsed = true;
        Note(world, "focus move");
    } else if (pick < 97) {
        input.muteToggled = true;
        Note(world, "mute key");
    } else if (pick < 98) {
        input.wheel = std::uniform_real_distribution<float>(-3.f, 3.f)(random_);
        Note(world, "wheel");
    } else {
        // Replaces the wait chosen above with one of one to four seconds.
        idle_ = Frames(60, 240);
        Note(world, "wait");
    }
}

void CMonkeyHands::Frame(engine::World& world, bool home) {
    engine::InputState& input = world.input();
    input.clearEdges();
    // Confirm has no held gesture to end it, so the flag Choose set is dropped here after a single
    // frame.
    input.confirmHeld = false;
    // The release takes a frame of its own, ahead of everything else, so no new action starts
    // while the tap is still down.
    if (releaseTap_) {
        releaseTap_ = false;
        input.pointerHeld = false;
        input.pointerReleased = true;
        return;
    }
    if (held_ != HELD::NONE) {
        Continue(world);
        return;
    }
    // Counts only frames free of releases and gestures: a value of 2 pauses on the third such
    // frame and ends at -1, meaning none. A pause that falls due while heading home is dropped, as
    // the count has already run out.
    if (pauseIn_ >= 0 && pauseIn_-- == 0 && !home) {
        Pause(world);
        return;
    }
    if (idle_-- > 0) return;
    if (home) {
        GoHome(world);
    } else {
        Choose(world);
    }
}
