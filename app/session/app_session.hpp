// CAppSession: one run of the app, the same for the window and headless: the scenes by name from the
// first, the event stream, the level shortcut, the bot and the scripted controls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/session/control_script.hpp"
#include "app/session/key_walker.hpp"
#include "engine/math.hpp"
#include "game/bot/bot.hpp"
#include "game/bot/opening_closer.hpp"
#include "game/level_end.hpp"

namespace engine {
class Preferences;
class World;
}  // namespace engine

struct SceneContent;

/// How a run goes. The back end (window or headless) owns the world and its clock; the session only fills
/// the input of each frame and watches what happens.
struct AppSessionOptions {
    int32_t nLevel = 0;     ///< 0: the map; N: level N started as its play button would
    bool autoplay = false;  ///< the bot plays every level that runs
    /// What the bot plays with; with keys or a pad it also works the screens by the confirm key alone.
    CBot::HANDS hands = CBot::HANDS::POINTER;
    std::vector<std::string> script;        ///< controls pressed by object name in turn ("back": back key)
    std::string eventsPath;                 ///< write the event stream here ("" : nowhere)
    std::string* eventsCapture = nullptr;   ///< or append it to this string
    const SceneContent* content = nullptr;  ///< sprites and clips (nullptr: none)
    float closeOpeningsAfter = 0.5f;        ///< with the bot, opening messages are closed after this long
    std::string adNetwork = "house";        ///< the advert network ("house" or "none")
    /// Delivers a scripted tap at a screen pixel; empty: the session presses and releases the world's
    /// pointer itself over two frames (headless). The window pushes real pointer events instead.
    std::function<void(engine::Vec2)> tap;
    /// The world's input comes from a player's device each frame (the window): a press the screens would take
    /// is left to them even while the bot plays, so the pause icon still pauses a bot's level.
    bool deviceInput = false;
};

/// Registers the app's scenes in `world` and loads the first one; then, once a frame, Frame() before the
/// world's frame and Watch() after it.
class CAppSession {
  public:
    CAppSession(engine::World& world, const AppSessionOptions& options);
    ~CAppSession();
    CAppSession(const CAppSession&) = delete;
    CAppSession& operator=(const CAppSession&) = delete;

    /// Opens the event stream and asks for the first scene; false with `error` set when the stream cannot
    /// be opened.
    bool Start(std::string& error);
    /// Before a frame: the level shortcut, the bot, closing openings, the next scripted press.
    void Frame();
    /// After a frame: scene loads and level results for the event stream and the summary.
    void Watch();

    // ---- What a driver may ask of the level ---------------------------------------------------------------
    /// Pauses a level in play as its pause control would (the window lost the focus); nothing elsewhere.
    void PauseLevel();
    /// True while a level is played: running, with a brick left to break (a won level stays running
    /// through its ending).
    [[nodiscard]] bool LevelInPlay() const;
    /// Adds held balls until `count` are in play (a frame measure's busiest ordinary moment).
    void KeepBallsInPlay(size_t count);

    // ---- What happened ------------------------------------------------------------------------------------
    /// The first level result since the start (NONE until one came).
    [[nodiscard]] LevelResult firstResult() const { return firstResult_; }
    /// The score and stars of that level when it ended.
    [[nodiscard]] int32_t resultScore() const { return resultScore_; }
    [[nodiscard]] int32_t resultStars() const { return resultStars_; }
    /// The level the first result was for.
    [[nodiscard]] int32_t resultLevel() const { return resultLevel_; }
    /// Game seconds from the first level's start to its result (0 before).
    [[nodiscard]] double resultSeconds() const { return resultSeconds_; }
    /// The script, for its progress and failure.
    [[nodiscard]] const CControlScript& script() const { return script_; }
    /// The app is being left, however (quit, window closed, a signal, the run's time up), and the store is
    /// about to be saved: a level whose won ending has begun keeps its win.
    void Leaving();
    /// The run ends for `why`: a press list not yet done becomes a failure.
    void RunEnded(std::string_view why) { script_.RunEnded(why); }
    /// True once the app asked to quit (the quit dialog, or the platform).
    [[nodiscard]] bool quitRequested() const;

    /// Called by the session's listener on the app root.
    void OnLevelResult(LevelResult result);
    /// Called by the listener when a level starts.
    void OnLevelStarted();

  private:
    void AttachListener();

    engine::World& world_;
    AppSessionOptions options_;
    CControlScript script_;
    CBot bot_;
    COpeningCloser closer_;
    CKeyWalker walker_;
    std::string lastScene_;
    bool levelShortcutDone_ = false;
    bool botPlayed_ = false;       // the bot drove the input of the last frame
    bool playerGesture_ = false;   // a device press the screens took is in progress
    bool releasePending_ = false;  // a scripted tap pressed last frame lets go this frame
    engine::Vec2 tapAt_{};
    LevelResult firstResult_ = LevelResult::NONE;
    int32_t resultScore_ = 0;
    int32_t resultStars_ = 0;
    int32_t resultLevel_ = 0;
    double levelStartedAt_ = -1.0;
    double resultSeconds_ = 0.0;
};
