// GameSceneFixture: the real "Game" scene in a world with an in-memory store and a captured event stream,
// with helpers to run frames, drive the pointer and read the controller.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_manager.hpp"
#include "engine/audio_source.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigid_body_2d.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/ui_button.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"
#include "game/ball.hpp"
#include "game/bat.hpp"
#include "game/brick.hpp"
#include "game/brick_score.hpp"
#include "game/bullet.hpp"
#include "game/game.hpp"
#include "game/level_end.hpp"
#include "game/scene/game_scene.hpp"
#include "game/scene/scene_assets.hpp"
#include "game/spaceship.hpp"
#include "panels/message.hpp"
#include "panels/number.hpp"
#include "progress/data.hpp"

/// What the game's own hand-over heard (CLevelEnd on the scene root, as the play session has it): the
/// controller's messages by name and the game time of each.
struct HandOverRecorder {
    std::vector<std::string> messages;
    std::vector<double> times;
};

class GameSceneFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameSceneFixture() {
        world.makeCurrent();
        world.setPreferences(&prefs);
        registerGameScene(world);
        world.loadScene("Game");
        world.frame(kFrame);
        game = CGame::Instance();
        data = CData::Instance();
        sound = CSoundManager::Instance();
        if (engine::GameObject* root = world.find("Game")) {
            root->addComponentWith<CLevelEnd>([this](CLevelEnd& end) {
                end.onResult = [this](LevelResult result) {
                    const char* name = result == LevelResult::WON       ? "MessageWon"
                                       : result == LevelResult::HISCORE ? "MessageHiScore"
                                                                        : "MessageLost";
                    recorder->messages.emplace_back(name);
                    recorder->times.push_back(world.clock().time());
                };
            });
            assets = root->getComponent<CSceneAssets>();
        }
        if (CEventLog* log = CEventLog::Instance()) log->Capture(&events);
    }
    ~GameSceneFixture() override {
        if (CEventLog* log = CEventLog::Instance()) log->Close();
    }

    // ---- Time
    // -----------------------------------------------------------------------------------------------
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.frame(kFrame);
            world.input().clearEdges();
        }
    }
    /// Frames for that many real seconds (game time stands still while paused).
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    /// Frames (at most `limit` real seconds) until the predicate holds; the game time it took.
    template <class Pred>
    double Until(Pred pred, double limit = 30.0) {
        const double start = world.clock().time();
        const double realEnd = world.clock().unscaledTime() + limit;
        while (!pred() && world.clock().unscaledTime() < realEnd) Frames(1);
        return world.clock().time() - start;
    }
    double Now() const { return world.clock().time(); }

    // ---- Starting a level
    // -----------------------------------------------------------------------------------
    /// Makes the level current and calls Run.
    void StartLevel(int32_t level) {
        data->SetCurrentLevel(level);
        game->Run();
    }
    /// Starts a level that has no opening message and plays until it is RUNNING.
    void StartRunning(int32_t level = 12) {
        StartLevel(level);
        Until([&] { return game->state() == CGame::STATE::RUNNING; });
    }
    /// Presses a message's own close button.
    static void Close(CMessage* message) {
        engine::GameObject* button = message->gameObject().findChild("ButtonClose");
        ASSERT_NE(button, nullptr);
        button->getComponent<engine::UIButton>()->click();
    }

    // ---- Pointer
    // --------------------------------------------------------------------------------------------
    engine::Vec2 ScreenAt(engine::Vec2 worldPoint) const {
        return world.mainCamera()->worldToScreen(worldPoint);
    }
    /// Holds the pointer at a play-field point for one frame.
    void Drag(engine::Vec2 at) {
        world.input().pointerHeld = true;
        world.input().pointerScreen = ScreenAt(at);
        Frames(1);
    }
    void Press(engine::Vec2 at) {
        world.input().pointerPressed = true;
        Drag(at);
    }
    void Release() {
        world.input().pointerHeld = false;
        world.input().pointerReleased = true;
        Frames(1);
    }

    // ---- Reading
    // --------------------------------------------------------------------------------------------
    /// The scene's counter of type T (the test stops when there is none).
    template <class T>
    static T& Counter() {
        T* counter = T::Instance();
        if (counter == nullptr) std::abort();
        return *counter;
    }
    int32_t Spare() const { return Counter<CBalls>().number(); }
    int32_t Score() const { return Counter<CScore>().number(); }
    /// The first listed ball (throws when there is none, failing the test).
    CBall& Ball0() const { return *game->listBalls.at(0); }
    /// Sources now playing that clip.
    int Playing(const engine::AudioClip* clip) const {
        int n = 0;
        for (const engine::AudioSource* s : sound->audioSources)
            n += s->isPlaying() && s->clip() == clip ? 1 : 0;
        return n;
    }
    /// Lines of the event stream whose type is `type`.
    int EventCount(std::string_view type) const {
        const std::string needle = "\"type\":\"" + std::string(type) + "\"";
        int n = 0;
        for (size_t at = events.find(needle); at != std::string::npos; at = events.find(needle, at + 1)) ++n;
        return n;
    }

    engine::Preferences prefs = engine::Preferences::inMemory();
    engine::World world;
    std::string events;
    CGame* game = nullptr;
    CData* data = nullptr;
    CSoundManager* sound = nullptr;
    CSceneAssets* assets = nullptr;
    HandOverRecorder handOver;
    HandOverRecorder* recorder = &handOver;
};
