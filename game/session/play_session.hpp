// CPlaySession: one level played headless from start to its named message, by the bot or left alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/world.hpp"
#include "game/bot/bot.hpp"
#include "game/bot/opening_closer.hpp"
#include "game/level_end.hpp"
#include "visuals/scene_content.hpp"

namespace engine {
class Preferences;
}  // namespace engine

class CGame;

/// How a headless level is played.
struct SessionOptions {
    int32_t nLevel = 1;                    ///< the level, made current through CData
    uint64_t seed = 1;                     ///< the world's random generator
    bool autoplay = false;                 ///< the bot plays; otherwise nothing moves the bat
    double maxGameSeconds = 0.0;           ///< stop after this much game time from the start (0: no limit)
    float frameSeconds = 1.0f / 60.0f;     ///< one fixed frame
    float autoCloseSeconds = 1.0f;         ///< without the bot, opening messages close after this long
    float botCloseSeconds = 0.5f;          ///< the bot closes them once they have slid in
    std::string eventsPath;                ///< write the event stream here ("" : nowhere)
    std::string* eventsCapture = nullptr;  ///< or append it to this string
    engine::Preferences* preferences =
        nullptr;                            ///< the store to play against (nullptr: a fresh in-memory one)
    const SceneContent* content = nullptr;  ///< sprites and clips (nullptr: none)
};

/// Owns a world with the "Game" scene; Start() makes the level current and runs CGame::Run, each Frame()
/// lets the bot (or the auto-close rule) act and then runs one frame. The end is the named message the
/// controller sends ("MessageWon", "MessageHiScore", "MessageLost"), which nothing else handles headless,
/// or the game-time limit (STALLED).
class CPlaySession {
  public:
    explicit CPlaySession(const SessionOptions& options);
    ~CPlaySession();
    CPlaySession(const CPlaySession&) = delete;
    CPlaySession& operator=(const CPlaySession&) = delete;

    /// Builds the scene and starts the level; false when the scene has no controller or the event file
    /// cannot be opened.
    bool Start();
    /// After a result: plays another level in the same world (as the map's next button would).
    void Restart(int32_t nLevel);
    /// The same, with the random generator seeded afresh first, so that the level draws what a new session
    /// with that seed would.
    void Restart(int32_t nLevel, uint64_t seed);
    /// One frame (bot or auto-close first); sets the result when the level ends or the limit is reached.
    void Frame();
    /// Frames until the level ends or the limit; returns the result.
    LevelResult RunToEnd();

    // ---- What happened
    // -------------------------------------------------------------------------------------
    [[nodiscard]] LevelResult result() const { return result_; }
    /// The level score when the result came (the score counter's value).
    [[nodiscard]] int32_t score() const { return score_; }
    /// Spare balls when the level was won (the stars), else 0.
    [[nodiscard]] int32_t stars() const { return stars_; }
    /// Game seconds from Start to the result (or to now).
    [[nodiscard]] double gameSeconds() const;
    /// The world, for tests and benchmarks.
    [[nodiscard]] engine::World& world() { return world_; }
    /// The controller (nullptr before Start).
    [[nodiscard]] CGame* game() const { return game_; }

    /// Called by the scene's observer when the controller sends its named message.
    void OnNamedMessage(LevelResult result);

  private:
    void CloseOpeningMessages();

    SessionOptions options_;
    std::unique_ptr<engine::Preferences> ownPreferences_;
    engine::World world_;
    CBot bot_;
    CGame* game_ = nullptr;
    LevelResult result_ = LevelResult::NONE;
    int32_t score_ = 0;
    int32_t stars_ = 0;
    double startTime_ = 0.0;
    double endTime_ = -1.0;
    COpeningCloser closer_;
};
