// CApp: switches between the level map and the play field and opens the dialogs; every move from one
// screen to another arrives here as a named message.
#pragma once

#include "engine/lazy_singleton.hpp"
#include "engine/message_table.hpp"

namespace engine {
class World;
}  // namespace engine

/// Sits on the game scene's root, an ancestor of the map, the play field and every dialog, so their named
/// messages reach it. It keeps no state: what it works on belongs to the screens it switches.
class CApp : public engine::CLazySingleton<CApp> {
  public:
    /// Leaves the play field for the map.
    void StartMap();
    /// Leaves the map for the play field and starts the current level.
    void StartGame();

    // ---- Named messages -----------------------------------------------------------------------------------
    void MessagePlay();
    void MessageRetry();
    void MessageNext();
    void MessageWon();
    void MessageHiScore();
    void MessageLost();
    void MessageLevel();
    void MessageMap();
    void MessageIconOptions();
    void MessageIconMore();
    void MessageIconHelp();
    void MessageQuit();

    static constexpr engine::MessageHandler<CApp> kMessages[] = {
        {"MessagePlay", &CApp::MessagePlay},
        {"MessageRetry", &CApp::MessageRetry},
        {"MessageNext", &CApp::MessageNext},
        {"MessageWon", &CApp::MessageWon},
        {"MessageHiScore", &CApp::MessageHiScore},
        {"MessageLost", &CApp::MessageLost},
        {"MessageLevel", &CApp::MessageLevel},
        {"MessageMap", &CApp::MessageMap},
        {"MessageIconOptions", &CApp::MessageIconOptions},
        {"MessageIconMore", &CApp::MessageIconMore},
        {"MessageIconHelp", &CApp::MessageIconHelp},
        {"MessageQuit", &CApp::MessageQuit},
    };
    ENGINE_MESSAGES(kMessages)

    /// Shows the map at launch (no interstitial).
    void start() override;

    /// The last level that can ever be current; "next" stops there and winning it opens no dialog.
    static constexpr int32_t LAST_LEVEL = 100;

  private:
    void ShowMap();
};
