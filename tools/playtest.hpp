// Play-testing: the player model plays levels headless; each play is measured and the plays are summed up
// per level and skill into the table a level designer reads.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "tools/player_model.hpp"

class CGame;

/// Follows how much of a level is left and keeps the longest time in which none of it went.
class CProgressWatch {
  public:
    /// One look at the field: `nWorkLeft` is the hits still needed (see WorkLeft).
    void Sample(double fTime, int32_t nWorkLeft);
    /// The longest stretch without progress, counting the one still open at `fEnd`.
    [[nodiscard]] double Longest(double fEnd) const;
    [[nodiscard]] bool started() const { return started_; }

  private:
    bool started_ = false;
    int32_t left_ = 0;
    double since_ = 0.0;
    double longest_ = 0.0;
};

/// Hits still needed to clear the field: a stone brick needs one per stage left, a breaking or solid brick
/// none, every other brick one.
int32_t WorkLeft(const CGame& game);

/// What one play came to.
struct PlaytestPlay {
    bool won = false;
    bool stalled = false;         ///< the game-time cap ended it
    int32_t ballsLost = 0;        ///< spare balls used, and the last ball when the level was lost
    double clearSeconds = 0.0;    ///< from the first moment of play to the won state (won plays)
    double longestStretch = 0.0;  ///< the longest time in play without a brick hit that counted
    /// Where the breakable bricks were when that stretch began (a few): what the ball was hunting.
    std::vector<engine::Vec2> stretchBricks;
};

/// Plays level `nLevel` once with the model at `skill`; `seed` seeds the world and the model.
PlaytestPlay PlayOnce(int32_t nLevel, const PlayerSkill& skill, uint64_t seed, double fCapSeconds);

/// The plays of one level and skill.
struct PlaytestCell {
    std::vector<PlaytestPlay> plays;

    [[nodiscard]] double WonShare() const;
    [[nodiscard]] double MeanBallsLost() const;
    /// Median time to clear over the won plays (negative when none was won).
    [[nodiscard]] double MedianClearSeconds() const;
    [[nodiscard]] double MedianLongestStretch() const;
    [[nodiscard]] double WorstStretch() const;
    [[nodiscard]] int32_t Stalled() const;
};

/// Every play of some levels at some skills: cell (l, s) holds level `levels[l]` at skill `skills[s]`.
struct PlaytestRun {
    std::vector<int32_t> levels;
    std::vector<const PlayerSkill*> skills;
    std::vector<PlaytestCell> cells;

    [[nodiscard]] const PlaytestCell& Cell(size_t nLevel, size_t nSkill) const {
        return cells[nLevel * skills.size() + nSkill];
    }
};

/// Plays each level `nPlays` times per skill, seeds `seed` .. `seed` + `nPlays` - 1, on `nThreads` threads,
/// from the level table as it stands (build it before calling: the threads only read it).
PlaytestRun Playtest(std::vector<int32_t> levels, std::vector<const PlayerSkill*> skills, int32_t nPlays,
                     uint64_t seed, double fCapSeconds, unsigned nThreads);

/// The astrobrick-playtest command line; returns the exit status.
int RunPlaytestTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
