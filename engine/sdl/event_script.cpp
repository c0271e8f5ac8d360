// Event scripts.
#include "engine/sdl/event_script.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/parse_float.hpp"
#include "engine/regular_file.hpp"

namespace engine::sdl {

namespace {

// The instance number a scripted pad's events carry (no real pad is opened for it).
constexpr SDL_JoystickID kScriptPad = 0;

// The finite check matters because NaN compares false with everything: it would slip through the
// time and position range tests below and upset the ordering the final sort relies on.
bool readFloat(std::string_view word, float& out) {
    return parseFloat(word, out) && std::isfinite(out);
}

// Splits a line at blanks. The views point into the caller's text, which has to outlive them. A
// carriage return counts as a blank, so files with Windows line ends parse the same.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Trailing blanks leave i and j both at the end of the line. Skipping that case means no
        // word is ever empty, which the parser needs when it reads the front of the first one.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

// All or nothing: the first bad line empties steps and puts "name:line: problem" in error. On
// success error is left as it was.
bool parseEventScript(std::string_view text, std::string_view name, std::vector<ScriptStep>& steps,
                      std::string& error) {
    steps.clear();
    int lineNo = 0;
    float last = 0.f;
    size_t pos = 0;
    auto fail = [&](const std::string& problem) {
        error = std::string(name) + ":" + std::to_string(lineNo) + ": " + problem;
        steps.clear();
        return false;
    };
    // The bound is inclusive so that a last line without a newline is still read; after it pos
    // becomes size + 1, which ends the loop. An empty text makes one pass over one empty line and
    // succeeds with no steps.
    while (pos <= text.size()) {
        const size_t end = text.find('\n', pos);
        const std::string_view line =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNo;
        const auto w = words(line);
        if (w.empty() || w[0].front() == '#') continue;
        ScriptStep step;
        if (!readFloat(w[0], step.at) || step.at < 0.f) return fail("bad time \"" + std::string(w[0]) + "\"");
        // Equal times are allowed, and such steps keep their order from the file because the sort
        // at the end is stable.
        if (step.at < last) return fail("time goes backwards");
        if (w.size() < 2) return fail("missing action");
        const std::string_view action = w[1];
        // Counts all the words of the line, time and action included: 4 means two coordinates
        // follow, 2 means nothing does. The message further down subtracts those two again.
        size_t want = 4;
        if (action == "down") {
            step.kind = ScriptStep::Kind::Down;
        } else if (action == "move") {
            step.kind = ScriptStep::Kind::Move;
        } else if (action == "up") {
            step.kind = ScriptStep::Kind::Up;
        } else if (action == "back") {
            step.kind = ScriptStep::Kind::Back;
            want = 2;
        } else if (action == "focus-lost") {
            step.kind = ScriptStep::Kind::FocusLost;
            want = 2;
        } else if (action == "pad-unplug") {
            step.kind = ScriptStep::Kind::PadUnplug;
            want = 2;
        } else if (action == "device-reset") {
            step.kind = ScriptStep::Kind::DeviceReset;
            want = 2;
        } else if (action == "keydown" || action == "keyup" || action == "key" || action == "paddown" ||
                   action == "padup" || action == "pad") {
            const bool pad = action.substr(0, 3) == "pad";
            if (w.size() != 3) return fail("\"" + std::string(action) + "\" takes one name");
            const std::string control(w[2]);
            step.code = pad ? static_cast<int>(SDL_GameControllerGetButtonFromString(control.c_str()))
                            : static_cast<int>(SDL_GetScancodeFromName(control.c_str()));
            if (pad ? step.code == SDL_CONTROLLER_BUTTON_INVALID : step.code == SDL_SCANCODE_UNKNOWN)
                return fail("unknown " + std::string(pad ? "pad button" : "key") + " \"" + control + "\"");
            const bool up = action == "keyup" || action == "padup";
            step.kind = pad ? (up ? ScriptStep::Kind::PadUp : ScriptStep::Kind::PadDown)
                            : (up ? ScriptStep::Kind::KeyUp : ScriptStep::Kind::KeyDown);
            // Taken before a tap's release time is added, so the next line may start while the
            // tapped key or button is still down.
            last = step.at;
            steps.push_back(step);
            if (action == "key" || action == "pad") {
                // A tap becomes two steps with the same code, the release kTapSeconds after the
                // press.
                step.at += kTapSeconds;
                step.kind = pad ? ScriptStep::Kind::PadUp : ScriptStep::Kind::KeyUp;
                steps.push_back(step);
            }
            // These actions have checked their own word count and carry no position, so they skip
            // the checks below.
            continue;
        } else {
            return fail("unknown action \"" + std::string(action) + "\"");
        }
        if (w.size() != want)
            return fail("\"" + std::string(action) + "\" takes " + std::to_string(want - 2) + " numbers");
        if (want == 4) {
            // Positions are fractions of the window, which lets one script fit any window size;
            // pump() turns them into pixels.
            if (!readFloat(w[2], step.x) || !readFloat(w[3], step.y) || step.x < 0.f || step.x > 1.f ||
                step.y < 0.f || step.y > 1.f) {
                return fail("position must be two numbers in 0 ... 1");
            }
        }
        last = step.at;
        steps.push_back(step);
    }
    // A tap's release may fall after the next line's time.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
    return true;
}

// The path doubles as the name in parse errors. When the file cannot be read, steps keeps what it
// held, whereas a parse error empties it.
bool loadEventScript(const std::string& path, std::vector<ScriptStep>& steps, std::string& error) {
    // A script is a few lines a second of play; a cap keeps /dev/zero or a pipe from hanging the start.
    constexpr std::size_t kMaxScript = 1024 * 1024;
    std::string text;
    std::string why;
    if (!readRegularFile(path, kMaxScript, text, why)) {
        error = path + ": cannot be read (" + why + ")";
        return false;
    }
    return parseEventScript(text, path, steps, error);
}

std::vector<ScriptStep> smokeScript() {
    using K = ScriptStep::Kind;
    // The bat sits near 80 % of the window height; drag across it and let go to launch the ball.
    return {
        {1.8f, K::Down, 0.50f, 0.80f}, {2.0f, K::Move, 0.30f, 0.80f}, {2.2f, K::Move, 0.15f, 0.80f},
        {2.4f, K::Move, 0.60f, 0.80f}, {2.6f, K::Move, 0.85f, 0.80f}, {2.8f, K::Move, 0.50f, 0.80f},
        {3.0f, K::Up, 0.50f, 0.80f},   {3.6f, K::Down, 0.40f, 0.80f}, {3.8f, K::Move, 0.60f, 0.80f},
        {4.0f, K::Up, 0.60f, 0.80f},
    };
}

void ScriptPlayer::add(ScriptStep step) {
    auto at = steps_.begin() + static_cast<std::ptrdiff_t>(next_);
    while (at != steps_.end() && at->at <= step.at) ++at;
    steps_.insert(at, step);
}

// Pushes every step that has come due since the last call, in order, so a long frame delays steps
// but drops none. With a window 1280 wide, an x of 0.25 becomes pixel 320.
void ScriptPlayer::pump(float seconds, int windowWidth, int windowHeight, unsigned windowId) {
    while (next_ < steps_.size() && steps_[next_].at <= seconds) {
        const ScriptStep& step = steps_[next_++];
        // Zeroed, so fields a case does not set, such as a key's repeat count, read as 0.
        SDL_Event e{};
        const int x = static_cast<int>(std::lround(step.x * static_cast<float>(windowWidth)));
        const int y = static_cast<int>(std::lround(step.y * static_cast<float>(windowHeight)));
        switch (step.kind) {
            case ScriptStep::Kind::Down:
            case ScriptStep::Kind::Up:
                e.type = step.kind == ScriptStep::Kind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.windowID = windowId;
                e.button.which = 0;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = step.kind == ScriptStep::Kind::Down ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
                e.button.x = x;
                e.button.y = y;
                // Remembered across calls, because the moves of a drag usually come due in later
                // frames than its press.
                held_ = step.kind == ScriptStep::Kind::Down;
                break;
            case ScriptStep::Kind::Move:
                e.type = SDL_MOUSEMOTION;
                e.motion.windowID = windowId;
                e.motion.which = 0;
                // A real mouse reports its held buttons with each motion, so a scripted drag has
                // to carry the left button here too.
                e.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
                e.motion.x = x;
                e.motion.y = y;
                break;
            case ScriptStep::Kind::Back:
                // Only the release of Escape is sent, with no press before it.
                e.type = SDL_KEYUP;
                e.key.windowID = windowId;
                e.key.state = SDL_RELEASED;
                e.key.keysym.sym = SDLK_ESCAPE;
                e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
                break;
            case ScriptStep::Kind::FocusLost:
                e.type = SDL_WINDOWEVENT;
                e.window.windowID = windowId;
                e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                break;
            case ScriptStep::Kind::KeyDown:
            case ScriptStep::Kind::KeyUp: {
                const bool down = step.kind == ScriptStep::Kind::KeyDown;
                const auto code = static_cast<SDL_Scancode>(step.code);
                e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
                e.key.windowID = windowId;
                e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
                e.key.keysym.scancode = code;
                // The script names a physical key; the symbol comes from the keyboard layout in
                // use and can differ between machines.
                e.key.keysym.sym = SDL_GetKeyFromScancode(code);
                break;
            }
            case ScriptStep::Kind::PadDown:
            case ScriptStep::Kind::PadUp: {
                const bool down = step.kind == ScriptStep::Kind::PadDown;
                e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
                e.cbutton.which = kScriptPad;
                e.cbutton.button = static_cast<Uint8>(step.code);
                e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
                break;
            }
            case ScriptStep::Kind::PadUnplug:
                e.type = SDL_CONTROLLERDEVICEREMOVED;
                // For a removal SDL expects the instance number here, the same one the scripted
                // button events carry, not a device index.
                e.cdevice.which = kScriptPad;
                break;
            case ScriptStep::Kind::DeviceReset:
                // Only the event is sent; the renderer itself is not reset here.
                e.type = SDL_RENDER_DEVICE_RESET;
                break;
        }
        // SDL copies the event into its queue, so the local one may go out of scope.
        SDL_PushEvent(&e);
    }
}

}  // namespace engine::sdl
