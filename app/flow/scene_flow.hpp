// The steps between launch and the game scene: the splash, the loading pause, and the scene markers.
#pragma once

#include "engine/component.hpp"
#include "engine/lazy_singleton.hpp"
#include "engine/message_table.hpp"

/// Moves on to "Loading" before the first frame.
class CSplash : public engine::Component {
  public:
    void start() override;
};

/// Holds "Loading" on screen for half a second, then loads "Game".
class CLoading : public engine::CLazySingleton<CLoading> {
  public:
    /// Loads the scene "Game".
    void StartGame();

    void start() override;

    static constexpr engine::MessageHandler<CLoading> kMessages[] = {{"StartGame", &CLoading::StartGame}};
    ENGINE_MESSAGES(kMessages)
};

/// Markers that scenes may carry; they do nothing.
class CGuest : public engine::Component {};
class CPanel : public engine::Component {};
class CScreenShot : public engine::Component {};
