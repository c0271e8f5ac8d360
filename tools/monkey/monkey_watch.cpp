// CMonkeyWatch: each rule on what the frame left behind.
#include "tools/monkey/monkey_watch.hpp"

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/prefs/preferences.hpp"
#include "engine/world.hpp"
#include "game/levels/levels.hpp"
#include "progress/data.hpp"
#include "tools/monkey/monkey_events.hpp"
#include "tools/monkey/monkey_screen.hpp"

namespace {

// Caps the next level a win must open: winning level 99 or level 100 both require a highest level
// of 100.
constexpr int32_t kLastLevel = 100;

// Turns the limit into a frame count at 60 frames a second: 40.0 s gives 2400 frames. Home counts
// frames, not clock time, so a stopped game clock cannot stretch the limit.
int HomeFrames() {
    return static_cast<int>(CMonkeyWatch::HOME_SECONDS * 60.0);
}

}  // namespace

// An unknown name gives 0, which is no bit of the mask, so a caller can tell it from a rule.
unsigned CMonkeyWatch::RuleNamed(std::string_view name) {
    if (name == "clock") return CLOCK;
    if (name == "home") return HOME;
    if (name == "level") return LEVEL;
    if (name == "store") return STORE;
    return 0;
}

bool CMonkeyWatch::Clock(engine::World& world, std::string& broken) {
    if (!On(CLOCK)) return true;
    ++checks_;
    const double now = world.clock().time();
    // lastTime_ starts at -1, so a first reading of 0 counts as movement. A reading equal to or
    // below the previous one does not.
    const bool moved = now > lastTime_;
    lastTime_ = now;
    // Each way of stopping the clock is excused only together with its own cause: scale 0 needs
    // the pause panel, and suspension needs the advert card. A scale of 0 with no panel up counts
    // as a stall.
    const bool held = (world.clock().timeScale() == 0.0f && monkey_screen::PausedInPlay(world)) ||
                      (world.clock().suspended() && monkey_screen::CardUp(world));
    // One moving or excused frame clears the count, so only an unbroken run of more than 30 frames
    // breaks the rule; the 31st reports it.
    stalled_ = moved || held ? 0 : stalled_ + 1;
    if (stalled_ <= STALL_FRAMES) return true;
    std::ostringstream why;
    why << "clock: the game clock has stood at " << now << " s for " << stalled_
        << " frames with nothing holding it (time scale " << world.clock().timeScale() << ", suspended "
        << world.clock().suspended() << ", in play " << monkey_screen::InPlay(world) << ", dialogs open "
        << monkey_screen::OpenDialogs(world) << ")";
    broken = why.str();
    return false;
}

// Counts the frames since the way back was first sought without the map coming to rest. Both the
// home and the level rule use this one count, and level_ decides which of them is blamed.
bool CMonkeyWatch::Home(engine::World& world, bool home, std::string& broken) {
    if (!On(HOME) && !On(LEVEL)) return true;
    ++checks_;
    if (!home) {
        homeFrames_ = 0;
        return true;
    }
    if (monkey_screen::MapAtRest(world)) {
        // A return is counted only if at least one earlier frame was spent waiting, so asking
        // while the map is already at rest adds nothing.
        if (homeFrames_ > 0) ++homes_;
        homeFrames_ = 0;
        return true;
    }
    if (++homeFrames_ <= HomeFrames()) return true;
    // With a level still running the delay belongs to the level rule, otherwise to the home rule.
    // If that rule is switched off the frame passes, although the other one may be on.
    if (!On(level_ > 0 ? LEVEL : HOME)) return true;
    std::ostringstream why;
    if (level_ > 0) {
        why << "level: level " << level_ << " (started at frame " << levelFrame_ << ") did not end in "
            << HOME_SECONDS << " s although its way out was pressed (in play " << monkey_screen::InPlay(world)
            << ", paused " << monkey_screen::PausedInPlay(world) << ", map at rest "
            << monkey_screen::MapAtRest(world) << ", dialogs open " << monkey_screen::OpenDialogs(world)
            << ", controls:";
        for (const std::string& control : monkey_screen::Controls(world)) why << " " << control;
        why << ")";
    } else {
        why << "home: the map was not back at rest " << HOME_SECONDS << " s after the way back was sought ("
            << monkey_screen::OpenDialogs(world) << " dialogs open, card up " << monkey_screen::CardUp(world)
            << ", in play " << monkey_screen::InPlay(world) << ", time scale " << world.clock().timeScale()
            << ")";
    }
    broken = why.str();
    return false;
}

// Compares the store with a win just handed over, and remembers the win for End if it holds. wins_
// is filled only here, so with the store rule off wins() stays 0.
bool CMonkeyWatch::Stored(int32_t level, int32_t score, int32_t stars, std::string& broken) {
    if (!On(STORE)) return true;
    ++checks_;
    const CData* data = CData::Instance();
    if (data == nullptr) return true;
    const int32_t next = std::min(level + 1, kLastLevel);
    // The store may hold more than this win, since an earlier play can have scored higher or
    // opened later levels; only less is a failure.
    if (data->GetHighestLevel() >= next && data->GetScore(level) >= score && data->GetStars(level) >= stars) {
        Best& best = wins_[level];
        // Score and stars are raised separately: 500 with 3 stars followed by 700 with 2 leaves
        // 700 and 3, and End asks the file for both.
        best.score = std::max(best.score, score);
        best.stars = std::max(best.stars, stars);
        return true;
    }
    std::ostringstream why;
    why << "store: level " << level << " was won with score " << score << " and " << stars
        << " stars, but the store holds score " << data->GetScore(level) << ", stars "
        << data->GetStars(level) << " and highest level " << data->GetHighestLevel();
    broken = why.str();
    return false;
}

// Runs each frame but waits until CData exists, then settles the level left by Launched. Only the
// highest level is compared, because no score was handed over before the app was left.
bool CMonkeyWatch::KeptOnLeaving(std::string& broken) {
    const CData* data = CData::Instance();
    if (leftWon_ == 0 || !On(STORE) || data == nullptr) return true;  // the store is read once it is up
    ++checks_;
    // Clearing leftWon_ as it is read makes this a single check per launch.
    const int32_t level = std::exchange(leftWon_, 0);
    if (data->GetHighestLevel() >= std::min(level + 1, kLastLevel)) return true;
    broken = "store: level " + std::to_string(level) +
             " had begun its won ending when the app was left, but the next launch has highest level " +
             std::to_string(data->GetHighestLevel());
    return false;
}

// Follows one level from level_started through level_ending to message_sent. level_ and wonEnding_
// carry the state between events, which may arrive in different frames.
bool CMonkeyWatch::Event(engine::World& world, const CMonkeyEvent& event, std::string& broken) {
    const std::string_view type = event.Type();
    if (type == "level_ending" || type == "dialog_opened" || type == "message_shown" ||
        type == "dialog_closed")
        began_ = true;
    if (type == "level_started") {
        ++checks_;
        // The hand-over clears both fields, so finding them still set at the next start means that
        // no message_sent came for the won level.
        if (level_ > 0 && wonEnding_ && On(STORE)) {
            broken = "store: level " + std::to_string(level_) + " began its won ending but never handed over";
            return false;
        }
        level_ = event.Int("level");
        levelFrame_ = world.clock().frameCount();
        wonEnding_ = false;
        ++levels_;
        if (On(LEVEL) && !CLevels::data().Contains(CLevels::LevelKey(level_))) {
            broken =
                "level: level " + std::to_string(level_) + " was started but the level table has no entry";
            return false;
        }
    } else if (type == "level_ending") {
        endingBegan_ = true;
        // The flag is only ever set here; a later ending event without won=true leaves it standing
        // until the hand-over, the next start or a relaunch.
        if (event.Field("won") == "true") wonEnding_ = true;
    } else if (type == "message_sent" && level_ > 0) {
        ++checks_;
        const std::string_view name = event.Field("name").value_or("");
        // The level is copied out and cleared before the outcome is judged, so it is over on every
        // return path. A further message_sent is then ignored until another level starts.
        const int32_t level = level_;
        const bool wonEnding = wonEnding_;
        level_ = 0;
        wonEnding_ = false;
        // A lost message is a failure only if the ending had begun won. Every other message name
        // goes on to Stored as a win.
        if (name == "MessageLost") {
            if (!wonEnding || !On(STORE)) return true;
            broken =
                "store: level " + std::to_string(level) + " began its ending won but was handed over lost";
            return false;
        }
        return Stored(level, event.Int("score"), event.Int("stars"), broken);
    }
    return true;
}

// Events go first because Home reads the level_ they set. The rules after them run in order and
// stop at the first failure, so the later ones do not count that frame.
bool CMonkeyWatch::Frame(engine::World& world, CMonkeyEvents& events, bool home, std::string& broken) {
    began_ = false;
    endingBegan_ = false;
    bool ok = true;
    // After a failure the remaining events are skipped, which keeps the first message in broken.
    events.Take([&](const CMonkeyEvent& event) {
        if (ok) ok = Event(world, event, broken);
    });
    return ok && KeptOnLeaving(broken) && Clock(world, broken) && Home(world, home, broken);
}

void CMonkeyWatch::Launched() {
    // Must be worked out before level_ and wonEnding_ are cleared below. KeptOnLeaving picks it up
    // once the store is there.
    leftWon_ = level_ > 0 && wonEnding_ ? level_ : 0;
    // Going back to -1 lets a clock that restarts near 0 count as moving, where the old reading
    // would make it look stalled.
    lastTime_ = -1.0;
    stalled_ = 0;
    homeFrames_ = 0;
    began_ = false;
    level_ = 0;
    wonEnding_ = false;
}

// Opens the file itself instead of asking CData, so it tests what was written and not what is in
// memory. It stops at the first win that is not covered.
bool CMonkeyWatch::End(const std::filesystem::path& store, std::string& broken) {
    std::ostringstream err;
    const engine::Preferences disk = engine::Preferences::open(store, err);
    for (const auto& [level, best] : wins_) {
        if (!On(STORE)) break;
        ++checks_;
        const int32_t score = disk.getInt("_Score" + std::to_string(level), 0);
        const int32_t stars = disk.getInt("_Stars" + std::to_string(level), 0);
        // A missing highest level reads as 1, below the 2 that even a win on level 1 requires, so
        // its absence fails the check.
        const int32_t highest = disk.getInt("_HighestLevel", 1);
        if (score >= best.score && stars >= best.stars && highest >= std::min(level + 1, kLastLevel))
            continue;
        std::ostringstream why;
        why << "store: on disk level " << level << " holds score " << score << " and " << stars
            << " stars (highest level " << highest << ") after a win with " << best.score << " and "
            << best.stars << err.str();
        broken = why.str();
        return false;
    }
    return true;
}
