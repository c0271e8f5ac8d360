// CMonkeyWatch: the rules a player relies on, checked after every frame of a monkey's run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class World;
}  // namespace engine

class CMonkeyEvent;
class CMonkeyEvents;

/// The rules:
/// - clock: the game clock moves, unless the pause panel over a paused level or an advert card holds it;
/// - home: asked for, the map is back at rest within HOME_SECONDS by pressing what is on screen;
/// - level: every level started exists in the table, and ends (by itself, or from its pause panel) within
///   HOME_SECONDS of the way out being pressed;
/// - store: a level whose ending began won is handed over as won, and the store then holds its score, stars
///   and the next level; at the end of each launch the file on disk holds every win, and a level whose won
///   ending had begun when the app was left is won at the next launch.
class CMonkeyWatch {
  public:
    static constexpr double HOME_SECONDS = 40.0;  ///< real seconds the way back to the map may take
    static constexpr int STALL_FRAMES = 30;  ///< frames the clock may stand still with nothing holding it

    /// The rules by name, as --only takes them.
    enum RULE : unsigned { CLOCK = 1, HOME = 2, LEVEL = 4, STORE = 8, ALL = 15 };
    /// The rule of a name ("clock", "home", "level", "store"), or 0.
    static unsigned RuleNamed(std::string_view name);

    /// Checks only the rules in `rules` (a mask of RULE), to show what each one catches on its own.
    explicit CMonkeyWatch(unsigned rules = ALL) : rules_(rules) {}

    /// After a frame: reads the new events and checks every rule. False with the broken rule in `broken`.
    bool Frame(engine::World& world, CMonkeyEvents& events, bool home, std::string& broken);
    /// After a launch: the store file holds every win seen.
    bool End(const std::filesystem::path& store, std::string& broken);
    /// The app starts again after a quit: what was on screen is gone, the wins are remembered.
    void Launched();

    /// An ending, a dialog or a message began sliding this frame: a moment to pause at.
    [[nodiscard]] bool SomethingBegan() const { return began_; }
    /// A level's ending began this frame.
    [[nodiscard]] bool EndingBegan() const { return endingBegan_; }
    [[nodiscard]] bool LevelRunning() const { return level_ > 0; }
    [[nodiscard]] int64_t checks() const { return checks_; }
    [[nodiscard]] int levels() const { return levels_; }
    [[nodiscard]] int wins() const { return static_cast<int>(wins_.size()); }
    [[nodiscard]] int homes() const { return homes_; }

  private:
    struct Best {
        int32_t score = 0;
        int32_t stars = 0;
    };

    bool Event(engine::World& world, const CMonkeyEvent& event, std::string& broken);
    bool Clock(engine::World& world, std::string& broken);
    bool Home(engine::World& world, bool home, std::string& broken);
    bool Stored(int32_t level, int32_t score, int32_t stars, std::string& broken);
    bool KeptOnLeaving(std::string& broken);

    [[nodiscard]] bool On(RULE rule) const { return (rules_ & rule) != 0; }

    unsigned rules_ = ALL;
    int64_t checks_ = 0;
    double lastTime_ = -1.0;
    int stalled_ = 0;
    int homeFrames_ = 0;
    int homes_ = 0;
    bool began_ = false;
    bool endingBegan_ = false;
    int32_t level_ = 0;       // the level being played (0: none)
    int64_t levelFrame_ = 0;  // the frame it started
    bool wonEnding_ = false;  // its ending began won
    int32_t leftWon_ = 0;     // a level whose won ending had begun when the app was left (0: none)
    int levels_ = 0;
    std::map<int32_t, Best> wins_;
};
